// The year-end closing (see year_end_closing.h).

#include "statements/year_end_closing.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/datamodule/legal_forms.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QScopeGuard>

#include <cmath>
#include <utility>

namespace zelto::statements {

using namespace Qt::Literals::StringLiterals;

namespace {

// Both accounts carry other accounts' amounts, so kandidatenLesen keeps them out of the
// profit-and-loss list; otherwise 9999 could be settled against itself.
constexpr int eroeffnungskonto = 9000;
constexpr int guvkonto = 9999;
constexpr int guvkontoart = 2;

// The first five places of the E-Bilanz positions of capital sub-accounts.
const QStringList &unterkontopositionen()
{
    static const QStringList positionen = {
        u"21120"_s, u"21130"_s, u"21140"_s, u"21150"_s, u"21160"_s, u"21170"_s,
        u"21500"_s, u"21600"_s, u"21710"_s, u"21720"_s, u"21730"_s, u"21740"_s,
        u"21751"_s, u"21752"_s, u"21753"_s, u"21754"_s, u"21755"_s, u"21756"_s,
        u"21760"_s, u"21770"_s, u"21830"_s, u"21930"_s, u"21940"_s};
    return positionen;
}

bool zaehlt(double saldo)
{
    // The comparison is strict: a balance of exactly 0.004 stays open, while 0.005 or -0.005 is
    // settled.
    return std::abs(saldo) > abschlussschwelle;
}

// A refusal inside the run: its German message; the run is rolled back.
struct Abbruch {
    QString text;
};

// The user's answer; cancelling a question cancels the closing.
template <typename T> T gewaehlt(std::optional<T> antwort)
{
    // The exception leaves durchfuehren from any depth and is caught in makejahresabschluss, after
    // the transaction has gone out of scope.
    if (!antwort)
        throw Abbruch{u"Der Jahresabschluss wurde abgebrochen; es wurde nichts gebucht."_s};
    return *std::move(antwort);
}

// One closing entry before it is written.
struct Abschlussbuchung {
    // Soll and haben are account numbers, and betrag is positive: the direction of a settlement
    // lies in which account stands on which side, not in a sign.
    QString beleg;
    int soll = 0;
    int haben = 0;
    double betrag = 0;
    QString kommentar;
};

// One run for one closing. The phases first collect entries in m_buchungen, and buchen writes them
// out, so the balances read at the start are not disturbed by half a phase. An object is used
// once, since the document counter and the candidate lists are not reset.
class Abschlusslauf {
public:
    // The date is cut to whole days. The fiscal-year start is copied here, so every balance query
    // of the run uses the old start even after durchfuehren has moved it.
    Abschlusslauf(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, double datum,
                  ClosingQuestions &fragen)
        : m_c1(c1), m_b1(b1), m_datum(int(datum)), m_jahr(routines::jahrvon(int(datum))),
          m_wjstart(c1.getwjstart()), m_fragen(fragen)
    {}

    // The order matters. The first buchen must come before guvkontoAbrechnen, which reads the
    // balance of 9999 from the ledger and would otherwise miss the entries of phase 2. The second
    // buchen writes what phase 3 collected.
    void durchfuehren()
    {
        standardgruppen = nachStandardgruppen(m_c1);
        kandidatenLesen();
        kapitalunterkonten();
        m_fragen.fortschritt(1);
        erfolgskonten();
        buchen();
        m_fragen.fortschritt(2);
        guvkontoAbrechnen();
        m_fragen.fortschritt(3);
        // Dates count in days, so a closing at 31.12.2024 makes 01.01.2025 the new start.
        m_c1.setwjstart(m_datum + 1);
        m_fragen.fortschritt(4);
        buchen();
    }

private:
    struct Kandidat {
        int konto = 0;
        Unterkonto unterkonto;
    };

    // Phases call this only when they have something to book, so an empty phase uses up no number
    // and the next one moves up. At most three numbers arise, so "2024_3" fits the six places
    // kept.
    QString naechsterBeleg()
    {
        ++m_nummer;
        const QString beleg = QString::number(m_jahr) + u'_' + QString::number(m_nummer);
        return beleg.left(6);
    }

    QString abrechnungstext(int konto)
    {
        return u"Jahresabschluss "_s + QString::number(m_jahr) + u"; Abrechnung "_s +
               m_c1.getbezeichnung(konto, 0);
    }

    // The capital sub-accounts and the profit-and-loss accounts (summary members left out),
    // with their closing balances at the closing date.
    void kandidatenLesen()
    {
        // The order by account number also fixes the order of the entries within each document.
        db::Query q(m_c1.books(), u"SELECT Ktonr, Abp, Pbp, NewBilpos, Ktoart FROM K"
                                  u" WHERE Vkto = 0 ORDER BY Ktonr"_s);
        q.open();
        QList<int> konten;
        for (; !q.eof(); q.next()) {
            const int konto = q.field(0).asInteger();
            const int abp = q.field(1).asInteger();
            const int pbp = q.field(2).asInteger();
            const QString bp = q.field(3).asString();
            // Two schemes decide what a capital sub-account is. With standard groups, 24 gives an
            // Unterkonto of group 0 and 25 one of group 1; otherwise the group is 10 and the
            // ten-digit position is passed along.
            if (standardgruppen) {
                if (abp == 24 || pbp == 24 || abp == 25 || pbp == 25)
                    m_unterkonten.append(
                        Kandidat{konto, {abp == 24 || pbp == 24 ? 0 : 1, konto, {}}});
            } else if (bp.size() == 10 && bp.startsWith(u"21"_s) &&
                       unterkontopositionen().contains(bp.left(5)) && bp.mid(7, 3) > u"171"_s) {
                // For example, "2113000501" starts with the listed "21130" and ends in "501",
                // which sorts after "171", so it is settled; "2113000171" is a capital account
                // itself and stays.
                m_unterkonten.append(Kandidat{konto, {10, konto, bp}});
            }
            if (konto == eroeffnungskonto || konto == guvkonto)
                continue;
            // A profit-and-loss account without a position is closed all the same: its
            // amounts belong to the year's result, never to the next year's opening balances.
            const bool guvart = q.field(4).asInteger() == guvkontoart;
            // Without standard groups an empty position is enough if the account is of kind 2 or
            // has an Abp above 41. An account of kind 2 with no Abp and no NewBilpos is therefore
            // still closed.
            const bool ohnePosition =
                standardgruppen ? guvart && abp == 0 : bp.isEmpty() && (guvart || abp > 41);
            // The positions are compared as text, which agrees with numeric order as long as they
            // have ten digits. An empty one sorts before "3000000000" and gets in only through
            // ohnePosition.
            if (ohnePosition || (standardgruppen ? abp > 41 : bp >= u"3000000000"_s))
                m_erfolgskonten.append(konto);
        }
        for (const Kandidat &k : m_unterkonten)
            konten.append(k.konto);
        // Both lists go into one query, taken before anything is booked. An account missing from
        // the answer later reads as 0 from m_salden and is skipped.
        konten += m_erfolgskonten;
        const QHash<int, datamodule::Umsatzzahlen> umsaetze =
            m_c1.getumsdatenliste(konten, m_wjstart, m_datum, true);
        for (auto it = umsaetze.begin(); it != umsaetze.end(); ++it)
            m_salden.insert(it.key(), it.value().endsaldo);
    }

    void kapitalunterkonten()
    {
        // The number is drawn at the first balance that counts, and all entries of this phase
        // share it.
        QString beleg;
        for (const Kandidat &k : m_unterkonten) {
            const double saldo = m_salden.value(k.konto);
            if (!zaehlt(saldo))
                continue;
            QList<Kapitalkandidat> kandidaten;
            // A single suitable account comes back directly, and the user is asked only when 0
            // comes back with several candidates. The answer 0 is not a cancellation but a wish
            // for a new account, which the next step creates.
            int kapital = kapitalkontoStartwert(m_c1, k.unterkonto, kandidaten);
            if (kapital == 0 && kandidaten.size() > 1)
                kapital = gewaehlt(m_fragen.kapitalkontoWaehlen(k.unterkonto, kandidaten));
            if (kapital == 0 && kandidaten.size() > 1)
                kapital = kapitalkontoAnlegen(m_c1, k.unterkonto);
            // Reached when no account was found, created or chosen. Throwing here gives up the
            // whole closing, because skipping the account would carry its balance into the new
            // year.
            if (kapital == 0)
                throw Abbruch{u"Für das Konto "_s + QString::number(k.konto) + u" ("_s +
                              m_c1.getbezeichnung(k.konto, 0) +
                              u") wurde kein Kapitalkonto angelegt oder gewählt. Der "
                              u"Jahresabschluss wird abgebrochen; es wurde nichts gebucht."_s};
            if (beleg.isEmpty())
                beleg = naechsterBeleg();
            // Balances are debit positive. Withdrawals of 5000 on 2100 are credited there and
            // debited to 2010; a balance of -1000 is debited to the sub-account and credited to
            // the capital account.
            if (saldo > 0)
                m_buchungen.append({beleg, kapital, k.konto, saldo, abrechnungstext(k.konto)});
            else
                m_buchungen.append({beleg, k.konto, kapital, -saldo, abrechnungstext(k.konto)});
        }
    }

    void erfolgskonten()
    {
        QString beleg;
        for (const int konto : std::as_const(m_erfolgskonten)) {
            const double saldo = m_salden.value(konto);
            if (!zaehlt(saldo))
                continue;
            if (beleg.isEmpty())
                beleg = naechsterBeleg();
            // An expense balance of 10000 is credited to its account and debited to 9999; a
            // revenue balance of -30000 goes the other way. Together they leave -20000 on 9999, a
            // profit.
            if (saldo >= 0)
                m_buchungen.append({beleg, guvkonto, konto, saldo, abrechnungstext(konto)});
            else
                m_buchungen.append({beleg, konto, guvkonto, -saldo, abrechnungstext(konto)});
        }
    }

    // Relies on the profit-and-loss entries being posted already. A result within the threshold
    // needs no capital account, so nobody is asked for one.
    void guvkontoAbrechnen()
    {
        double anfang = 0, soll = 0, haben = 0, saldo = 0;
        m_c1.getumsdata(guvkonto, m_wjstart, m_datum, anfang, soll, haben, saldo, true, false);
        if (!zaehlt(saldo))
            return;
        // Multiplying by s turns the balance into a positive amount to distribute: a profit of
        // 10000 stands as -10000 on 9999, s is -1 and the shares add up from 10000. The same
        // factor restores the sign when the shares are booked.
        const double s = saldo >= 0 ? 1 : -1; // 1 for a loss
        QList<Ergebnisanteil> verteilung;
        const QList<Kapitalkandidat> konten = ergebniskapitalkonten(m_c1);
        if (konten.size() == 1) {
            verteilung.append({konten.front().konto, konten.front().bezeichnung, s * saldo});
        } else if (konten.isEmpty()) {
            const int konto = ergebniskapitalkontoAnlegen(m_c1);
            if (konto == 0)
                throw Abbruch{u"Es wurde kein Kapitalkonto für das Ergebnis angelegt. Der "
                              u"Jahresabschluss wird abgebrochen; es wurde nichts gebucht."_s};
            verteilung.append({konto, {}, s * saldo});
        } else {
            Verteilungsfrage frage;
            frage.guvsaldo = saldo;
            // The factor only converts the amount shown in the question; the proposed lines stay
            // in the stored currency.
            frage.wfaktor = m_c1.wf(m_datum);
            frage.frage = (s > 0 ? u"Über welche Kapitalkonten soll der Verlust ("_s
                                 : u"Über welche Kapitalkonten soll der Gewinn ("_s) +
                          routines::absbetragtext(saldo * frage.wfaktor) + u' ' +
                          m_c1.getsystemwaehrung(m_datum) + u") abgerechnet werden?"_s;
            // The list is still empty when the first line is built, so that line gets the whole
            // result and the later ones 0.
            for (const Kapitalkandidat &k : konten)
                frage.zeilen.append(
                    {k.konto, k.bezeichnung, frage.zeilen.isEmpty() ? s * saldo : 0});
            verteilung = gewaehlt(m_fragen.ergebnisVerteilen(frage));
        }
        const QString text =
            u"Jahresabschluss "_s + QString::number(m_jahr) + u"; Umbuchung GuV Konto"_s;
        QString beleg;
        for (const Ergebnisanteil &anteil : std::as_const(verteilung)) {
            // A profit share of 4000 becomes -4000, which debits 9999 and credits the capital
            // account; a loss share stays positive and debits the capital account.
            const double x = s * anteil.betrag;
            if (routines::betraggleich(x, 0))
                continue;
            if (beleg.isEmpty())
                beleg = naechsterBeleg();
            if (x > 0)
                m_buchungen.append({beleg, anteil.konto, guvkonto, x, text});
            else
                m_buchungen.append({beleg, guvkonto, anteil.konto, -x, text});
        }
    }

    // Appends the collected entries to the journal as closing entries, in order.
    void buchen()
    {
        db::Table &J = m_b1.J;
        // Taken once, so the rows written by one call share the same booking time.
        const double jetzt = routines::jetzt();
        for (const Abschlussbuchung &b : std::as_const(m_buchungen)) {
            J.append();
            J.fieldByName(u"Belegdatum"_s).setAsDate(m_datum);
            J.fieldByName(u"Buchungsdatum"_s).setAsFloat(jetzt);
            J.fieldByName(u"Beleg"_s).setAsString(b.beleg);
            J.fieldByName(u"Soll"_s).setAsInteger(b.soll);
            J.fieldByName(u"Haben"_s).setAsInteger(b.haben);
            J.fieldByName(u"Nettobetrag"_s).setAsFloat(0);
            J.fieldByName(u"Bruttobetrag"_s).setAsFloat(b.betrag);
            J.fieldByName(u"Erfolgsrechnung"_s).setAsString({});
            J.fieldByName(u"Ustsatz"_s).setAsFloat(0);
            J.fieldByName(u"Kommentar"_s).setAsString(b.kommentar);
            J.fieldByName(u"Art"_s).setAsInteger(datamodule::art::abschluss);
            J.post();
        }
        // Without this the second call would post the entries of phases 1 and 2 again.
        m_buchungen.clear();
    }

    datamodule::TD_C1 &m_c1;
    datamodule::TD_B1 &m_b1;
    const int m_datum;
    const int m_jahr;
    const double m_wjstart;
    ClosingQuestions &m_fragen;
    // Selects the scheme for kandidatenLesen, so durchfuehren sets it before that call.
    bool standardgruppen = false;
    int m_nummer = 0;
    QList<Kandidat> m_unterkonten;
    QList<int> m_erfolgskonten;
    // Closing balance by account, debit positive, as it was before the run booked anything.
    QHash<int, double> m_salden;
    QList<Abschlussbuchung> m_buchungen;
};

// After a rollback the data sets and the cached fiscal-year start are read again.
void neuLesen(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1)
{
    c1.Fwjstart = 0;
    for (db::Table *t : {&b1.J, &b1.K}) {
        // A row left open by a failed post is cancelled before postall and the refresh, so that it
        // does not outlive the rollback.
        if (t->state() == db::DataSetState::Edit || t->state() == db::DataSetState::Insert)
            t->cancel();
    }
    b1.postall();
    for (db::Table *t : {&b1.J, &b1.K}) {
        if (t->active())
            t->refresh();
    }
}

} // namespace

// Both refusals come before any flag, row or transaction is touched. After that, each failure ends
// in one text, which is shown once the books are rolled back and read again.
bool makejahresabschluss(datamodule::TD_C1 &c1, datamodule::TD_B1 &b1, double datum,
                         ClosingQuestions &fragen)
{
    const double wjstart = c1.getwjstart();
    // Only whole days are compared, and the first day of the fiscal year itself is accepted.
    if (int(datum) < int(wjstart)) {
        ui::showError(u"Der Abschlusstermin "_s + routines::datumtext(int(datum)) +
                      u" liegt vor dem Beginn des offenen Wirtschaftsjahres ("_s +
                      routines::datumtext(int(wjstart)) +
                      u"). Der Jahresabschluss wird nicht durchgeführt."_s);
        return false;
    }
    const int gruppe = datamodule::rechtsformgruppe(c1.getgsform());
    // Clients with standard groups skip the legal-form check; the others need a group from 1 to 4.
    if (!nachStandardgruppen(c1) && (gruppe < 1 || gruppe > 4)) {
        ui::showError(
            u"Für die Rechtsform des Mandanten ist nicht festgelegt, welche Kapitalkonten "
            u"das Ergebnis aufnehmen. Bitte wählen Sie in den Mandantendaten eine "
            u"Rechtsform. Der Jahresabschluss wird nicht durchgeführt."_s);
        return false;
    }
    // A row being entered is dropped: the closing appends its own.
    if (b1.J.state() == db::DataSetState::Edit || b1.J.state() == db::DataSetState::Insert)
        b1.J.cancel();
    // Emptied so that the last entry quoted in the rejection message stems from this run.
    b1.einlesefehler.clear();
    b1.jainprocess = true;
    const bool einlesen = std::exchange(b1.einlesen, true);
    // The guard acts when the function returns, by whichever path, so neuLesen and the error
    // message still run with both flags set. The earlier value of einlesen is restored rather than
    // a fixed one.
    const auto zurueck = qScopeGuard([&b1, einlesen] {
        b1.jainprocess = false;
        b1.einlesen = einlesen;
    });
    QString fehler;
    try {
        // The transaction lives inside the try block: an exception destroys it uncommitted before
        // a handler runs, so the data are already back when neuLesen reads them.
        db::Transaction tx(c1.books());
        Abschlusslauf(c1, b1, datum, fragen).durchfuehren();
        tx.commit();
        return true;
    } catch (const Abbruch &a) {
        fehler = a.text;
    } catch (const db::Abort &) {
        fehler = u"Eine Abschlussbuchung wurde abgelehnt"_s +
                 (b1.einlesefehler.isEmpty() ? QString() : u": "_s + b1.einlesefehler.last()) +
                 u". Der Jahresabschluss wurde rückgängig gemacht; es wurde nichts gebucht."_s;
    } catch (const db::DbError &e) {
        fehler = u"Der Jahresabschluss konnte nicht gespeichert werden: "_s + e.message() +
                 u". Er wurde rückgängig gemacht; es wurde nichts gebucht."_s;
    }
    neuLesen(c1, b1);
    ui::showError(fehler);
    return false;
}

} // namespace zelto::statements
