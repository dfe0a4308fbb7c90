/*
 * Attaches handlers to the fields of open data sets, so that stored codes, offsets and base
 * amounts appear as words, plain numbers and converted amounts, and typed text is turned back into
 * the stored form. Each wire function is run on a data set that already has its fields; the
 * handlers then work whenever a field is shown or edited. Display handlers leave the stored value
 * alone. Many handlers hold a reference to the currency module or to another field, which must
 * therefore outlive them.
 */
#include "core/datamodule/view_texts.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/vat_type.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "platform/db/dataset.h"
#include "platform/db/day_number.h"

#include <cmath>
#include <optional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// How a settings view maps the number a user sees to the stored Art: stored = basis + number. The
// cap keeps neighbouring ranges apart: groups reach 900 + 199 = 1099, just below the classes,
// which start at 1100.
struct Bereich {
    int basis;
    int hoechstens; // -1: no cap
    bool streng;    // a text that is no whole number is refused, not taken as 0
};

Bereich bereichVon(SettingsView kind)
{
    switch (kind) {
    case SettingsView::KS:
        return {200, -1, false};
    case SettingsView::KA:
        return {500, -1, false};
    case SettingsView::KtoGr:
        return {900, 199, true};
    case SettingsView::KtoKl:
        return {1100, 19, true};
    // TM has no offset. `wireSettingsViewTexts` treats it separately before asking for a range, so
    // the neutral range below just completes the function.
    case SettingsView::TM:
        break;
    }
    return {0, -1, false};
}

// The position in the array is the group number stored in the data, for example 11 for "Vorräte".
// Inserting or moving an entry would rename every group after it; new names belong at the end.
const char16_t *const standardgruppen[] = {
    u"---",
    u"Immaterielle Vermögensgegenstände",
    u"Anzahlungen auf immaterielle Vermögensgegenstände",
    u"Grundstücke und Bauten",
    u"Technische Anlagen und Maschinen",
    u"Weitere Sachanlagen",
    u"Anzahlungen auf Sachanlagen",
    u"Sachanlagen im Bau",
    u"Anteile an verbundenen Unternehmen und Ausleihungen an verbundene Unternehmen",
    u"Beteiligungen und Ausleihungen an Unternehmen mit Beteiligungsverhältnis",
    u"Wertpapiere des Anlagevermögens und sonstige Ausleihungen",
    u"Vorräte",
    u"Anzahlungen auf Vorräte",
    u"Forderungen aus Lieferung und Leistung",
    u"Forderungen gegen verbundene Unternehmen",
    u"Forderungen gegen Unternehmen mit Beteiligungsverhältnis",
    u"Sonstige Forderungen und Vermögensgegenstände",
    u"Anteile an verbundenen Unternehmen",
    u"Eigene Anteile",
    u"Sonstige Wertpapiere",
    u"Barvermögen",
    u"Aktive Rechnungsabgrenzung",
    u"Kapital Vollhafter/ Gezeichnetes Kapital",
    u"Kapital Teilhafter",
    u"Privat Vollhafter",
    u"Privat Teilhafter",
    u"Rücklagen",
    u"Vorträge",
    u"Ergebnis",
    u"Sonderposten mit Rücklagenanteil",
    u"Pensionsrückstellungen",
    u"Steuerrückstellungen",
    u"Sonstige Rückstellungen",
    u"Anleihen",
    u"Bankschulden",
    u"Erhaltene Anzahlungen",
    u"Verbindlichkeiten aus Lieferung und Leistung",
    u"Wechselverbindlichkeiten",
    u"Verbindlichkeiten gegen verbundene Unternehmen",
    u"Verbindlichkeiten gegen Unternehmen mit Beteiligungsverhältnis",
    u"Sonstige Verbindlichkeiten",
    u"Passive Rechnungsabgrenzung",
    u"Umsatzerlöse",
    u"Bestandsveränderungen Erzeugnisse",
    u"Andere aktivierte Eigenleistungen",
    u"Sonstige Erträge",
    u"Materialaufwand",
    u"Personalaufwand",
    u"Abschreibungen",
    u"Sonstige Aufwendungen",
    u"Finanzerträge",
    u"Verbunderträge",
    u"Zinserträge",
    u"Finanzaufwand",
    u"Verbundaufwand",
    u"Zinsaufwand",
    u"a.o. Erträge",
    u"a.o. Aufwand",
    u"EuE Steuern",
    u"sonstige Steuern",
    u"Einstellungen in - und Entnahmen aus Rücklagen",
    u"Erträge aus dem ideellen Bereich",
    u"Aufwendungen aus dem ideellen Bereich",
    u"Erträge aus der Vermögensverwaltung",
    u"Aufwendungen aus der Vermögensverwaltung",
    u"Erträge aus dem Zweckbetrieb",
    u"Aufwendungen des Zweckbetriebs",
    u"Betriebseinnahmen",
    u"Umsatzsteuereinnahmen",
    u"Vorsteuererstattung",
    u"Betriebsausgaben",
    u"Gezahlte Vorsteuer",
    u"Abgeführte Umsatzsteuer",
};

// A field showing a word per code; other codes show nothing.
void worte(db::Field &feld, std::initializer_list<std::pair<int, const char16_t *>> liste)
{
    // The array behind an initializer_list ends with the call, while the handler lives on in the
    // field. The pairs are therefore copied into a vector that the handler owns.
    const std::vector<std::pair<int, const char16_t *>> codes(liste);
    feld.onGetText = [codes](db::Field &f, QString &text, bool) {
        // Cleared first, so that a code without an entry leaves the text empty.
        text.clear();
        for (const auto &[code, wort] : codes)
            if (f.asInteger() == code)
                text = QString::fromUtf16(wort);
    };
}

} // namespace

// Shows Art without the offset of its view and adds the offset again on input. A cost centre
// stored as 207 reads 7, and typing 7 stores 207.
void wireSettingsViewTexts(db::DataSet &view, SettingsView kind)
{
    db::Field &art = view.fieldByName(u"Art"_s);
    if (kind == SettingsView::TM) {
        // The letters below have no way back to a number, so the field is closed to editing.
        art.readOnly = true;
        art.onGetText = [](db::Field &f, QString &text, bool) {
            const int wert = f.asInteger();
            // Two runs of numbers map to two runs of characters: 800 - 735 = 65 gives "A", and 850
            // - 753 = 97 gives "a".
            text = QString(QChar(wert < 850 ? wert - 735 : wert - 753));
        };
    } else {
        const Bereich b = bereichVon(kind);
        art.onGetText = [b](db::Field &f, QString &text, bool) {
            const int nummer = f.asInteger() - b.basis;
            // A row below the base does not belong to the view's range and shows nothing instead
            // of a negative number.
            text = nummer < 0 ? QString() : QString::number(nummer);
        };
        art.onSetText = [b](db::Field &f, const QString &text) {
            bool ok = false;
            // toInt accepts whole numbers alone, so "12a" and an empty text both count as
            // unreadable.
            int nummer = text.trimmed().toInt(&ok);
            if (!ok) {
                // Throwing before setAsInteger leaves the field as it was. The lenient views go on
                // with 0 and store the base itself.
                if (b.streng)
                    throw db::DbError(u"„%1“ ist keine gültige Nummer."_s.arg(text.trimmed()));
                nummer = 0;
            }
            // A negative number would leave the view's range.
            if (nummer < 0)
                throw db::DbError(u"Die Nummer darf nicht negativ sein."_s);
            // A number that is too high is lowered without a message: 250 as a group becomes 199
            // and is stored as 1099.
            if (b.hoechstens >= 0 && nummer > b.hoechstens)
                nummer = b.hoechstens;
            f.setAsInteger(b.basis + nummer);
        };
    }
}

// Keeps EU rates and partner records, which share setting numbers with the view's own rows, out of
// sight. By the rule in vat_type.h, a dated row 220 without a description is a rate and
// disappears, while a row 220 described as "Kostenstelle" is no rate. The view must supply Art, ab
// and descr.
void hideSharedNumberRows(db::DataSet &view)
{
    view.onFilterRecord = [](db::DataSet &ds, bool &accept) {
        const int art = ds.fieldByName(u"Art"_s).asInteger();
        const QString descr = ds.fieldByName(u"descr"_s).asString();
        accept = !isEuRateRow(art, ds.fieldByName(u"ab"_s).asFloat(), descr) &&
                 !isPartnerRecordRow(art, descr);
    };
    view.setFiltered(true);
}

// WertA is edited in one of two forms: as the reciprocal of the stored value for the system
// currency, otherwise relative to the current factor of c1.
void wireCurrencyTexts(db::DataSet &view, TD_C1 &c1, bool systemCurrency)
{
    db::Field &wert = view.fieldByName(u"WertA"_s);
    if (systemCurrency) {
        wert.onGetText = [](db::Field &f, QString &text, bool) {
            // A stored 0.5 shows as 2. Zero, and values so small that the reciprocal overflows to
            // infinity, show as empty.
            const double w = f.asFloat();
            text = w != 0 && std::isfinite(1 / w) ? routines::zahlkomma(1 / w) : QString();
        };
        wert.onSetText = [](db::Field &f, const QString &text) {
            const std::optional<double> zahl = routines::zahlaustext(text);
            // The reciprocal again: typing 4 stores 0.25. Unreadable text and 0, which has no
            // reciprocal, store 1.
            f.setAsFloat(zahl && *zahl != 0 ? 1 / *zahl : 1);
        };
        return;
    }
    // The factor is fetched on each call, so the text follows a change of currency without new
    // wiring. With a factor of 2, a stored 3 shows as 1.5, and typing 1.5 stores 3 again.
    wert.onGetText = [&c1](db::Field &f, QString &text, bool) {
        text = routines::zahlkomma(f.asFloat() / c1.wf());
    };
    wert.onSetText = [&c1](db::Field &f, const QString &text) {
        const std::optional<double> zahl = routines::zahlaustext(text);
        // Here unreadable text is refused, and the field keeps its value.
        if (!zahl)
            throw db::DbError(u"„%1“ ist kein gültiger Kurs."_s.arg(text.trimmed()));
        f.setAsFloat(c1.wf() * *zahl);
    };
}

QString standardgruppenname(int group)
{
    // Both ends are checked because the number comes from stored data. The cast makes the
    // comparison signed, like group itself.
    return group >= 0 && group < int(std::size(standardgruppen))
               ? QString::fromUtf16(standardgruppen[group])
               : QString();
}

void wireBilTexts(db::DataSet &bil)
{
    bil.fieldByName(u"Standard"_s).onGetText = [](db::Field &f, QString &text, bool) {
        text = standardgruppenname(f.asInteger());
    };
    // Both texts are converted for showing alone; the stored characters stay as they are.
    for (const QString &name : {u"Kurz"_s, u"Text"_s}) {
        bil.fieldByName(name).onGetText = [](db::Field &f, QString &text, bool) {
            text = rautezuparagraph(f.asString());
        };
    }
}

// The two columns number their words independently, so 1 is "Bilanz" in one and "Protokoll" in the
// other.
void wireFaTexteTexts(db::DataSet &faTexte)
{
    worte(faTexte.fieldByName(u"Art"_s),
          {{1, u"Bilanz"}, {2, u"EÜR"}, {3, u"UStVA"}, {4, u"UStE"}, {5, u"ZM"}});
    worte(faTexte.fieldByName(u"Belegart"_s),
          {{1, u"Protokoll"}, {2, u"Elster Pdf Bestätigung"}, {3, u"ZELTO Visualisierung"}});
}

void wireDtaTexts(db::DataSet &dta, TD_C1 &c1)
{
    db::Field &betrag = dta.fieldByName(u"Betrag"_s);
    betrag.onGetText = [&c1](db::Field &f, QString &text, bool anzeige) {
        QString waehrung;
        // The call also fills in waehrung, so the factor and the currency name belong to the same
        // moment.
        const double faktor = c1.wf(routines::jetzt(), waehrung);
        // The display text carries the currency name. The editing text is the bare number, which
        // the handler below can read back.
        text = anzeige ? routines::betragtext(f.asFloat() * faktor) + u' ' + waehrung
                       : routines::zahlkomma(f.asFloat() * faktor);
    };
    betrag.onSetText = [&c1](db::Field &f, const QString &text) {
        const double faktor = c1.wf(routines::jetzt());
        // Input is divided by the factor before rounding, so the stored base amount is what gets
        // rounded: with a factor of 2, typing 10 stores 5. Unreadable text counts as 0.
        f.setAsFloat(routines::rundebetrag(routines::currencyDecimals,
                                           routines::zahlaustext(text).value_or(0) / faktor, 1));
    };
    dta.fieldByName(u"MRef"_s).onGetText = [](db::Field &f, QString &text, bool anzeige) {
        // The display leaves out the first stored character, and the editing text is empty.
        text = anzeige ? f.asString().mid(1) : QString();
    };
}

// The current stage of a dunning row is the highest one with an amount: court order, second
// letter, first letter, reminder.
void wireMahnTexts(db::DataSet &mahn, TD_C1 &c1)
{
    // The text depends on two columns, so Kunde is read from the same row through the field's own
    // data set.
    mahn.fieldByName(u"Re"_s).onGetText = [&c1](db::Field &f, QString &text, bool) {
        text = c1.getklartext(f.dataSet().fieldByName(u"Kunde"_s).asInteger(), f.asInteger());
    };
    // Mahnart may be absent from the data set. Its codes must agree with the stage numbers
    // assigned in `onCalcFields` below.
    if (db::Field *art = mahn.findField(u"Mahnart"_s))
        worte(*art, {{1, u"E"}, {2, u"1M"}, {3, u"2M"}, {4, u"MB"}});
    mahn.onCalcFields = [&c1](db::DataSet &ds) {
        // Data sets carry different subsets of the calculated fields; one that is absent is
        // skipped.
        const auto setze = [&](const QString &name, const QVariant &wert) {
            if (db::Field *f = ds.findField(name))
                f->setValue(wert);
        };
        setze(u"Kundenname"_s, c1.getbezeichnung(ds.fieldByName(u"Kunde"_s).asInteger(), 0));
        // Read once, so that the day count and the substitute date below refer to the same day.
        const int heute = routines::heute();
        setze(u"Tage"_s, heute - ds.fieldByName(u"Verzug"_s).asDate());
        // The order matters, because the loop stops at the first stage with an amount. With Ebetr
        // 50 and 1Mbetr 55, the row gets amount 55 and Mahnart 2, shown as "1M".
        const struct {
            const char16_t *betrag;
            const char16_t *datum;
            int art;
        } stufen[] = {{u"MBbetr", u"MBdat", 4},
                      {u"2Mbetr", u"2Mdat", 3},
                      {u"1Mbetr", u"1Mdat", 2},
                      {u"Ebetr", u"Edat", 1}};
        for (const auto &stufe : stufen) {
            const double betrag = ds.fieldByName(QString::fromUtf16(stufe.betrag)).asFloat();
            if (betrag <= 0)
                continue;
            const int datum = ds.fieldByName(QString::fromUtf16(stufe.datum)).asDate();
            setze(u"Mahnbetrag"_s, betrag);
            setze(u"Mahnart"_s, stufe.art);
            // A stage that has an amount but no date yet is given today's date.
            setze(u"mahndatum"_s, datum > 0 ? datum : heute);
            return;
        }
    };
}

// faktor is a function and not a number: the handler keeps its own copy and calls it for each
// text, so the amounts follow the factor in force at that moment.
void wireOplisteTexts(db::DataSet &opliste, std::function<double()> faktor)
{
    opliste.fieldByName(u"offen"_s).onGetText = [faktor](db::Field &f, QString &text, bool) {
        text = routines::saldotext(f.asFloat() * faktor());
    };
    opliste.fieldByName(u"verzug"_s).onGetText = [](db::Field &f, QString &text, bool) {
        // The limit is worked out once, on first use. Days before 1 January 1980 are shown as
        // "täglich" instead of as a date.
        static const int stichtag = routines::sicheresdatum(1980, 1, 1);
        text = f.asDate() < stichtag ? u"täglich"_s : routines::datumtext(f.asDate());
    };
}

// Prepares the account list in the same way, with balances converted on each display. An account
// whose last posting has no day number above 0 reads "nicht benutzt".
void wireAccountPickerTexts(db::DataSet &kliste, std::function<double()> faktor)
{
    kliste.fieldByName(u"Saldo"_s).onGetText = [faktor](db::Field &f, QString &text, bool) {
        text = routines::saldotext(f.asFloat() * faktor());
    };
    kliste.fieldByName(u"Letztebuchung"_s).onGetText = [](db::Field &f, QString &text, bool) {
        text = f.asDate() > 0 ? routines::datumtext(f.asDate()) : u"nicht benutzt"_s;
    };
}

QString umsatzsteuerautomatik(int ust, int position)
{
    switch (ust) {
    case 1:
        // The position matters for code 1 alone: 300000 and above reads "Vorsteuer", 299999 still
        // "Zugelassen".
        return position > 299999 ? u"Vorsteuer"_s : u"Zugelassen"_s;
    case 2:
        return u"Umsatzsteuer"_s;
    default:
        return u"Nicht zugelassen"_s;
    }
}

void wireStandardChartTexts(db::DataSet &query2, bool ea)
{
    // The ust text needs the position from the same row, and ea decides which column holds it. The
    // handler keeps a reference to that field, so it must be wired again if the query's fields are
    // recreated.
    db::Field &position = query2.fieldByName(ea ? u"ea"_s : u"bp"_s);
    query2.fieldByName(u"ust"_s).onGetText = [&position](db::Field &f, QString &text, bool) {
        text = umsatzsteuerautomatik(f.asInteger(), position.asInteger());
    };
}

} // namespace zelto::datamodule
