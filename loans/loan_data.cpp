/*
 * Connects the loan table `DK` and its six detail tables with the repayment plan and the loan
 * window. Handlers turn stored codes and amounts into text and back and refuse bad dates and
 * rates. Moving to another loan narrows the details to its account number. Posting a loan, or
 * posting or deleting an input row, has `m_n3` plan again from the loan's conditions, after which
 * the three result tables are reread. `DKFieldcheck` brings dependent fields in line with the kind
 * of repayment and tells the window which controls to enable. Without a window, amounts use factor
 * 1 and that check does nothing.
 */
#include "loans/loan_data.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/wait_cursor.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "loans/loan_plan.h"
#include "platform/db/db_error.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::loans {

namespace {

const QString vorAuszahlung = u"Dieses Datum liegt vor der Auszahlung des Darlehens!"_s;
const QString keinDatum = u"Bitte geben Sie ein gültiges Datum ein."_s;
const QString satzBereich = u"Es sind nur Sätze zwischen 0,0 und 99,9 zulässig!"_s;

// The words of the one-letter codes; a word is stored as its first letter.
const QList<std::pair<QChar, QString>> vorauszahlungWoerter = {{u'K', u"Keine"_s},
                                                               {u'M', u"Monatsbeginn"_s},
                                                               {u'V', u"Vierteljahresbeginn"_s},
                                                               {u'H', u"Halbjahresbeginn"_s}};
const QList<std::pair<QChar, QString>> rhythmusWoerter = {{u'M', u"Monatlich"_s},
                                                          {u'V', u"Vierteljährlich"_s},
                                                          {u'H', u"Halbjährlich"_s},
                                                          {u'J', u"Jährlich"_s}};
const QList<std::pair<QChar, QString>> tilgungWoerter = {{u'A', u"Annuität"_s},
                                                         {u'G', u"Gleiche Raten"_s},
                                                         {u'U', u"Unregelmäßig"_s},
                                                         {u'E', u"Eine Summe"_s},
                                                         {u'K', u"Keine"_s}};

void codefeld(db::Field &feld, const QList<std::pair<QChar, QString>> &woerter)
{
    // An empty code, or one the list lacks, shows as empty text. That is how a repayment rhythm of
    // "K", set by `DKFieldcheck` for kinds without a rhythm, appears: `rhythmusWoerter` has no
    // such entry.
    feld.onGetText = [woerter](db::Field &f, QString &text, bool) {
        const QString code = f.asString();
        text.clear();
        for (const auto &[c, wort] : woerter)
            if (!code.isEmpty() && code.front() == c)
                text = wort;
    };
    feld.onSetText = [](db::Field &f, const QString &text) { f.setAsString(text.left(1)); };
}

// Blank input counts as 0. Text that is no number raises a DbError with the caller's message, so
// nothing is written to the field.
double zahl(const QString &text, const QString &meldung)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> z = routines::zahlaustext(text);
    if (!z)
        throw db::DbError(meldung);
    return *z;
}

// A number shown as an amount text, also while it is edited.
void zahlfeld(db::Field &feld)
{
    feld.onGetText = [](db::Field &f, QString &text, bool) {
        text = f.isNull() ? QString() : routines::betragtext(f.asFloat());
    };
    feld.onSetText = [](db::Field &f, const QString &text) {
        f.setAsFloat(zahl(text, u"„"_s + text + u"“ ist keine gültige Zahl."_s));
    };
}

} // namespace

Steuerung steuerungFuer(int art)
{
    // The cases change only what differs from the defaults of `Steuerung`. An index without a
    // case, such as the -1 of `tilgungsart` for an unknown code, keeps those defaults and gets the
    // general caption.
    Steuerung s;
    switch (art) {
    case 0: // "A": the interest dates are the repayment dates
        s.vorauszahlungText = u"Vorauszahlungen auf die Annuitätenraten"_s;
        s.zinstermine = false;
        s.laufzeit = true;
        break;
    case 2:
    case 4:
        s.vorauszahlungText = u"Vorauszahlungen auf die Zinsen"_s;
        s.tilgungsrhythmus = s.tilgungsbeginn = s.ersteRate = s.regelRate = false;
        break;
    case 3:
        s.vorauszahlungText = u"Vorauszahlungen auf die Zinsen"_s;
        s.tilgungsrhythmus = s.regelRate = false;
        break;
    default:
        s.vorauszahlungText = u"Vorauszahlungen auf Zins und Tilgung"_s;
        break;
    }
    return s;
}

TD_N2::TD_N2(datamodule::TD_C1 &c1, TD_N3 &n3)
    : DK(c1.books(), u"DK"_s), DKAusz(c1.books(), u"DKAUSZ"_s), DKZinsen(c1.books(), u"DKZINSEN"_s),
      DKTilg(c1.books(), u"DKTILG"_s), DKZiTi(c1.books(), u"DKZiTi"_s),
      DKZahl(c1.books(), u"DKZAHL"_s), DKBelast(c1.books(), u"DKBelast"_s), m_c1(c1), m_n3(n3)
{
    // The calculated field and the handlers come before the opening, because the `afterOpen`
    // handlers are what equip the fields.
    DK.addCalculatedField(u"Bez"_s, db::FieldType::String, 60);
    wireDK();
    wireDetails();
    // `DK` opens last. `detailsFolgen` passes over closed tables and does not return to them for
    // the same loan, so the details have to be open before `DK` first reports a row.
    for (db::Table *t : {&DKAusz, &DKZinsen, &DKTilg, &DKZiTi, &DKZahl, &DKBelast, &DK}) {
        t->disableControls();
        // A table that does not exist stays closed; the methods below therefore ask `active()`
        // before they use one.
        if (t->exists())
            t->open();
        t->enableControls();
    }
}

TD_N2::~TD_N2()
{
    // Cleared first, so that an event raised while the tables close no longer reaches the window.
    m_fenster = nullptr;
    for (db::Table *t : {&DK, &DKAusz, &DKZinsen, &DKTilg, &DKZiTi, &DKZahl, &DKBelast}) {
        t->disableControls();
        // Without its scroll handler, closing `DK` cannot set new ranges on the details. An
        // unfinished edit is cancelled, not posted.
        t->afterScroll = nullptr;
        if (t->active() && t->state() != db::DataSetState::Browse)
            t->cancel();
        t->close();
        t->enableControls();
    }
}

double TD_N2::faktor() const
{
    const double f = m_fenster ? m_fenster->waehrungsfaktor() : 1;
    // A factor that is zero, negative or not a number becomes 1, which keeps the division in
    // `betragsfeld` valid.
    return f > 0 ? f : 1;
}

// Stored × factor: shown as the absolute amount text (empty for 0), edited as a plain German
// number; an entry divided by the factor and rounded to the currency's decimals.
void TD_N2::betragsfeld(db::Field &feld)
{
    // The factor is asked for at each call, not kept, so a new one takes effect with the next
    // drawing. With factor 2, a stored 50 shows as 100, and an entered 100 is stored as 50.
    feld.onGetText = [this](db::Field &f, QString &text, bool anzeige) {
        const double wert = f.asFloat() * faktor();
        text = anzeige ? routines::absbetragtext(wert)
                       : routines::zahltrenner(u","_s, routines::currencyDecimals, wert);
    };
    feld.onSetText = [this](db::Field &f, const QString &text) {
        const double wert = zahl(text, u"„"_s + text + u"“ ist kein gültiger Betrag."_s) / faktor();
        f.setAsFloat(routines::rundebetrag(routines::currencyDecimals, wert, faktor()));
    };
}

void TD_N2::pruefeGegenAuszahlung(int datum)
{
    // A result of 0 or less means there is no date to compare with, and the check passes. The day
    // of the first disbursement itself is allowed.
    const int erste = m_n3.GetErsteAusz(DK.fieldByName(u"Ktonr"_s).asInteger());
    if (erste > 0 && datum < erste)
        throw db::DbError(vorAuszahlung);
}

void TD_N2::wireDK()
{
    DK.onCalcFields = [this](db::DataSet &ds) {
        ds.fieldByName(u"Bez"_s).setAsString(
            m_c1.getbezeichnung(ds.fieldByName(u"Ktonr"_s).asInteger(), 4));
    };
    // `zeigeKonto` adds a loan with nothing but its account number, so the row, and the plan
    // `beforePost` makes of it, rests on these defaults.
    DK.onNewRecord = [](db::DataSet &ds) {
        const int heute = routines::heute();
        const auto set = [&](const QString &name, const QVariant &wert) {
            ds.fieldByName(name).setValue(wert);
        };
        set(u"Summe"_s, 0.0);
        set(u"Disagio"_s, 0.0);
        set(u"Zinsen30"_s, true);
        set(u"Vorauszahlungen"_s, u"K"_s);
        set(u"Zinsen_ab"_s, heute);
        set(u"Zinstermine"_s, u"V"_s);
        set(u"Tilgung"_s, u"G"_s);
        set(u"Tilgungstermine"_s, u"V"_s);
        set(u"Betrag1Tilgung"_s, 0.0);
        set(u"Tilgung_ab"_s, heute);
        set(u"BetragTilgung"_s, 0.0);
    };
    // Plans from the values being posted, before they are stored: an exception from the planning
    // leaves the row unposted. The result tables are reread only in `afterPost`.
    DK.beforePost = [this](db::DataSet &ds) {
        const datamodule::WaitCursor warten;
        m_n3.planen(Konditionen::aus(ds));
    };
    DK.afterPost = [this](db::DataSet &) { ergebnisseLesen(); };
    DK.afterScroll = [this](db::DataSet &) { detailsFolgen(); };
    DK.afterOpen = [this](db::DataSet &ds) {
        for (const QString &name : {u"Summe"_s, u"Betrag1Tilgung"_s, u"BetragTilgung"_s})
            betragsfeld(ds.fieldByName(name));
        // The sum is proposed as the first rate only while that is 0. Entering 20000 sets both;
        // changing the sum to 30000 later leaves the first rate at 20000.
        ds.fieldByName(u"Summe"_s).onChange = [](db::Field &f) {
            db::Field &erste = f.dataSet().fieldByName(u"Betrag1Tilgung"_s);
            if (erste.asFloat() == 0)
                erste.setAsFloat(f.asFloat());
        };
        zahlfeld(ds.fieldByName(u"Disagio"_s));
        codefeld(ds.fieldByName(u"Vorauszahlungen"_s), vorauszahlungWoerter);
        codefeld(ds.fieldByName(u"Zinstermine"_s), rhythmusWoerter);
        codefeld(ds.fieldByName(u"Tilgungstermine"_s), rhythmusWoerter);
        codefeld(ds.fieldByName(u"Tilgung"_s), tilgungWoerter);
        // 99 makes the check look up the kind that the field now holds.
        ds.fieldByName(u"Tilgung"_s).onChange = [this](db::Field &) { DKFieldcheck(99); };
        for (const QString &name : {u"Zinsen_ab"_s, u"Tilgung_ab"_s})
            ds.fieldByName(name).onValidate = [this](db::Field &f) {
                if (f.asDate() <= 0)
                    throw db::DbError(keinDatum);
                pruefeGegenAuszahlung(f.asDate());
            };
    };
}

void TD_N2::wireDetails()
{
    const auto detail = [this](db::Table &t, bool eingabe) {
        t.onNewRecord = [this](db::DataSet &ds) {
            // New rows take the account `detailsFolgen` noted last, so they belong to the loan on
            // show.
            ds.fieldByName(u"Ktonr"_s).setAsInteger(m_konto);
        };
        if (!eingabe)
            return;
        // Only the input tables plan again. The result tables get no such handler, since they are
        // what is reread after planning. A deletion counts like a change, because it alters the
        // loan's course too.
        t.afterPost = [this](db::DataSet &) { neuPlanen(); };
        t.afterDelete = [this](db::DataSet &) { neuPlanen(); };
    };
    detail(DKAusz, true);
    detail(DKZinsen, true);
    detail(DKTilg, true);
    detail(DKZiTi, false);
    detail(DKZahl, false);
    detail(DKBelast, false);

    // An input row needs its date; a rate or special repayment does not precede the loan.
    DKAusz.beforePost = [](db::DataSet &ds) {
        // Unlike a rate or a repayment, a disbursement is not held against the first one: it may
        // itself become the earliest.
        if (ds.fieldByName(u"Termin"_s).asDate() <= 0)
            throw db::DbError(keinDatum);
    };
    const auto abAuszahlung = [this](db::DataSet &ds) {
        const int termin = ds.fieldByName(u"Termin"_s).asDate();
        if (termin <= 0)
            throw db::DbError(keinDatum);
        pruefeGegenAuszahlung(termin);
    };
    DKZinsen.beforePost = abAuszahlung;
    DKTilg.beforePost = abAuszahlung;

    DKAusz.afterOpen = [this](db::DataSet &ds) { betragsfeld(ds.fieldByName(u"Betrag"_s)); };
    DKTilg.afterOpen = [this](db::DataSet &ds) { betragsfeld(ds.fieldByName(u"Betrag"_s)); };
    DKZinsen.afterOpen = [](db::DataSet &ds) {
        db::Field &satz = ds.fieldByName(u"Satz"_s);
        zahlfeld(satz);
        satz.onValidate = [](db::Field &f) {
            if (f.asFloat() < 0 || f.asFloat() > 99.9)
                throw db::DbError(satzBereich);
        };
    };
    DKZiTi.afterOpen = [this](db::DataSet &ds) {
        for (const QString &name : {u"Auszahlung"_s, u"Tilgung"_s, u"Zinsen"_s, u"Restsumme"_s})
            betragsfeld(ds.fieldByName(name));
    };
    DKZahl.afterOpen = [this](db::DataSet &ds) {
        betragsfeld(ds.fieldByName(u"Zahlung"_s));
        betragsfeld(ds.fieldByName(u"Zinsen"_s));
    };
    DKBelast.afterOpen = [this](db::DataSet &ds) {
        for (const QString &name :
             {u"Auszahlung"_s, u"Tilgung"_s, u"Zinsen"_s, u"GTilg"_s, u"GZins"_s, u"Rest"_s})
            betragsfeld(ds.fieldByName(name));
        ds.fieldByName(u"Jahr"_s).onGetText = [](db::Field &f, QString &text, bool) {
            // A value above 9999 stands for a year that spans two calendar years, stored with
            // 10000 added: 12024 shows as 2024/2025, while 2024 shows as it is.
            const int jahr = f.asInteger();
            text = jahr > 9999
                       ? QString::number(jahr - 10000) + u'/' + QString::number(jahr - 10000 + 1)
                       : QString::number(jahr);
        };
    };
}

// The detail data sets show the rows of the current loan.
void TD_N2::detailsFolgen()
{
    // 0 stands for no loan, when `DK` is closed or empty.
    const int konto = DK.active() && !DK.isEmpty() ? DK.fieldByName(u"Ktonr"_s).asInteger() : 0;
    // Leaving early for the same loan keeps the position and any unfinished edit in the details
    // when `DK` merely reports its row again.
    if (konto == m_konto)
        return;
    m_konto = konto;
    for (db::Table *t : {&DKAusz, &DKZinsen, &DKTilg, &DKZiTi, &DKZahl, &DKBelast}) {
        if (!t->active())
            continue;
        // An edit begun for the previous loan is dropped before the range moves away from its row.
        if (t->state() != db::DataSetState::Browse)
            t->cancel();
        t->setRange({konto}, {konto});
        t->first();
    }
}

void TD_N2::neuPlanen()
{
    if (!DK.active() || DK.isEmpty())
        return;
    {
        const datamodule::WaitCursor warten;
        // Takes the conditions from the current `DK` row without posting it; the block ends the
        // wait cursor before the results are reread.
        m_n3.planen(Konditionen::aus(DK));
    }
    ergebnisseLesen();
}

void TD_N2::ergebnisseLesen()
{
    for (db::Table *t : {&DKZiTi, &DKZahl, &DKBelast})
        if (t->active())
            t->refresh();
}

void TD_N2::refreshall()
{
    for (db::Table *t : {&DK, &DKAusz, &DKZinsen, &DKTilg, &DKZiTi, &DKZahl, &DKBelast}) {
        if (!t->active())
            continue;
        // Rows are reread; the grids draw every amount anew.
        t->disableControls();
        t->refresh();
        t->enableControls();
    }
}

int TD_N2::tilgungsart() const
{
    if (!DK.active())
        return -1;
    const QString code = DK.fieldByName(u"Tilgung"_s).asString();
    // A code that `tilgungsarten` lacks gives -1 as well, the same as a closed table or an empty
    // field.
    return code.isEmpty() ? -1 : int(tilgungsarten.indexOf(code.front()));
}

bool TD_N2::zeigeKonto(int konto)
{
    if (!DK.active())
        return false;
    if (DK.findKey({konto}))
        return true;
    // A missing loan is created on the spot. Posting it runs the planning through `beforePost`,
    // and the second search places the cursor on the new row or returns false.
    DK.append();
    DK.fieldByName(u"Ktonr"_s).setAsInteger(konto);
    DK.post();
    return DK.findKey({konto});
}

// Steps:
//   1. a kind with rates gets a repayment rhythm;
//   2. "A": the first rate not before the first disbursement, the interest rhythm and first
//      interest date those of the repayments;
//   3. "U", "K": no repayment dates, no rates;
//   4. "G": nothing changes;
//   5. "E": the one sum is the loan amount, on the repayment start.
// The window learns which controls take input.
void TD_N2::DKFieldcheck(int index)
{
    if (!m_fenster || !DK.active() || DK.isEmpty())
        return;
    if (index == 99)
        index = tilgungsart();
    // An index outside the list becomes "?", which matches no step; the window is still told, with
    // the default controls.
    const QChar art = index >= 0 && index < tilgungsarten.size() ? tilgungsarten[index] : u'?';
    const auto feld = [this](const QString &name) -> db::Field & { return DK.fieldByName(name); };
    const auto setze = [&](const QString &name, const QVariant &wert) {
        // Opens the row for editing only if it is not already being edited or inserted. The
        // changes stay unposted until the row is posted.
        if (DK.state() == db::DataSetState::Browse)
            DK.edit();
        feld(name).setValue(wert);
    };
    // Step 1:
    if (feld(u"Tilgungstermine"_s).asString() == u"K"_s && (art == u'A' || art == u'G'))
        setze(u"Tilgungstermine"_s, u"V"_s);
    switch (art.unicode()) {
    case u'A': { // Step 2:
        const int erste = m_n3.GetErsteAusz(feld(u"Ktonr"_s).asInteger());
        if (feld(u"Tilgung_ab"_s).asDate() < erste)
            setze(u"Tilgung_ab"_s, routines::monatsende(erste));
        const QString tilgungstermine = feld(u"Tilgungstermine"_s).asString();
        // The interest rhythm is set through the window, by its position in `rhythmen`, with -1
        // when the repayment rhythm is empty.
        if (feld(u"Zinstermine"_s).asString() != tilgungstermine)
            m_fenster->zinstermineAngleichen(
                0, tilgungstermine.isEmpty() ? -1 : int(rhythmen.indexOf(tilgungstermine[0])));
        // Has to follow the correction of Tilgung_ab above, so that both dates agree. The
        // comparison spares a matching row from being put into edit mode.
        if (feld(u"Zinsen_ab"_s).asDate() != feld(u"Tilgung_ab"_s).asDate())
            setze(u"Zinsen_ab"_s, feld(u"Tilgung_ab"_s).asDate());
        break;
    }
    case u'U':
    case u'K': // Step 3:
        setze(u"Tilgungstermine"_s, u"K"_s);
        // Validation refuses an empty date, so "no repayment" is a start 40000 days ahead, some
        // 109 years.
        setze(u"Tilgung_ab"_s, routines::heute() + 40000);
        setze(u"Betrag1Tilgung"_s, 0.0);
        setze(u"BetragTilgung"_s, 0.0);
        break;
    case u'E': // Step 5:
        setze(u"Tilgungstermine"_s, u"K"_s);
        setze(u"Betrag1Tilgung"_s, feld(u"Summe"_s).asFloat());
        setze(u"BetragTilgung"_s, 0.0);
        break;
    default:
        break;
    }
    // Comes after the steps, so the controls are set when the fields already hold their final
    // values.
    m_fenster->steuern(steuerungFuer(index));
}

} // namespace zelto::loans
