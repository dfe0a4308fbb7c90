// The dunning settings of the client: grace period, interval, fees, interest rate, the letter
// style of the dunning window and the three letter texts, each in the first row of its number.
//
// Number 11 is shared: the DATEV export keeps its folder in the text fields of the same row, so
// the fee setter writes `werta` alone (and a description only into a row it creates).

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/settings_rows.h"
#include "platform/ui/message_box.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int karenzNummer = 9;
constexpr int abstandNummer = 10;
constexpr int formularNummer = 14;
constexpr int ersterTextNummer = 31;
const QString leererText = u"(LEER)"_s;

int ersteZeileGanzzahl(TD_C1 &c1, int art, int vorgabe)
{
    const std::optional<StoredSetting> row = firstSettingRow(c1.books(), art);
    return row ? storedInteger(row->texta).value_or(vorgabe) : vorgabe;
}

void ganzzahlSpeichern(TD_C1 &c1, int art, int wert, const QString &beschreibung)
{
    upsertFirstRow(c1.EMD, art, [&](db::Table &table, bool) {
        table.fieldByName(u"texta"_s).setValue(QString::number(wert));
        table.fieldByName(u"descr"_s).setValue(beschreibung);
    });
}

QString stufenname(int art)
{
    switch (art) {
    case 1:
        return u"Erinnerung"_s;
    case 2:
        return u"1.Mahnung"_s;
    default:
        return u"2.Mahnung"_s;
    }
}

} // namespace

int TD_C1::getmahnkarenz()
{
    return ersteZeileGanzzahl(*this, karenzNummer, 21);
}

void TD_C1::setmahnkarenz(int wert)
{
    ganzzahlSpeichern(*this, karenzNummer, wert, u"Zeit bis zur Mahnung"_s);
}

int TD_C1::getmahnabstand()
{
    return ersteZeileGanzzahl(*this, abstandNummer, 21);
}

void TD_C1::setmahnabstand(int wert)
{
    ganzzahlSpeichern(*this, abstandNummer, wert, u"Mahnungsabstand"_s);
}

double TD_C1::getmg(int art)
{
    const std::optional<StoredSetting> row = firstSettingRow(books(), 10 + art);
    if (row)
        return row->werta;
    return art == 1 ? 5.0 : art == 2 ? 20.0 : 0.06;
}

void TD_C1::setmg(int art, double wert)
{
    upsertFirstRow(EMD, 10 + art, [&](db::Table &table, bool neu) {
        table.fieldByName(u"werta"_s).setValue(wert);
        if (neu || art != 1)
            table.fieldByName(u"descr"_s).setValue(u"Mahngebühr"_s);
    });
}

int TD_C1::getformular()
{
    return ersteZeileGanzzahl(*this, formularNummer, 1);
}

void TD_C1::setformular(int wert)
{
    ganzzahlSpeichern(*this, formularNummer, wert, u"Mahnformulareinstellung"_s);
}

QString TD_C1::getmahntext(qint16 art, qint16 ret)
{
    const std::optional<StoredSetting> row = firstSettingRow(books(), ersterTextNummer + art);
    if (row && (ret != 0 || row->textb != leererText))
        return row->textb;
    if (ret != 0)
        return {};
    const QString stufe = stufenname(art);
    ui::showError(u"Der Textbaustein für %1 ist nicht vorhanden. Bitte wählen Sie Einstellungen "
                  u"- Mahnwesen und definieren einen Text für die %1!"_s.arg(stufe));
    if (!row)
        setmahntext(art, leererText);
    return leererText;
}

void TD_C1::setmahntext(int art, const QString &wert)
{
    upsertFirstRow(EMD, ersterTextNummer + art, [&](db::Table &table, bool neu) {
        table.fieldByName(u"textb"_s).setValue(wert);
        if (neu)
            table.fieldByName(u"descr"_s).setValue(u"Mahnungstext"_s);
    });
}

} // namespace zelto::datamodule
