/*
 * Translates the stored VAT settings into what the dialogs show and back, and prints the settings
 * list. verfahrenLesen and verfahrenslinien are counterparts: one splits lines of day number and
 * code into date and text, the other checks the rows and joins them again. The printed list is
 * drawn in sections that share one vertical position, y_, which each section moves on for the
 * next. The sections have to run in order, because the first opens the document and the last
 * closes it.
 */
#include "vat/vat_settings.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/vat_queries.h"
#include "core/datamodule/vat_table_rules.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/query.h"
#include "report/report_works.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::vat {

using datamodule::VatTableRules;

std::span<const Satzart> satzarten()
{
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static const Satzart arten[] = {
        {1, u"Allgemein"_s, u"allgemeiner Satz"_s},  {2, u"Ermäßigt"_s, u"ermäßigter Satz"_s},
        {4, u"§24(1)1."_s, u"§ 24 (1) Nr.1 UStG"_s}, {5, u"§24(1)3."_s, u"§ 24 (1) Nr.3 UStG"_s},
        {6, u"§23"_s, u"Satz nach § 23 UStG"_s},     {7, u"§23a"_s, u"Satz nach § 23a UStG"_s},
    };
    return arten;
}

QString satzartDruck(int art)
{
    for (const Satzart &s : satzarten()) {
        if (s.art == art)
            return s.druck;
    }
    return {};
}

std::optional<int> steuerkontenFall(int schl, int ustkonto)
{
    if (ustkonto == -1)
        return schl;
    // The case number is stored negated, so -19 means case 19. As -1 and -2 have meanings of their
    // own, cases 1 and 2 cannot be referred to this way.
    if (ustkonto < -2)
        return -ustkonto;
    return std::nullopt;
}

bool hatSchluesselkonten(int satz)
{
    return satz >= 0 && satz <= 3;
}

std::vector<Verfahrenszeile> verfahrenLesen(datamodule::TD_C1 &c1)
{
    QStringList linien;
    c1.getustverfahrenlist(linien, true);
    std::vector<Verfahrenszeile> zeilen;
    for (const QString &linie : linien) {
        // Each line is "<day number>;<code>". A code that is no number becomes 0 through toInt.
        const qsizetype trenner = linie.indexOf(u';');
        const int tag = linie.left(trenner).toInt();
        const QString text = VatTableRules::verfahrenstext(linie.mid(trenner + 1).toInt());
        // An unknown code has no text and takes that of code 0. Writing such a row back therefore
        // stores 0 in place of the unknown code.
        zeilen.push_back({routines::datumttmmjjjj(tag),
                          text.isEmpty() ? VatTableRules::verfahrenstext(0) : text});
    }
    return zeilen;
}

std::variant<QStringList, Verfahrensfehler>
verfahrenslinien(std::span<const Verfahrenszeile> zeilen)
{
    QStringList linien;
    // Holds day numbers rather than typed text, so "1.1.2010" and "01.01.2010" count as the same
    // date.
    QSet<int> tage;
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const Verfahrenszeile &z = zeilen[size_t(i)];
        int tag = 0;
        try {
            // Surrounding blanks are ignored here, but the fault below returns the date exactly as
            // typed. The duplicate fault returns it in normalised form instead.
            tag = routines::textdatum(z.datum.trimmed());
        } catch (const routines::DateError &) {
            return Verfahrensfehler{Verfahrensfehler::KeinDatum, i, z.datum};
        }
        if (tage.contains(tag))
            return Verfahrensfehler{Verfahrensfehler::DoppeltesDatum, i,
                                    routines::datumttmmjjjj(tag)};
        tage.insert(tag);
        // Rows keep the order in which they were given; nothing is sorted here.
        linien << QString::number(tag) + u';' +
                      QString::number(VatTableRules::verfahrenscode(z.verfahren).value_or(0));
    }
    return linien;
}

namespace {

// The settings list, positions in centimetres from the margins; `y` runs down the page.
class Einstellungsliste {
public:
    // Keeps references only, so the report and the data module must outlive the list.
    Einstellungsliste(report::TReportWorks &rw, datamodule::TD_C1 &c1) : rw_(rw), c1_(c1) {}

    // Steps 1 to 3: the page, the heading, the procedure history.
    void kopf(bool mitVerfahren)
    {
        rw_.setOrientation(report::poPortrait);
        rw_.setUnits(report::uMM);
        rw_.setLeftMargin(2);
        rw_.setTopMargin(1.5);
        rw_.setTitle(u"ZELTO Umsatzsteuereinstellungen"_s);
        rw_.StartDoc();
        rw_.SetFont(u"Arial"_s, 14);
        schreiben(0, u"ZELTO - Umsatzsteuereinstellungen"_s);
        rw_.SetFont(u"Arial"_s, 10);
        y_ += 1.5;
        rw_.FontBold();
        schreiben(0, u"Verfahren"_s);
        rw_.FontRegular();
        y_ += 1;
        // Each section clears the stops of the one before, because PrintTab addresses them by
        // number.
        rw_.ClearTabs();
        rw_.SetTab(3, report::jLeft);
        if (mitVerfahren) {
            db::Query q(c1_.books(),
                        u"SELECT ab, texta FROM emd WHERE art = 2 ORDER BY ab, texta"_s);
            q.open();
            for (; !q.eof(); q.next()) {
                schreiben(0, u"ab "_s + routines::datumttmmjjjj(q.field(0).asInteger()));
                // A stored text that is no number leaves the date on paper without a procedure
                // beside it.
                const std::optional<double> code = routines::zahlaustext(q.field(1).asString());
                if (code)
                    rw_.PrintTab(1, VatTableRules::verfahrenstext(int(*code)));
                y_ += 0.4;
            }
        }
    }

    // Step 4: every rate, the kind's label on its first row.
    void saetze()
    {
        y_ += 0.6;
        rw_.FontBold();
        schreiben(0, u"Steuersätze"_s);
        rw_.FontRegular();
        y_ += 1;
        rw_.ClearTabs();
        rw_.SetTab(4, report::jLeft);
        rw_.SetTab(8, report::jRight);
        db::Query q(c1_.books(), u"SELECT Art, Ab, Satz FROM USTST ORDER BY Art, Ab"_s);
        q.open();
        // No kind is expected to be -1, so the first row prints its label. The query sorts by
        // kind, which makes every later change of kind the start of a new group.
        int letzteArt = -1;
        for (; !q.eof(); q.next()) {
            const int art = q.field(0).asInteger();
            rw_.GoToXY(0, y_);
            if (art != letzteArt)
                rw_.Print(satzartDruck(art));
            letzteArt = art;
            rw_.PrintTab(1, u"ab "_s + routines::datumttmmjjjj(q.field(1).asInteger()));
            // Rates are stored as fractions: 0.19 prints as 19 percent.
            rw_.PrintTab(2, routines::betragtext(q.field(2).asFloat() * 100) + u" %"_s);
            y_ += 0.4;
        }
    }

    // Steps 5 and 6: the cases in list order with their accounts, a line under each.
    void faelle()
    {
        y_ += 0.6;
        rw_.FontBold();
        schreiben(0, u"Sachverhalte"_s);
        y_ += 0.8;
        rw_.ClearTabs();
        // Stop 1 takes the rate, stop 2 the tax account, and stops 3 and 4 the two columns of key
        // accounts.
        for (const double tab : {12.5, 13.7, 15.8, 17.0})
            rw_.SetTab(tab, report::jRight);
        titelzeile();
        // Cases whose Nr is 0 or less are left out of the list.
        db::Query q(c1_.books(), u"SELECT Schl, UStFall, Satz, UStKonto FROM ustcases WHERE Nr > 0"
                                 u" ORDER BY Nr"_s);
        q.open();
        for (; !q.eof(); q.next())
            fall(q.field(0).asInteger(), q.field(1).asString(), q.field(2).asInteger(),
                 q.field(3).asInteger());
        // Closes the document that kopf opened, so nothing can be printed after this section.
        rw_.EndDoc();
    }

private:
    void schreiben(double x, const QString &text)
    {
        rw_.GoToXY(x, y_);
        rw_.Print(text);
    }

    // In bold, then regular again.
    void titelzeile()
    {
        rw_.FontBold();
        schreiben(0, u"Schl"_s);
        schreiben(1.3, u"Sachverhalt"_s);
        rw_.PrintTab(2, u"Steuerktn."_s);
        rw_.PrintTab(4, u"Schüsselktn."_s);
        rw_.FontRegular();
        y_ += 0.6;
    }

    // Prints one case as a row of columns that all start at y_. `unten` collects the lowest point
    // reached by the text, the tax accounts and the key accounts, and y_ moves only at the end, so
    // no column can run into the next row.
    void fall(int schl, const QString &text, int satz, int ustkonto)
    {
        // Tested only before a row begins: a row starting at exactly 24 still goes on this page,
        // and its accounts may reach below that mark.
        if (y_ > 24) {
            rw_.NewPage();
            y_ = 0;
            titelzeile();
        }
        schreiben(0, QString::number(schl));
        double unten = y_;
        rw_.printwrapped(text, 1.3, 10, y_, 0.4, unten, 27);
        // Even an empty or one-line text takes up a full line of 0.4.
        unten = std::max(unten, y_ + 0.4);

        // The tax account, the accounts per rate or the case they are taken from.
        rw_.GoToXY(0, y_);
        // 3806 prints as the account itself, -19 as "wie Schl 19", and -1 lists one account per
        // rate. 0 and -2 match no branch and leave the column empty.
        if (ustkonto >= 1) {
            rw_.PrintTab(2, QString::number(ustkonto));
        } else if (ustkonto < -2) {
            rw_.PrintTab(2, u"wie Schl "_s + QString::number(-ustkonto));
        } else if (ustkonto == -1) {
            db::Query konten(c1_.books(),
                             u"SELECT Satzindex, Konto FROM ustsaktn WHERE Fall = :fall"
                             u" ORDER BY Satzindex"_s);
            konten.setParam(u"fall"_s, schl);
            konten.open();
            // A position of its own, so that the key accounts can start again at y_ beside this
            // list.
            double zeile = y_;
            for (; !konten.eof(); konten.next()) {
                rw_.GoToXY(0, zeile);
                rw_.PrintTab(
                    1, datamodule::prozenttext(c1_.getsatzfromschl(konten.field(0).asInteger())) +
                           u" %"_s);
                rw_.PrintTab(2, konten.field(1).asString());
                zeile += 0.4;
            }
            unten = std::max(unten, zeile);
        }

        // The key accounts, two a line.
        if (hatSchluesselkonten(satz)) {
            db::Query konten(c1_.books(),
                             u"SELECT Konto FROM USTBMKTN WHERE Schl = :schl ORDER BY Konto"_s);
            konten.setParam(u"schl"_s, schl);
            konten.open();
            double zeile = y_;
            int spalte = 0;
            for (; !konten.eof(); konten.next()) {
                rw_.GoToXY(0, zeile);
                // `spalte` is 0 or 1 and picks stop 3 or 4; the line advances after the second.
                rw_.PrintTab(3 + spalte, konten.field(0).asString());
                if (++spalte == 2) {
                    spalte = 0;
                    zeile += 0.4;
                }
            }
            // A half-filled last line counts as well: three accounts end with spalte 1 and four
            // with spalte 0, and both take two lines, 0.8 in all.
            unten = std::max(unten, spalte ? zeile + 0.4 : zeile);
        }

        // Leaves a gap of 0.2 and draws the rule through the middle of it.
        y_ = unten + 0.2;
        rw_.GoToXY(0, y_ - 0.1);
        rw_.LineTo(17, y_ - 0.1);
    }

    report::TReportWorks &rw_;
    datamodule::TD_C1 &c1_;
    // Distance down the page, carried from section to section and set back to 0 only on a new
    // page.
    double y_ = 0;
};

} // namespace

void einstellungslisteDrucken(report::TReportWorks &rw, datamodule::TD_C1 &c1, bool mitVerfahren)
{
    Einstellungsliste liste(rw, c1);
    liste.kopf(mitVerfahren);
    liste.saetze();
    liste.faelle();
}

} // namespace zelto::vat
