// The partners' capital development in the E-Bilanz document ("table.kke…"): per partner three
// contexts (all kinds of equity accounts, the liability class, the class's sub-account) with the
// eight amounts of the development in each. While the fiscal year is open the shares of the net
// income are distributed here by the partners' profit shares.
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "ebilanz/document_build.h"
#include "ebilanz/ebilanz_basics.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/ui/message_box.h"

#include <QLocale>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

namespace {

const char16_t *const elemente[8] = {
    u"table.kke.sumEquityAccounts.sumYearEnd",
    u"table.kke.sumEquityAccounts.sumYearEnd.begin",
    u"table.kke.sumEquityAccounts.sumYearEnd.capAdjust6bRes",
    u"table.kke.sumEquityAccounts.sumYearEnd.capitalAdjustmentOther",
    u"table.kke.sumEquityAccounts.sumYearEnd.capitalMovements",
    u"table.kke.sumEquityAccounts.sumYearEnd.deposits",
    u"table.kke.sumEquityAccounts.sumYearEnd.incomeShare",
    u"table.kke.sumEquityAccounts.sumYearEnd.withdrawals",
};

// A date line of a record; a line that is no date counts as four years after `bis`.
int datumszeile(const QString &zeile, int bis)
{
    const std::optional<int> d = db::parseDayNumber(zeile.trimmed());
    return d && *d > 0 ? *d : bis + 1461;
}

// A number as the user typed it (regional format, a German comma as well).
std::optional<double> zahl(const QString &text)
{
    bool ok = false;
    double z = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        z = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    if (!ok)
        z = text.trimmed().toDouble(&ok);
    return ok ? std::optional(z) : std::nullopt;
}

double gewinnanteil(const QStringList &z)
{
    const std::optional<double> zaehler = zahl(z.value(10));
    const std::optional<double> nenner = zahl(z.value(11));
    return zaehler && nenner && *nenner > 0 ? *zaehler / *nenner : 0;
}

} // namespace

// 1. P: the net income as `Summe` of "3000000000" holds it (the opposite sign of its fact).
// 2. The partners that take part: a record of more than 13 lines with a name, whose span meets
//    the period, and an entry of the capital array.
// 3. While the year is open the share of the result is simulated: each partner P × his profit
//    share (rounded), the highest-numbered partner who takes part the remainder, so the shares add
//    up to the net income; the year-end capital follows. One message says so.
// 4. Per partner the three contexts, each followed by its eight amounts.
void kapitalkonten(Aufbau &a, XbrlText &x)
{
    // Step 1:
    const double p = a.c1.books()
                         .selectValue(u"SELECT Summe FROM Taxonomie WHERE BilPos = '3000000000'"
                                      u" ORDER BY rowid LIMIT 1"_s)
                         .toDouble();
    // Step 2:
    Kapitalkonten kk = a.auftrag.kkearray;
    std::vector<Gesellschafter> teilnehmer;
    for (Gesellschafter &g : gesellschafter(a.c1)) {
        const QStringList &z = g.zeilen;
        if (z.size() > 13 && !z.value(2).isEmpty() && a.bis >= datumszeile(z.value(0), a.bis) &&
            a.von <= datumszeile(z.value(1), a.bis) && size_t(g.nr) <= kk.size())
            teilnehmer.push_back(std::move(g));
    }
    if (teilnehmer.empty())
        return;
    // Step 3:
    if (a.offenesJahr()) {
        double verteilt = 0;
        for (size_t i = 0; i + 1 < teilnehmer.size(); ++i) {
            auto &e = kk[size_t(teilnehmer[i].nr - 1)];
            e[6] = -routines::rundebetragheute(p * gewinnanteil(teilnehmer[i].zeilen));
            e[0] = e[1] + e[2] + e[3] + e[4] + e[5] + e[6] - e[7];
            verteilt += e[6];
        }
        auto &letzter = kk[size_t(teilnehmer.back().nr - 1)];
        letzter[6] = -routines::rundebetragheute(p + verteilt);
        letzter[0] = letzter[1] + letzter[2] + letzter[3] + letzter[4] + letzter[5] + letzter[6] -
                     letzter[7];
        ui::showInformation(
            u"Die Kapitalkontenentwicklung wird simuliert. \r\nDie Gewinn-/ "
            u"Verlustverteilung erfolgt nach\r\nden angegebenen Schlüsseln. "
            u"Schließen Sie das\r\nJahr ab bevor Sie die E-Bilanz echtversenden."_s);
    }
    // Step 4:
    for (const Gesellschafter &g : teilnehmer) {
        const QString n = QString::number(g.nr);
        const bool vollhafter = g.zeilen.value(6) == u"0"_s;
        const std::pair<QString, QString> kontexte[3] = {
            {u"D-KKE-"_s + n + u"-AKTJAHR"_s, u"de-gaap-ci:table.kke.allKindsOfEquityAccounts"_s},
            vollhafter
                ? std::pair{u"D-KKE-"_s + n + u"-UNLIMITED-AKTJAHR"_s,
                            u"de-gaap-ci:table.kke.allKindsOfEquityAccounts.unlimitedPartners"_s}
                : std::pair{u"D-KKE-"_s + n + u"-LIMITED-AKTJAHR"_s,
                            u"de-gaap-ci:table.kke.allKindsOfEquityAccounts.limitedPartners"_s},
            vollhafter
                ? std::pair{u"D-KKE-"_s + n + u"-UNLIMITED.VK-AKTJAHR"_s,
                            u"de-gaap-ci:table.kke.allKindsOfEquityAccounts.unlimitedPartners.VK"_s}
                : std::pair{u"D-KKE-"_s + n + u"-LIMITED.KK-AKTJAHR"_s,
                            u"de-gaap-ci:table.kke.allKindsOfEquityAccounts.limitedPartners.FK"_s},
        };
        const auto &e = kk[size_t(g.nr - 1)];
        for (int k = 0; k < 3; ++k) {
            const auto &[id, mitglied] = kontexte[k];
            kontext(a, x, id, 0,
                    {{u"de-gaap-ci:dim_kindsOfEquityAccounts"_s, mitglied, {}},
                     {u"de-gaap-ci:dim_taxTrans"_s, u"de-gaap-ci:dim_taxBal"_s, {}},
                     {u"de-gaap-ci:dim_partnerKey"_s, {}, n}},
                    k == 0 ? u"Es kann keine gültige Elster-Steuernummer gebildet werden. Die "
                             u"ElStER-Datei kann nicht versendet werden."_s
                           : hinweisSteuernummer);
            for (int i = 0; i < 8; ++i)
                betragsfakt(x, u"de-gaap-ci:"_s + QString::fromUtf16(elemente[i]), id,
                            xbrlbetrag(0, 1, e[size_t(i)] * a.f));
        }
    }
}

} // namespace zelto::ebilanz
