// Account figures in bulk: the monthly turnover matrix of one account around the open fiscal
// year, the turnover list of all accounts for a period (tax-audit export), and the account list
// of a selection typed by the user ("1200,1400-1410", "alle").

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/routines/fiscal_periods.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/message_box.h"

#include <QHash>
#include <QSet>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int eroeffnungskonto = 9000;
constexpr int gewinnundverlust = 9999;
constexpr int monate = 36;

// `zehnstellig`: the account number as ten digits, "0"-padded; of a longer text the last ten.
QString zehnstellig(int kto)
{
    return QString::number(kto).rightJustified(10, u'0').right(10);
}

} // namespace

// Matrix of `kto`:
//   1. turnovers 0, every balance the one at `abtag` (before month -36);
//   2. the monthly turnovers of months -36..-1 and 1..36 (closing entries on their side);
//   3. from the earliest month on: the net turnover, carried into the balance of every later
//      month; the result is the earliest past fiscal year with turnover;
//   4. column 0 keeps the starting balance.
int TD_C1::makeumsmatrix(int kto, double abtag, TUMSMATRIX &um)
{
    // Step 1:
    const double start = getsaldo(kto, abtag, false);
    for (int spalte = 0; spalte < 73; ++spalte) {
        um[0][spalte] = um[1][spalte] = um[2][spalte] = 0;
        um[3][spalte] = start;
    }
    // Step 2:
    const int wjstart = int(getwjstart());
    db::Query rows(books(), u"SELECT Jahr, Monat, Soll, Haben, Abschluss FROM KUMSATZ"
                            u" WHERE Ktonr = :k ORDER BY Jahr, Monat"_s);
    rows.setParam(u"k"_s, kto);
    rows.open();
    for (; !rows.eof(); rows.next()) {
        const int jahr = rows.field(0).asInteger();
        const int monat = rows.field(1).asInteger();
        if (jahr < 1 || monat < 1 || monat > 12)
            continue;
        const int i = routines::monatsnummer(routines::sicheresdatum(jahr, monat, 15), wjstart);
        if (i == 0 || i < -monate || i > monate)
            continue;
        const double abschluss = rows.field(4).asFloat();
        um[0][i + monate] += rows.field(2).asFloat() + (abschluss > 0 ? abschluss : 0);
        um[1][i + monate] += rows.field(3).asFloat() - (abschluss < 0 ? abschluss : 0);
    }
    // Step 3:
    int ergebnis = 0;
    for (int i = -monate; i <= monate; ++i) {
        if (i == 0)
            continue;
        const int c = i + monate;
        // Exactly 0: a month without any turnover row.
        if (i < 0 && ergebnis == 0 && (um[0][c] != 0.0 || um[1][c] != 0.0))
            ergebnis = i / 12 - (i % 12 != 0 ? 1 : 0);
        um[2][c] = um[0][c] - um[1][c];
        for (int j = i; j <= monate; ++j) {
            if (j != 0)
                um[3][j + monate] += um[2][c];
        }
    }
    // Step 4: column 0 was never touched.
    return ergebnis;
}

// Turnover list of all accounts for `von`..`bis`:
//   1. a first line "0000000000" with all values 0;
//   2. a line per account (without summary accounts, or with them in place of their members)
//      holding its opening value;
//   3. every journal row in counter order on its four accounts: before the period into the
//      opening and closing balance, within it into the turnovers (the year-end closing's rows on
//      debit and credit account left out), later rows passed over.
// Rows against 9000 are left out: their amounts are in the opening values already. A row whose
// account has no line is shown by its counter and left out whole.
void TD_C1::getumsdata2(double von, double bis, QMap<QString, TSUS> &sl,
                        bool ohneverdichtungskonten)
{
    db::Database &database = books();
    // Step 1:
    sl.insert(zehnstellig(0), TSUS{});
    // Step 2:
    QHash<int, int> vkto;
    QSet<int> verdichtung;
    db::Query konten(database, u"SELECT Ktonr, Isvkto, Vkto, Ebwert FROM K ORDER BY Ktonr"_s);
    konten.open();
    for (; !konten.eof(); konten.next()) {
        const int kto = konten.field(0).asInteger();
        const bool isv = konten.field(1).asInteger() != 0;
        const int v = konten.field(2).asInteger();
        vkto.insert(kto, v);
        if (isv)
            verdichtung.insert(kto);
        const QString key = zehnstellig(kto);
        if (sl.contains(key))
            continue;
        if (ohneverdichtungskonten ? !isv : v == 0) {
            const double eb = konten.field(3).asFloat();
            sl.insert(key, TSUS{eb, 0, 0, eb});
        }
    }
    // Step 3:
    db::Query journal(database, u"SELECT Zaehler, Belegdatum, Beleg, Soll, Haben, UStSollkonto,"
                                u" USthabenkonto, Nettobetrag, Steuerbetrag FROM J"
                                u" ORDER BY Zaehler"_s);
    journal.open();
    for (; !journal.eof(); journal.next()) {
        const int datum = journal.field(1).asInteger();
        if (datum > bis)
            continue;
        const int soll = journal.field(3).asInteger();
        const int haben = journal.field(4).asInteger();
        if (soll == eroeffnungskonto || haben == eroeffnungskonto)
            continue;
        const double netto = journal.field(7).asFloat();
        const double steuer = journal.field(8).asFloat();
        struct Posten {
            int kto;
            int vorzeichen;
            double betrag;
            bool steuer;
        };
        const Posten posten[] = {{soll, +1, netto, false},
                                 {haben, -1, netto, false},
                                 {journal.field(5).asInteger(), +1, steuer, true},
                                 {journal.field(6).asInteger(), -1, steuer, true}};
        // Step 3.1/3.2: the lines of the row, all found before any is changed.
        QMap<QString, TSUS>::iterator zeilen[4];
        bool gebucht[4] = {false, false, false, false};
        bool fehlt = false;
        for (int p = 0; p < 4; ++p) {
            int kto = posten[p].kto;
            if (kto <= 0)
                continue;
            if (ohneverdichtungskonten) {
                if (verdichtung.contains(kto))
                    continue;
            } else if (const int v = vkto.value(kto); v != 0) {
                kto = v;
            }
            zeilen[p] = sl.find(zehnstellig(kto));
            if (zeilen[p] == sl.end()) {
                fehlt = true;
                break;
            }
            gebucht[p] = true;
        }
        if (fehlt) {
            ui::showInformation(QString::number(journal.field(0).asInteger()));
            continue;
        }
        const QString beleg = journal.field(2).asString().trimmed();
        const bool abschluss =
            soll == gewinnundverlust || haben == gewinnundverlust ||
            (datum > 0 && beleg.left(5) == QString::number(routines::jahrvon(datum)) + u'_');
        for (int p = 0; p < 4; ++p) {
            if (!gebucht[p])
                continue;
            TSUS &z = *zeilen[p];
            const double wert = posten[p].vorzeichen * posten[p].betrag;
            // Step 3.3:
            if (datum < von) {
                z.anfang += wert;
                z.ende += wert;
                continue;
            }
            // Step 3.4:
            if (abschluss && !posten[p].steuer)
                continue;
            (posten[p].vorzeichen > 0 ? z.sollums : z.habenums) += posten[p].betrag;
            z.ende += wert;
        }
    }
}

// Account list of a selection: empty or "alle" gives every account. Otherwise digits build a
// number; "-" or "." makes the number before it (0 without one) the start of a range; any other
// character, and the end of the text, ends the number: a single number is taken as it stands,
// a range gives the existing accounts from its start to that number.
int TD_C1::makektoblktnliste(const QString &s, QStringList &liste)
{
    liste.clear();
    db::Database &database = books();
    if (s.isEmpty() || s == u"alle"_s) {
        db::Query alle(database, u"SELECT Ktonr FROM K ORDER BY Ktonr"_s);
        alle.open();
        for (; !alle.eof(); alle.next())
            liste << QString::number(alle.field(0).asInteger());
        return int(liste.size());
    }
    qint64 zahl = 0;
    bool hatZahl = false;
    bool bereich = false;
    qint64 anfang = 0;
    const auto abschliessen = [&] {
        if (bereich) {
            if (hatZahl && zahl >= anfang) {
                db::Query vorhanden(database, u"SELECT Ktonr FROM K WHERE Ktonr BETWEEN :a AND :e"
                                              u" ORDER BY Ktonr"_s);
                vorhanden.setParam(u"a"_s, anfang);
                vorhanden.setParam(u"e"_s, zahl);
                vorhanden.open();
                for (; !vorhanden.eof(); vorhanden.next())
                    liste << QString::number(vorhanden.field(0).asInteger());
            }
            bereich = false;
        } else if (hatZahl) {
            liste << QString::number(zahl);
        }
        zahl = 0;
        hatZahl = false;
    };
    for (const QChar ch : s) {
        if (ch.isDigit() && ch.unicode() < 128) {
            // Longer digit runs than an account number holds stop growing.
            if (zahl < 1000000000000LL)
                zahl = zahl * 10 + (ch.unicode() - u'0');
            hatZahl = true;
        } else if (ch == u'-' || ch == u'.') {
            // "8400..8409": a second marker keeps the start.
            if (hatZahl || !bereich)
                anfang = hatZahl ? zahl : 0;
            bereich = true;
            zahl = 0;
            hatZahl = false;
        } else {
            abschliessen();
        }
    }
    abschliessen();
    return int(liste.size());
}

} // namespace zelto::datamodule
