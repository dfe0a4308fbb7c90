// `TB1`: the register's data sets, their texts and the rules of saving (see
// asset_data_module.h).

#include "assets/asset_data_module.h"

#include "assets/asset_routines.h"
#include "assets/asset_texts.h"
#include "assets/depreciation_module.h"
#include "assets/low_value_assets.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

namespace {

using datamodule::D_C1;

// The register window, or null while none is set. The field handlers look it up at each call, so a
// window set or removed later changes the texts without reconnecting anything.
Anlagenfenster *g_fenster = nullptr;

// Without a window both factors fall back to the client's own factor, so the data sets can also be
// used with no register open.
double anzeigefaktor()
{
    return g_fenster ? g_fenster->anzeigefaktor() : D_C1->wf();
}

double eingabefaktor()
{
    return g_fenster ? g_fenster->eingabefaktor() : D_C1->wf();
}

db::DbError keineZahl(const QString &text)
{
    return db::DbError(u"„%1“ ist keine gültige Zahl."_s.arg(text.trimmed()));
}

// A typed number; an empty text is 0, anything else that is no number is refused.
double zahlGelesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> zahl = routines::zahlaustext(text);
    if (!zahl)
        throw keineZahl(text);
    return *zahl;
}

// Amounts: shown in the display currency, edited and entered in the entry currency.
void betragsfeld(db::DataSet &ds, const QString &name)
{
    // A data set without this field is skipped silently, unlike `codefeld`, whose `fieldByName`
    // expects the field to exist.
    db::Field *f = ds.findField(name);
    if (!f)
        return;
    // Stored amounts stay in the register's currency and are converted only in the text. With an
    // entry factor of 2, a stored 50 is offered for editing as 100, and `onSetText` divides 100 by
    // 2 again. Reading and writing must use the same factor, or opening and confirming a field
    // would change its amount.
    f->onGetText = [](db::Field &feld, QString &text, bool anzeige) {
        text = anzeige ? betragohnewaehrung(feld.asFloat() * anzeigefaktor())
                       : routines::zahlkomma(feld.asFloat() * eingabefaktor());
    };
    f->onSetText = [](db::Field &feld, const QString &text) {
        feld.setAsFloat(zahlGelesen(text) / eingabefaktor());
    };
}

// Connects a code field with its text in both directions. Choosing the text of the code already
// stored leaves the field untouched, unless `immerSchreiben` asks for the write anyway.
void codefeld(db::DataSet &ds, const QString &name, QString (*text)(int),
              int (*code)(const QString &), bool immerSchreiben = false)
{
    db::Field &f = ds.fieldByName(name);
    f.onGetText = [text](db::Field &feld, QString &t, bool) { t = text(feld.asInteger()); };
    f.onSetText = [code, immerSchreiben](db::Field &feld, const QString &t) {
        const int neu = code(t);
        if (immerSchreiben || feld.asInteger() != neu)
            feld.setAsInteger(neu);
    };
}

QString prozentoderentfaellt(int wert)
{
    return wert < 0 ? u"entfällt"_s : QString::number(wert) + u" %"_s;
}

// The non-deductible share of the input tax in percent; -1 when it does not apply.
int anteilVSt(double vorsteuer, double navorsteuer)
{
    // Input tax of 1900 with 380 not deductible gives 20. The test for a positive input tax also
    // keeps the division from running on zero, and a non-deductible part larger than the tax
    // counts as not applicable.
    if (vorsteuer > 0 && navorsteuer <= vorsteuer)
        return int(std::nearbyint(navorsteuer / vorsteuer * 100));
    return -1;
}

} // namespace

void setAnlagenfenster(Anlagenfenster *fenster)
{
    g_fenster = fenster;
}

Anlagenfenster *anlagenfenster()
{
    return g_fenster;
}

// The order matters: the calculated fields and the handlers are set up before `openall`, because
// the `afterOpen` handlers attach the field texts while the tables open. `B1` is set last, when
// the module is complete.
TB1::TB1()
    : ANLK(C1->books(), u"AnlK"_s), ANLPLAN(C1->books(), u"AnlPlan"_s), ANLPLANQUERY1(C1->books()),
      ANLSPIEG(C1->books(), u"AnlSpieg"_s), WERTE(C1->books(), u"Werte"_s),
      ZUATEMP(C1->books(), u"zuatemp"_s), ANLP15A(C1->books(), u"Anlp15a"_s), Query1(C1->books()),
      Query3(C1->books()), DPN(C1->books(), u"DPN"_s), ABSCHTAB(C1->books(), u"ABSCHTAB"_s)
{
    // Reads the parameter rows that the filter of `ANLPLAN` hides: Art 0 carries the method, Art 1
    // the useful life. `detailsSetzen` supplies `:ktonr` and opens the query.
    ANLPLANQUERY1.setSql(u"SELECT KTONR, TERMIN, ART, ABSCHREIBUNGSVERFAHREN, NUTZUNGSDAUER "
                         u"FROM ANLPLAN WHERE (ART < 2) AND(KTONR=:ktonr)AND(BETRIEB=1)"
                         u" ORDER BY TERMIN, ART"_s);
    // Adds up the schedule rows of one year by `bilpos`, which comes from the asset master through
    // the join. The sums keep the column names "SUM OF ...", so readers of this query must use
    // exactly these names.
    Query1.setSql(
        u"SELECT a.bilpos AS bilpos, SUM(s.A_Vortrag) AS \"SUM OF A_Vortrag\","
        u" SUM(s.A_Zugang) AS \"SUM OF A_Zugang\", SUM(s.A_Abgang) AS \"SUM OF A_Abgang\","
        u" SUM(s.A_Summe) AS \"SUM OF A_Summe\", SUM(s.Ab_Vortrag) AS \"SUM OF Ab_Vortrag\","
        u" SUM(s.Ab_DiesesJahr) AS \"SUM OF Ab_DiesesJahr\","
        u" SUM(s.Ab_Abgang) AS \"SUM OF Ab_Abgang\", SUM(s.Ab_Summe) AS \"SUM OF Ab_Summe\","
        u" SUM(s.Rest_Vortrag) AS \"SUM OF Rest_Vortrag\", SUM(s.Rest) AS \"SUM OF Rest\""
        u" FROM AnlSpieg s JOIN AnlK a ON s.KtoNr = a.KtoNr WHERE s.Jahr = :jahr"
        u" GROUP BY a.bilpos ORDER BY a.bilpos"_s);
    Query3.setSql(u"SELECT KtoNr, Bezeichnung, Bilpos, Matchcode, Standort FROM Anlk"
                  u" WHERE Betrieb = 1 ORDER BY Bilpos, Matchcode"_s);
    ANLK.addCalculatedField(u"anteilVSt"_s, db::FieldType::SmallInt);
    ZUATEMP.addCalculatedField(u"P15a"_s, db::FieldType::SmallInt);
    ZUATEMP.addCalculatedField(u"Gesamt"_s, db::FieldType::Float);
    ANLP15A.addCalculatedField(u"AHWert"_s, db::FieldType::Float);
    // The range set in `detailsSetzen` has the asset number as its only key part, so the index
    // must begin with it.
    ANLP15A.setIndexFieldNames(u"KtoNr"_s);
    WERTE.setFilter(u"Betrieb=1 AND Art=2"_s);
    WERTE.setFiltered(true);
    verbinden();
    listentexteVerbinden();
    openall();
    B1 = this;
}

TB1::~TB1()
{
    // Another module may have taken over the global pointer by now; only a pointer to this object
    // is cleared.
    if (B1 == this)
        B1 = nullptr;
    closeall();
}

// Tables already open are left alone, so a repeated call is harmless to their position. `Query1`
// and `Query3` stay closed here; `ANLPLANQUERY1` is opened by `detailsSetzen`.
void TB1::openall()
{
    for (db::Table *t : {&ANLK, &ANLPLAN, &ANLSPIEG, &WERTE, &ZUATEMP, &ANLP15A, &DPN, &ABSCHTAB}) {
        if (!t->active())
            t->open();
    }
    detailsSetzen();
}

void TB1::closeall()
{
    for (db::DataSet *d : std::initializer_list<db::DataSet *>{
             &ANLK, &ANLPLAN, &ANLPLANQUERY1, &ANLSPIEG, &WERTE, &ZUATEMP, &ANLP15A, &Query1,
             &Query3, &DPN, &ABSCHTAB}) {
        // Each data set has its own try block, so one that fails to close does not keep the rest
        // open. The errors are swallowed because the destructor calls this, and an exception
        // leaving a destructor would end the program.
        try {
            if (d->active())
                d->close();
        } catch (const db::DbError &) {
        } catch (const db::Abort &) {
        }
    }
}

// Stores the rows still being edited and returns one message for each table that failed. A failure
// does not stop the loop. A post given up with `Abort`, such as a plan row with amount 0, adds no
// message.
QStringList TB1::postall()
{
    QStringList fehler;
    for (db::Table *t : {&ANLK, &ANLPLAN, &ANLSPIEG, &WERTE, &ZUATEMP, &ANLP15A, &DPN, &ABSCHTAB}) {
        if (t->state() != db::DataSetState::Edit && t->state() != db::DataSetState::Insert)
            continue;
        try {
            t->post();
        } catch (const db::DbError &e) {
            fehler << t->tableName() + u": "_s + e.message();
        } catch (const db::Abort &) {
        }
    }
    // `C1` works with data sets of its own on these tables; they are read again so that they show
    // what was just posted. A failed refresh is reported in the same list.
    for (db::Table *t :
         {&C1->AnlK, &C1->AnlPlan, &C1->Anlp15a, &C1->AnlSpieg, &C1->Werte, &C1->DPN, &C1->KALK}) {
        try {
            if (t->active())
                t->refresh();
        } catch (const db::DbError &e) {
            fehler << t->tableName() + u": "_s + e.message();
        }
    }
    return fehler;
}

// The detail data sets follow the current asset.
void TB1::detailsSetzen()
{
    // With the master closed or empty the number is 0, and the ranges below move to account 0
    // instead of staying on the asset shown before.
    const int kto = ANLK.active() && !ANLK.isEmpty() ? ANLK.fieldByName(u"KtoNr"_s).asInteger() : 0;
    if (ANLPLAN.active())
        ANLPLAN.setRange({1, kto}, {1, kto});
    if (ANLSPIEG.active())
        ANLSPIEG.setRange({1, kto}, {1, kto});
    if (ANLP15A.active())
        ANLP15A.setRange({kto}, {kto});
    // The new number takes effect only when the query runs again, hence closing, setting and
    // opening in this order.
    ANLPLANQUERY1.close();
    ANLPLANQUERY1.setParam(u"ktonr"_s, kto);
    ANLPLANQUERY1.open();
}

// Attaches the rules to the data sets; nothing is opened here. Texts and field rules go into
// `afterOpen`, since they need the fields of an open data set and are then attached again at each
// opening.
void TB1::verbinden()
{
    // The asset master.
    ANLK.afterScroll = [this](db::DataSet &) {
        // While a row is being edited or inserted, the details keep their range.
        // `anlkNachSpeichern` moves them once the row is stored.
        if (ANLK.state() == db::DataSetState::Browse)
            detailsSetzen();
    };
    ANLK.beforePost = [this](db::DataSet &) { anlkVorSpeichern(); };
    ANLK.afterPost = [this](db::DataSet &) { anlkNachSpeichern(); };
    // A failed post never reaches `afterPost`, so the transaction opened in `beforePost` is
    // dropped here without a commit.
    ANLK.onPostError = [this](db::DataSet &, const db::DbError &, db::DataAction &) {
        m_speichern.reset();
    };
    ANLK.onNewRecord = [this](db::DataSet &) { anlkNeu(); };
    ANLK.beforeDelete = [this](db::DataSet &) { anlkVorLoeschen(); };
    ANLK.afterDelete = [this](db::DataSet &) {
        // Commits the transaction that `anlkVorLoeschen` opened, so the asset row and its
        // dependent rows disappear together.
        if (m_speichern) {
            m_speichern->commit();
            m_speichern.reset();
        }
        detailsSetzen();
    };
    ANLK.onCalcFields = [](db::DataSet &ds) {
        ds.fieldByName(u"anteilVSt"_s)
            .setAsInteger(anteilVSt(ds.fieldByName(u"Vorsteuer"_s).asFloat(),
                                    ds.fieldByName(u"NAVorsteuer"_s).asFloat()));
    };
    ANLK.afterOpen = [this](db::DataSet &ds) {
        codefeld(ds, u"WGArt"_s, wgartstr, wgartAusText);
        codefeld(ds, u"Abschreibungsschluessel"_s, abschrstr, abschrAusText);
        codefeld(ds, u"Abschrbeginn"_s, beginnstr, beginnAusText);
        // The last argument makes this field the exception that is written even when the code is
        // unchanged.
        codefeld(ds, u"Bilpos"_s, bilposstr, bilposAusText, true);
        for (const QString &name : {u"Gesamtanschaffungspreis"_s, u"Restwert"_s, u"Nettopreis"_s,
                                    u"Vorsteuer"_s, u"NAVorsteuer"_s, u"EWert"_s})
            betragsfeld(ds, name);
        db::Field &dauer = ds.fieldByName(u"Nutzungsdauer"_s);
        dauer.onGetText = [](db::Field &f, QString &t, bool) {
            t = nutzungsdauertext(f.asInteger());
        };
        dauer.onSetText = [](db::Field &f, const QString &t) {
            // A text that yields no number of months is refused with the same message as a wrong
            // amount, and the field keeps its old value.
            const std::optional<int> monate = nutzungsdauerAusText(t);
            if (!monate)
                throw keineZahl(t);
            if (f.asInteger() != *monate)
                f.setAsInteger(*monate);
        };
        ds.fieldByName(u"P15A"_s).onGetText = [](db::Field &f, QString &t, bool anzeige) {
            t = anzeige ? prozentoderentfaellt(f.asInteger()) : QString();
        };
        ds.fieldByName(u"anteilVSt"_s).onGetText = [](db::Field &f, QString &t, bool) {
            t = f.asInteger() < 0 ? QString()
                                  : u"= "_s + QString::number(f.asInteger()) + u"% der"_s;
        };
        ds.fieldByName(u"WGArt"_s).onChange = [this](db::Field &) { wgartGeaendert(); };
        // Keeps the total equal to net price plus non-deductible input tax while the user types.
        // It writes only when the sum differs, so an unchanged total raises no further change.
        const auto preisteile = [](db::Field &f) {
            db::DataSet &d = f.dataSet();
            const double summe = d.fieldByName(u"Nettopreis"_s).asFloat() +
                                 d.fieldByName(u"NAVorsteuer"_s).asFloat();
            if (d.fieldByName(u"Gesamtanschaffungspreis"_s).asFloat() != summe)
                d.fieldByName(u"Gesamtanschaffungspreis"_s).setAsFloat(summe);
        };
        const auto anteil = [](db::Field &f) {
            db::DataSet &d = f.dataSet();
            const int a = anteilVSt(d.fieldByName(u"Vorsteuer"_s).asFloat(),
                                    d.fieldByName(u"NAVorsteuer"_s).asFloat());
            // The field holds the deductible share, the complement of `anteilVSt`: 1900 input tax
            // with 380 not deductible gives 100 - 20 = 80. The -1 is passed on as it is and shown
            // as "entfällt".
            const int p15a = a < 0 ? -1 : 100 - a;
            if (d.fieldByName(u"P15A"_s).asInteger() != p15a)
                d.fieldByName(u"P15A"_s).setAsInteger(p15a);
        };
        ds.fieldByName(u"Nettopreis"_s).onChange = preisteile;
        // This amount is part of the total and of the share, so both follow it; the net price
        // affects only the total, the input tax only the share.
        ds.fieldByName(u"NAVorsteuer"_s).onChange = [preisteile, anteil](db::Field &f) {
            preisteile(f);
            anteil(f);
        };
        ds.fieldByName(u"Vorsteuer"_s).onChange = anteil;
    };

    // The plan rows of the current asset: movements and depreciation, no parameter rows.
    ANLPLAN.onFilterRecord = [](db::DataSet &ds, bool &accept) {
        const int art = ds.fieldByName(u"Art"_s).asInteger();
        // Art 0 and 1 are left out here and read through `ANLPLANQUERY1` instead. A new kind of
        // plan row stays invisible in the register until its code is added to this condition.
        accept = art == 10 || art == 11 || (art >= 21 && art <= 25) || (art >= 30 && art <= 38);
    };
    ANLPLAN.setFiltered(true);
    // A row added by hand belongs to business 1 and the current asset, and starts as kind 25, the
    // individual depreciation that `planVorSpeichern` also gives to edited rows.
    ANLPLAN.onNewRecord = [this](db::DataSet &ds) {
        ds.fieldByName(u"Betrieb"_s).setAsInteger(1);
        ds.fieldByName(u"KtoNr"_s).setAsInteger(ANLK.fieldByName(u"KtoNr"_s).asInteger());
        ds.fieldByName(u"Termin"_s).setAsDate(routines::heute());
        ds.fieldByName(u"Art"_s).setAsInteger(25);
    };
    ANLPLAN.beforePost = [this](db::DataSet &) { planVorSpeichern(); };
    ANLPLAN.afterPost = [this](db::DataSet &) { planNachSpeichern(); };
    ANLPLAN.beforeDelete = [this](db::DataSet &) { planVorLoeschen(); };
    ANLPLAN.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"Art"_s).onGetText = [](db::Field &f, QString &t, bool anzeige) {
            t = anzeige ? planartstr(f.asInteger()) : QString();
        };
        betragsfeld(ds, u"Betrag"_s);
        betragsfeld(ds, u"Restwert"_s);
    };

    // The method and useful-life history.
    ANLPLANQUERY1.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"NUTZUNGSDAUER"_s).onGetText = [](db::Field &f, QString &t, bool) {
            // The meaning of the column depends on the kind of the same row. The query selects ART
            // itself, so the field is there.
            const db::Field &art = *f.dataSet().findField(u"ART"_s);
            const int monate = f.asInteger();
            if (art.asInteger() != 1)
                t.clear();
            else if (monate <= 11)
                t = u"---"_s;
            else
                t = QString::number(monate / 12) + (monate < 24 ? u" Jahr"_s : u" Jahre"_s);
        };
        ds.fieldByName(u"ABSCHREIBUNGSVERFAHREN"_s).onGetText = [](db::Field &f, QString &t, bool) {
            // The position in the list is the method code, so the order must not change. A code
            // outside the list, or a row that is not of Art 0, gives an empty text.
            static const QStringList namen = {u"keine"_s,     u"sofort"_s,    u"linear"_s,
                                              u"degressiv"_s, u"optimiert"_s, u"individuell"_s};
            const int v = f.asInteger();
            t = f.dataSet().findField(u"ART"_s)->asInteger() == 0 && v >= 0 && v < namen.size()
                    ? namen.at(v)
                    : QString();
        };
    };

    // The schedule: amounts in the currency of the year's first day, with its name.
    ANLSPIEG.afterOpen = [](db::DataSet &ds) {
        ds.fieldByName(u"Jahr"_s).onGetText = [](db::Field &f, QString &t, bool) {
            t = spiegeljahrtext(f.asInteger());
        };
        for (const QString &name :
             {u"A_Vortrag"_s, u"A_Zugang"_s, u"A_Abgang"_s, u"A_Summe"_s, u"Ab_Vortrag"_s,
              u"Ab_DiesesJahr"_s, u"Ab_Abgang"_s, u"Ab_Summe"_s, u"Rest_Vortrag"_s, u"Rest"_s}) {
            db::Field &f = ds.fieldByName(name);
            // Called for its `onSetText`; the `onGetText` it installs is replaced right after, so
            // this order must stay.
            betragsfeld(ds, name);
            f.onGetText = [](db::Field &feld, QString &t, bool anzeige) {
                if (!anzeige) {
                    // Editing uses the entry factor and not the factor of the year, because the
                    // setter from `betragsfeld` divides by the entry factor.
                    t = routines::zahlkomma(feld.asFloat() * eingabefaktor());
                    return;
                }
                if (!g_fenster) {
                    t = betragohnewaehrung(feld.asFloat() * D_C1->wf());
                    return;
                }
                // Only the last four digits of the stored year count, and anything below 1900 is
                // raised to 1900, so that a valid first of January can be formed for the currency
                // lookup.
                const int jahr = feld.dataSet().fieldByName(u"Jahr"_s).asInteger() % 10000;
                QString name;
                // The call fills `name` along with the factor, so it has to come before the text
                // is put together.
                const double faktor =
                    D_C1->wf(double(routines::sicheresdatum(std::max(jahr, 1900), 1, 1)), name);
                t = betragohnewaehrung(feld.asFloat() * faktor) + u' ' + name;
            };
        }
    };

    WERTE.onNewRecord = [this](db::DataSet &ds) {
        ds.fieldByName(u"Betrieb"_s).setAsInteger(1);
        ds.fieldByName(u"Art"_s).setAsInteger(wertetag);
    };

    // The one event being entered in the movement dialog.
    ZUATEMP.onCalcFields = [](db::DataSet &ds) {
        // The fields are calculated only while the event dialog is open and does not show a change
        // of use; otherwise they are left as they are.
        if (!g_fenster || !g_fenster->ereignisdialogSichtbar() ||
            g_fenster->nutzungsaenderungSichtbar())
            return;
        const double betrag = ds.fieldByName(u"Betrag"_s).asFloat();
        const double na = ds.fieldByName(u"NAVorSteuer"_s).asFloat();
        const double vst = ds.fieldByName(u"VorSteuer"_s).asFloat();
        ds.fieldByName(u"Gesamt"_s).setAsFloat(betrag + na);
        // The deductible share of the event: 1900 input tax with 380 not deductible gives 100 - 20
        // = 80. The test for zero comes first and protects the division.
        ds.fieldByName(u"P15a"_s).setAsInteger(
            vst != 0 && na < vst ? 100 - int(std::nearbyint(na / vst * 100)) : -1);
    };
    ZUATEMP.afterOpen = [](db::DataSet &ds) {
        db::Field &art = ds.fieldByName(u"Art"_s);
        art.onGetText = [](db::Field &f, QString &t, bool) { t = ereignisartstr(f.asInteger()); };
        art.onSetText = [](db::Field &f, const QString &t) {
            const int code = ereignisartAusText(t);
            // A text that matches no event gives no positive code, and the field then keeps the
            // event it had.
            if (code > 0)
                f.setAsInteger(code);
        };
        betragsfeld(ds, u"NAVorSteuer"_s);
        betragsfeld(ds, u"VorSteuer"_s);
        betragsfeld(ds, u"Gesamt"_s);
        ds.fieldByName(u"P15a"_s).onGetText = [](db::Field &f, QString &t, bool anzeige) {
            t = anzeige ? prozentoderentfaellt(f.asInteger()) : QString();
        };
        // Sale and loss take a share in percent, the other events an amount.
        db::Field &betrag = ds.fieldByName(u"Betrag"_s);
        // Asked anew at each call, because the kind of event can change while the table stays
        // open. The same stored number is a percentage for entries 1 and 2 and an amount
        // otherwise.
        const auto prozent = [] {
            return g_fenster && g_fenster->ereignisdialogSichtbar() &&
                   (g_fenster->ereigniseintrag() == 1 || g_fenster->ereigniseintrag() == 2);
        };
        betrag.onGetText = [prozent](db::Field &f, QString &t, bool anzeige) {
            if (prozent()) {
                t = routines::zahlkomma(f.asFloat()) + (anzeige ? u"%"_s : QString());
                return;
            }
            t = anzeige ? betragohnewaehrung(f.asFloat() * anzeigefaktor())
                        : routines::zahlkomma(f.asFloat() * eingabefaktor());
        };
        betrag.onSetText = [prozent](db::Field &f, const QString &t) {
            const double zahl = zahlGelesen(routines::nurzahlzeichen(t));
            // A share is stored as typed, so 50 stays 50; only an amount is converted back with
            // the entry factor.
            f.setAsFloat(prozent() ? zahl : zahl / eingabefaktor());
        };
    };

    // Input-tax corrections: the acquisition amount of the row they belong to.
    ANLP15A.onCalcFields = [](db::DataSet &ds) {
        ds.fieldByName(u"AHWert"_s)
            .setAsFloat(C1->getahwert(ds.fieldByName(u"Indexnummer"_s).asInteger()));
    };
    ANLP15A.afterOpen = [](db::DataSet &ds) {
        for (const QString &name :
             {u"Vorsteuer"_s, u"DavonNA"_s, u"AktVst"_s, u"Korrektur"_s, u"AHWert"_s})
            betragsfeld(ds, name);
    };

    // Posting records: the gap of a removed document is closed.
    DPN.beforeDelete = [this](db::DataSet &ds) {
        // Both numbers are taken before the deletion, since the row can no longer be read in
        // `afterDelete`, where the renumbering needs them.
        dpngeloescht = ds.fieldByName(u"Beleg"_s).asInteger();
        m_dpnNummer = ds.fieldByName(u"Nummer"_s).asInteger();
    };
    DPN.afterDelete = [this](db::DataSet &) { C1->DPNnumerieren(m_dpnNummer, dpngeloescht); };
}

// Saving an asset, before the row is stored:
//   1. the matchcode is the upper-case transliteration of the name;
//   2. the total cost is the net price plus the capitalised input tax;
//   3. an acquisition before the business start is moved to it, with a message;
//   4. a start of use still at today follows the acquisition date, and none lies before it;
//   5. the fixed method or start rule of the asset kind.
// The row and the engine's work on it (after the row is stored) form one transaction.
void TB1::anlkVorSpeichern()
{
    // Opened first, so that everything up to the engine's work is covered. It outlives this
    // method: `anlkNachSpeichern` commits it, and `onPostError` drops it when the row cannot be
    // stored.
    m_speichern.emplace(ANLK.database());
    const auto feld = [this](const char16_t *name) -> db::Field & {
        return ANLK.fieldByName(QString::fromUtf16(name));
    };
    const int kto = feld(u"KtoNr").asInteger();
    // Step 1:
    const QString matchcode = routines::grossumlaut(feld(u"Bezeichnung").asString());
    if (feld(u"Matchcode").asString() != matchcode)
        feld(u"Matchcode").setAsString(matchcode);
    // Step 2:
    const double summe = feld(u"Nettopreis").asFloat() + feld(u"NAVorsteuer").asFloat();
    if (feld(u"Gesamtanschaffungspreis").asFloat() != summe)
        feld(u"Gesamtanschaffungspreis").setAsFloat(summe);
    // Step 3:
    const int beginn = int(D_C1->getgtstart());
    // The date is corrected instead of refusing the row, so the post goes on after the message.
    if (feld(u"Anschaffungsdatum").asDate() < beginn) {
        ui::showInformation(
            u"Bei Anlage Nr. "_s + QString::number(kto) +
            u" liegt der Anschaffungs-/Herstellungstermin vor Beginn der Unternehmenstätigkeit. "
            u"Der Termin wird auf den "_s +
            routines::datumtext(beginn) +
            u" gesetzt. Möglicherweise sollten Sie die Bearbeitung des Mandanten ohne zu speichern "
            u"(!) beenden, dann wieder starten und den Beginn der Unternehmenstätigkeit "
            u"(Einstellungen-Sonstiges) korrekt setzen."_s);
        feld(u"Anschaffungsdatum").setAsDate(beginn);
    }
    // Step 4:
    const int anschaffung = feld(u"Anschaffungsdatum").asDate();
    const int heute = routines::heute();
    // `anlkNeu` sets both dates to today, so a start of use still at today counts as not entered.
    // With the acquisition changed to 15.03.2024 it becomes 15.03.2024 too.
    if (anschaffung != heute && feld(u"NutzBeginn").asDate() == heute)
        feld(u"NutzBeginn").setAsDate(anschaffung);
    const int nutzung = feld(u"NutzBeginn").asDate();
    // A value of 0 means that no start of use is set, and it stays that way.
    if (nutzung > 0 && nutzung < anschaffung)
        feld(u"NutzBeginn").setAsDate(anschaffung);
    // Step 5:
    switch (feld(u"WGArt").asInteger()) {
    case 4:
    case 7:
    case 8:
    case 9:
        feld(u"Abschreibungsschluessel").setAsInteger(0);
        break;
    case 0:
        feld(u"Abschrbeginn").setAsInteger(2);
        break;
    case 5:
        feld(u"Abschrbeginn").setAsInteger(1);
        break;
    case 6:
        feld(u"Abschrbeginn").setAsInteger(0);
        break;
    // Rule 3 is also the only one `beginnwahl` offers this kind with method 2.
    case 10:
        feld(u"Abschrbeginn").setAsInteger(3);
        break;
    default:
        break;
    }
}

// After the row is stored: the acquisition goes to the engine with the later events recorded
// anew, then the transaction is committed and the dependent data sets refreshed.
void TB1::anlkNachSpeichern()
{
    try {
        const auto feld = [this](const char16_t *name) -> db::Field & {
            return ANLK.fieldByName(QString::fromUtf16(name));
        };
        Zugang z;
        // `art` of the acquisition takes the start rule; the kind of asset goes into `wgart`
        // further down.
        z.art = feld(u"Abschrbeginn").asInteger();
        z.termin = feld(u"Anschaffungsdatum").asDate();
        z.nutzungsdauer = feld(u"Nutzungsdauer").asInteger();
        z.betrag = feld(u"Gesamtanschaffungspreis").asFloat();
        // The non-deductible input tax counts as part of the cost here only when `VStAkt` is set;
        // `davonNA` receives it in either case.
        z.davonVSt = feld(u"VStAkt").asBoolean() ? feld(u"NAVorsteuer").asFloat() : 0;
        z.verfahren = feld(u"Abschreibungsschluessel").asInteger();
        z.nutzBeginn = feld(u"NutzBeginn").asDate();
        z.vorsteuer = feld(u"Vorsteuer").asFloat();
        z.davonNA = feld(u"NAVorsteuer").asFloat();
        z.wgart = feld(u"WGArt").asInteger();
        z.bauantrag = feld(u"Bauantrag").asDate();
        z.fertig = feld(u"Fertig").asDate();
        z.restwert = feld(u"Restwert").asFloat();
        // Runs inside the transaction opened before the post, so the plan rows and the master row
        // become valid together with the commit below.
        C1->zugangMitFolgen(feld(u"KtoNr").asInteger(), z, 0);
        if (m_speichern) {
            m_speichern->commit();
            m_speichern.reset();
        }
    } catch (...) {
        // Dropping the transaction without a commit gives up the row and the engine's work
        // together; the exception goes on so that the caller learns of the failure.
        m_speichern.reset();
        throw;
    }
    // Only after the commit, so that the details and the window read the finished plan.
    detailsSetzen();
    if (g_fenster)
        g_fenster->anlageGespeichert();
}

void TB1::anlkNeu()
{
    const auto feld = [this](const char16_t *name) -> db::Field & {
        return ANLK.fieldByName(QString::fromUtf16(name));
    };
    const int heute = routines::heute();
    feld(u"Betrieb").setAsInteger(1);
    // The engine supplies the number; the plan, schedule and correction rows are later found
    // through it.
    feld(u"KtoNr").setAsInteger(C1->nextfree(true, 0));
    feld(u"VStAkt").setAsBoolean(false);
    feld(u"WGArt").setAsInteger(1);
    // Acquisition and start of use must begin with the same day: `anlkVorSpeichern` recognises an
    // untouched start of use by this value.
    feld(u"Anschaffungsdatum").setAsDate(heute);
    feld(u"NutzBeginn").setAsDate(heute);
    feld(u"Bilpos").setAsInteger(7);
    for (const char16_t *name : {u"NAVorsteuer", u"Vorsteuer", u"Nettopreis", u"EWert"})
        feld(name).setAsFloat(0);
    feld(u"Nutzungsdauer").setAsInteger(48);
    feld(u"Abschreibungsschluessel").setAsInteger(2);
    feld(u"Abschrbeginn").setAsInteger(1);
    if (g_fenster) {
        // The window is told of the new asset before it recalculates, when the defaults above are
        // already in the row.
        g_fenster->neueAnlage();
        g_fenster->neuBerechnen(255);
    }
}

// Deleting an asset takes its plan, schedule and input-tax corrections with it; its posting
// records, imputed depreciation and bookings stay. One transaction with the row itself.
void TB1::anlkVorLoeschen()
{
    const int kto = ANLK.fieldByName(u"KtoNr"_s).asInteger();
    // Stays open after this method; `afterDelete` commits it once the master row itself is gone.
    // The number is read beforehand, while the row still exists.
    m_speichern.emplace(ANLK.database());
    db::Database &b = ANLK.database();
    b.exec(u"DELETE FROM AnlPlan WHERE KtoNr = ? AND Betrieb = 1"_s, {kto});
    // This table is addressed by the asset number alone, as in the range of `detailsSetzen`; the
    // two other deletions are limited to business 1.
    b.exec(u"DELETE FROM Anlp15a WHERE KtoNr = ?"_s, {kto});
    b.exec(u"DELETE FROM AnlSpieg WHERE KtoNr = ? AND Betrieb = 1"_s, {kto});
}

// A low-value asset (immediate write-off or pool) is checked against the limits of its
// acquisition date (§ 6 (2), (2a) EStG); a refused kind says why and becomes the kind the
// amount allows.
void TB1::wgartGeaendert()
{
    const int art = ANLK.fieldByName(u"WGArt"_s).asInteger();
    // Only kinds 0 and 10 depend on a price limit; the others are accepted without a check.
    if (art != 0 && art != 10)
        return;
    int datum = ANLK.fieldByName(u"Anschaffungsdatum"_s).asDate();
    // Without an acquisition date the limits of the current day apply.
    if (datum == 0)
        datum = routines::heute();
    // Amounts and limits are stored in the register's currency; the law's limits are in euros.
    const double jeEuro = gespeichertJeEuro();
    const double preis = ANLK.fieldByName(u"Gesamtanschaffungspreis"_s).asFloat() / jeEuro;
    // A kind chosen before the price is typed is not refused for a price of nothing.
    if (preis <= 0)
        return;
    const double sofort = C1->getwert(datum, wertart::GwgGrenze) / jeEuro;
    const GwgPruefung ergebnis = gwgPruefen(art, datum, preis, sofort);
    if (ergebnis == GwgPruefung::Zulaessig)
        return;
    // The message names the limits of the acquisition date and appears before the kind is
    // replaced, so the user sees why the choice changed.
    ui::showError(gwgMeldung(ergebnis, gwgGrenzen(datum)));
    ANLK.fieldByName(u"WGArt"_s).setAsInteger(gwgErsatzart(preis, sofort));
    // The replaced kind can have other methods and another useful life, so the window recalculates
    // the asset's parameters.
    if (g_fenster)
        g_fenster->neuBerechnen(255);
}

// A plan row edited by hand: computed depreciation becomes an individual row; an amount of 0 is
// not stored.
void TB1::planVorSpeichern()
{
    db::Field &art = ANLPLAN.fieldByName(u"Art"_s);
    // Changing the kind marks the amount as entered by hand. Codes 20 to 24 become 25; movements
    // keep their kind.
    if (art.asInteger() >= 20 && art.asInteger() <= 24)
        art.setAsInteger(25);
    if (betragfastgleich(ANLPLAN.fieldByName(u"Betrag"_s).asFloat(), 0)) {
        // The edit is cancelled first, then `Abort` stops the post, so the row leaves edit mode
        // without being stored. The comparison has a tolerance, so a tiny remainder from the
        // currency conversion counts as 0 as well.
        ANLPLAN.cancel();
        throw db::Abort();
    }
}

void TB1::planNachSpeichern()
{
    // While the window saves its grid, the recalculation is left out for the single row.
    if (g_fenster && g_fenster->rasterWirdGespeichert())
        return;
    const int kto = ANLPLAN.fieldByName(u"KtoNr"_s).asInteger();
    const int termin = ANLPLAN.fieldByName(u"Termin"_s).asDate();
    // The three engine calls belong together: an exception in one of them leaves the block before
    // the commit, so the plan is not kept with depreciation or corrections of an older state.
    db::Transaction transaction(ANLPLAN.database());
    C1->aktualisierefortschreibung(kto);
    C1->AktualisiereAbschreibungen(kto, termin, termin);
    C1->makep15a(kto);
    transaction.commit();
    // The engine writes past these two data sets, so they are read again, after the commit.
    ANLPLAN.refresh();
    ANLSPIEG.refresh();
}

// A plan row removed: the engine deletes it with its parameter rows and records the later
// events anew; the data set's own delete is then abandoned.
void TB1::planVorLoeschen()
{
    const int kto = ANLPLAN.fieldByName(u"KtoNr"_s).asInteger();
    // Date, kind and `Indexdummy` together identify the row, since one asset can have several rows
    // on the same day.
    C1->loescheereignis(kto, ANLPLAN.fieldByName(u"Termin"_s).asDate(),
                        ANLPLAN.fieldByName(u"Art"_s).asInteger(),
                        ANLPLAN.fieldByName(u"Indexdummy"_s).asInteger());
    // The row has already gone from the table through the engine. The data sets are refreshed
    // before the exception, because nothing after it would run.
    ANLPLAN.refresh();
    ANLPLANQUERY1.close();
    ANLPLANQUERY1.open();
    ANLSPIEG.refresh();
    // Thrown on every successful call: without it the data set would go on to delete its current
    // row, which after the refresh may be a different one.
    throw db::Abort();
}

} // namespace zelto::assets
