// `TC1`: the asset schedule of one asset, the yearly carry-forward and the schedule per
// E-Bilanz position (see depreciation_module.h).

#include "assets/asset_master.h"
#include "assets/asset_plan.h"
#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"

#include <QVariantList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

// Parents of E-Bilanz positions below this one (in text order) are not part of the asset
// schedule.
const QString obersteSpiegelposition = u"1200000000"_s;

QString betrag(double wert)
{
    return QString::number(wert, 'f', 2);
}

} // namespace

QString TEAnlagespiegelRec::zeile() const
{
    QString text = bp + u';';
    for (double wert :
         {ah_beg, ah_zug, ah_abg, ah_umb, ah_end, ab_beg, ab_zug, ab_abg, ab_umb, ab_end, bw_beg,
          bw_end, zuschr, abdj, abdj_plan, abdj_ausserplan, abdj_sonder, abdj_7g, abdj_6b})
        text += betrag(wert) + u';';
    return text;
}

void TC1::aktualisierefortschreibung(int kto)
{
    db::Transaction transaction(books());
    const Anlagenstamm anlage = anlagenstammLesen(books(), kto);
    Anlagenplan plan(books(), kto);
    spiegelNeu(plan, anlage, true);
    transaction.commit();
}

// The carry-forward: setting 7 holds the calendar year of the last run (a text that is no number
// counts as year 0); the current year is stored, and when the stored one was earlier every asset
// of business `nr` gets its schedule rebuilt. One transaction.
void TC1::aktfort(int nr)
{
    db::Database &b = books();
    db::Transaction transaction(b);
    const QVariant gespeichert =
        b.selectValue(u"SELECT texta FROM EMD WHERE Art = 7 ORDER BY ab, texta LIMIT 1"_s);
    bool zahl = false;
    int jahr = gespeichert.toString().trimmed().toInt(&zahl);
    if (!zahl)
        jahr = 0;
    const int aktuell = routines::jahrvon(routines::heute());
    D_C1->seteinstellung(7, 0, QString::number(aktuell), u"Anlagenspiegel fortgeschrieben"_s);
    if (jahr < aktuell) {
        QList<int> anlagen;
        {
            db::Rows r(b, u"SELECT KtoNr FROM AnlK WHERE Betrieb = ? ORDER BY KtoNr"_s, {nr});
            while (r.next())
                anlagen << r.integer(0);
        }
        for (int kto : std::as_const(anlagen)) {
            const Anlagenstamm anlage = anlagenstammLesen(b, kto);
            Anlagenplan plan(b, kto);
            spiegelNeu(plan, anlage, true);
        }
    }
    transaction.commit();
    if (AnlSpieg.active())
        AnlSpieg.refresh();
}

bool TC1::getEAnlagenspiegel(int jahr, QStringList &sl, bool EB)
{
    sl.clear();
    for (const TEAnlagespiegelRec &rec : eAnlagenspiegel(jahr, EB))
        sl << rec.zeile();
    return false;
}

// The schedule per E-Bilanz position of schedule year `jahr`:
//   1. the positions of the assets with a schedule row of the year, each followed by its parents
//      up to the first one below 1200000000 or already listed;
//   2. the chain of each asset position: itself and those parents;
//   3. one record per listed position;
//   4. the schedule rows of the assets of a position added to every record of its chain (with
//      `EB` only the values brought forward, as opening and closing values);
//   5. unless `EB`, the depreciation, write-downs, special depreciation and write-ups dated in
//      calendar year `jahr`.
// Amounts are absolute, converted with the factor of the currency valid now.
std::vector<TEAnlagespiegelRec> TC1::eAnlagenspiegel(int jahr, bool EB)
{
    db::Database &b = books();
    const double wf = D_C1->wf();
    const auto eltern = [&b](const QString &bp) {
        return b.selectValue(u"SELECT StehtUnter FROM Taxonomie WHERE BilPos = ? LIMIT 1"_s, {bp})
            .toString()
            .trimmed();
    };

    // Step 1:
    QStringList positionen;
    {
        db::Rows r(b,
                   u"SELECT DISTINCT a.ebp FROM AnlK a WHERE a.Betrieb = 1 AND a.ebp <> ''"
                   u" AND EXISTS (SELECT 1 FROM AnlSpieg s WHERE s.Betrieb = 1"
                   u" AND s.KtoNr = a.KtoNr AND s.Jahr = ?) ORDER BY a.ebp"_s,
                   {jahr});
        while (r.next())
            positionen << r.text(0);
    }
    QStringList liste;
    for (const QString &p : std::as_const(positionen)) {
        if (!liste.contains(p))
            liste << p;
        for (QString e = eltern(p);
             !e.isEmpty() && !liste.contains(e) && e.compare(obersteSpiegelposition) >= 0;
             e = eltern(e))
            liste << e;
    }

    // Step 2:
    std::vector<QStringList> ketten;
    for (const QString &p : std::as_const(positionen)) {
        QStringList kette{p};
        for (QString e = eltern(p);
             !e.isEmpty() && !kette.contains(e) && e.compare(obersteSpiegelposition) >= 0;
             e = eltern(e))
            kette << e;
        ketten.push_back(kette);
    }

    // Step 3:
    std::vector<TEAnlagespiegelRec> records(std::size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i)
        records[std::size_t(i)].bp = liste.at(i);
    const auto hinzu = [&](const QStringList &kette, const auto &buchen) {
        for (const QString &p : kette)
            buchen(records[std::size_t(liste.indexOf(p))]);
    };
    const auto wert = [wf](double x) { return std::fabs(x * wf); };

    for (std::size_t k = 0; k < ketten.size(); ++k) {
        const QString &position = positionen.at(qsizetype(k));
        // Step 4:
        db::Rows s(b,
                   u"SELECT s.A_Vortrag, s.A_Zugang, s.A_Abgang, s.A_Summe, s.Ab_Vortrag,"
                   u" s.Ab_Summe, s.Rest_Vortrag, s.Rest FROM AnlSpieg s JOIN AnlK a"
                   u" ON a.Betrieb = s.Betrieb AND a.KtoNr = s.KtoNr"
                   u" WHERE s.Betrieb = 1 AND a.ebp = ? AND s.Jahr = ?"_s,
                   {position, jahr});
        while (s.next()) {
            hinzu(ketten[k], [&](TEAnlagespiegelRec &r) {
                if (EB) {
                    r.ah_beg += wert(s.number(0));
                    r.ah_end += wert(s.number(0));
                    r.ab_beg += wert(s.number(4));
                    r.ab_end += wert(s.number(4));
                    r.bw_beg += wert(s.number(6));
                    r.bw_end += wert(s.number(6));
                    return;
                }
                r.ah_beg += wert(s.number(0));
                r.ah_zug += wert(s.number(1));
                r.ah_abg += wert(s.number(2));
                r.ah_end += wert(s.number(3));
                r.ab_beg += wert(s.number(4));
                r.ab_end += wert(s.number(5));
                r.bw_beg += wert(s.number(6));
                r.bw_end += wert(s.number(7));
            });
        }
        if (EB)
            continue;
        // Step 5:
        db::Rows p(
            b,
            u"SELECT p.Art, p.Betrag FROM AnlPlan p JOIN AnlK a"
            u" ON a.Betrieb = p.Betrieb AND a.KtoNr = p.KtoNr"
            u" WHERE p.Betrieb = 1 AND a.ebp = ? AND p.Termin >= ? AND p.Termin <= ?"_s,
            {position, routines::sicheresdatum(jahr, 1, 1), routines::sicheresdatum(jahr, 12, 31)});
        while (p.next()) {
            const int art = p.integer(0);
            const double betrag = wert(p.number(1));
            hinzu(ketten[k], [&](TEAnlagespiegelRec &r) {
                if (planart::abschreibung(art)) {
                    r.abdj += betrag;
                    r.abdj_plan += betrag;
                } else if (art == planart::AfAA || art == planart::Teilwert) {
                    r.abdj += betrag;
                    r.abdj_ausserplan += betrag;
                } else if (art == planart::Sonderabschreibung) {
                    r.abdj += betrag;
                    r.abdj_sonder += betrag;
                } else if (art == planart::Zuschreibung) {
                    r.zuschr += betrag;
                }
            });
        }
    }
    return records;
}

} // namespace zelto::assets
