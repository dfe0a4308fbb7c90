// A new journal row and its entry: the defaults of the row, the document number continued by the
// user's setting, the typed and checked document date, the accounts announced to the main window,
// and the grid position after an abandoned new row.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/routines/dates.h"
#include "platform/ui/message_box.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int belegLaenge = 6;

// Keeps `flag` set while the scope runs, also when a handler throws.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

// `s` with its rightmost run of digits counted up, or `s` unchanged without digits. A run ending
// at the sixth character or later loses what follows it.
QString nextInText(const QString &s)
{
    qsizetype ende = s.size() - 1;
    while (ende >= 0 && !s.at(ende).isDigit())
        --ende;
    if (ende < 0)
        return s;
    const QChar ziffer = s.at(ende);
    if (ziffer != u'9') {
        QString result = s;
        result[ende] = QChar(ziffer.unicode() + 1);
        return result;
    }
    qsizetype anfang = ende;
    while (anfang > 0 && s.at(anfang - 1).isDigit())
        --anfang;
    const qulonglong zahl = s.mid(anfang, ende - anfang + 1).toULongLong() + 1;
    const QString rest = ende >= belegLaenge - 1 ? QString() : s.mid(ende + 1);
    return s.left(anfang) + QString::number(zahl) + rest;
}

} // namespace

QString TD_B1::beleginkrement(const QString &s)
{
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == u' ')
        ++start;
    const QString text = s.mid(start);
    if (text.isEmpty())
        return {};
    bool ganz = false;
    const int zahl = text.toInt(&ganz);
    const QString next = ganz ? QString::number(qint64(zahl) + 1) : nextInText(text);
    // Cutting a longer number to six characters would repeat or go back (999999 would become
    // 100000): no proposal then.
    if (next.size() > belegLaenge)
        return {};
    return next.rightJustified(belegLaenge, u' ');
}

// New row:
//   1. the counter after the last row;
//   2. a bulk writer's row gets only empty VAT fields, it fills everything else itself;
//   3. today as entry date, the last document date, silently;
//   4. the document number by the continuation setting, or within a compound booking the one
//      of its rows (whose date and number columns are then locked in the grid);
//   5. accounts, cost-object text and comment of the previous row; amounts 0.
void TD_B1::JNewRecord(db::DataSet &dataSet)
{
    FlagScope guard(automatik);
    const auto field = [&dataSet](const QString &name) -> db::Field & {
        return dataSet.fieldByName(name);
    };
    // Step 1:
    const int n = m_c1.getlastj();
    field(u"Zaehler"_s).setAsInteger(n + 1);
    // Step 2:
    if (einlesen) {
        field(u"UStSollkonto"_s).setAsInteger(0);
        field(u"USthabenkonto"_s).setAsInteger(0);
        field(u"Ustart"_s).setAsInteger(-1);
        field(u"Steuerbetrag"_s).setAsFloat(0);
        return;
    }
    // Step 3:
    field(u"Buchungsdatum"_s).setAsDate(routines::heute());
    {
        FlagScope silent(neuerrecord);
        field(u"Belegdatum"_s).setAsDate(lastbelegdatum);
    }
    // Step 4:
    JournalMainWindow *mainWindow = journalMainWindow();
    if (sb_merker < 1) {
        if (!makrobuchung) {
            db::Field &beleg = field(u"Beleg"_s);
            switch (m_c1.getbelegfortschreibungsart()) {
            case 0:
                beleg.setAsString(QString());
                break;
            case 1:
                beleg.setAsString(m_c1.getlastbeleg());
                break;
            case 2:
                beleg.setAsString(beleginkrement(m_c1.gethighestbeleg(lastbelegdatum)));
                break;
            case 3:
                beleg.setAsString(beleginkrement(m_c1.getlastbeleg()));
                break;
            default:
                break;
            }
        }
        if (mainWindow)
            mainWindow->setBelegSpaltenEditierbar(true);
    } else {
        field(u"Beleg"_s).setAsString(m_c1.getbeleg(n));
        if (mainWindow)
            mainWindow->setBelegSpaltenEditierbar(false);
    }
    // Step 5:
    int soll = 0;
    int haben = 0;
    int stsoll = 0;
    int sthaben = 0;
    int ustart = 0;
    QString erf;
    QString kom;
    m_c1.getlastsollhaben(n, soll, haben, stsoll, sthaben, ustart, erf, kom);
    if (sb_merker < 1) {
        field(u"Soll"_s).setAsInteger(soll);
        field(u"Haben"_s).setAsInteger(haben);
    } else {
        // Within a compound booking only a side that was empty stays empty; a filled one is left
        // open for the user.
        if (soll == 0)
            field(u"Soll"_s).setAsInteger(0);
        if (haben == 0)
            field(u"Haben"_s).setAsInteger(0);
    }
    field(u"UStSollkonto"_s).setAsInteger(0);
    field(u"USthabenkonto"_s).setAsInteger(0);
    field(u"Ustart"_s).setAsInteger(-1);
    field(u"Erfolgsrechnung"_s).setAsString(erf);
    const bool weiter = !kom.contains(u"STORN"_s) && m_c1.getkommentarfortschreibungsart() == 1;
    field(u"Kommentar"_s).setAsString(weiter ? kom : QString());
    field(u"Nettobetrag"_s).setAsFloat(0);
    field(u"Bruttobetrag"_s).setAsFloat(0);
    field(u"Steuerbetrag"_s).setAsFloat(0);
}

// An unreadable text is replaced by today; two-digit years and the years 97xx to 99xx, which a
// slip of the keyboard produces, are moved to the years meant.
void TD_B1::JBelegdatumSetText(db::Field &field, const QString &text)
{
    int datum = 0;
    try {
        datum = routines::textdatum(text);
    } catch (const routines::DateError &) {
        ui::showError(u"Das Datum \""_s + text +
                      u"\" ist nicht gültig! Es wird das Tagesdatum eingesetzt"_s);
        datum = routines::heute();
    }
    const int jahr = routines::jahrvon(datum);
    int korrigiert = jahr;
    if (jahr >= 9700 && jahr < 9800)
        korrigiert = 1997;
    else if (jahr >= 9800 && jahr < 9900)
        korrigiert = 1998;
    else if (jahr >= 9900 && jahr <= 9999)
        korrigiert = 1999;
    else if (jahr < 100)
        korrigiert = 2000 + jahr;
    if (korrigiert != jahr) {
        datum =
            routines::sicheresdatum(korrigiert, routines::monatvon(datum), routines::tagvon(datum));
    }
    field.setAsDate(datum);
}

void TD_B1::JBelegdatumValidate(db::Field &field)
{
    if (einlesen || neuerrecord || jainprocess ||
        field.dataSet().fieldByName(u"Zaehler"_s).asInteger() == 0)
        return;
    const int datum = field.asDate();
    if (datum > routines::heute() &&
        !ui::confirm(u"Dieses Datum ist noch nicht erreicht. Wollen Sie es trotzdem verwenden?"_s))
        throw db::Abort();
    if (datum < m_c1.getwjstart()) {
        ui::showError(u"Dieses Datum fällt in einen bereits abgeschlossenen Zeitraum. Sie können "
                      u"den Jahresabschluss stornieren und dann zu diesem Termin buchen."_s);
        throw db::Abort();
    }
}

void TD_B1::JSollValidate(db::Field &)
{
    JournalMainWindow *mainWindow = journalMainWindow();
    if (!einlesen && mainWindow)
        ui::postWindowMessage(mainWindow->messageTarget(), WM_BUCHUNGSKONTO, 1, 0);
}

void TD_B1::JHabenValidate(db::Field &)
{
    JournalMainWindow *mainWindow = journalMainWindow();
    if (!einlesen && mainWindow)
        ui::postWindowMessage(mainWindow->messageTarget(), WM_BUCHUNGSKONTO, 2, 0);
}

void TD_B1::JBeforeCancel(db::DataSet &dataSet)
{
    storebusa = TJournalsatz{};
    if (dataSet.state() != db::DataSetState::Edit && dataSet.state() != db::DataSetState::Insert)
        return;
    const int zaehler = dataSet.fieldByName(u"Zaehler"_s).asInteger();
    appendnr = zaehler == m_c1.getlastj() + 1 ? zaehler : -1;
}

// After an abandoned new last row the grid would stand on nothing: the cursor goes to the row
// selected in the grid, or the one after it when the grid has not caught up yet.
void TD_B1::JAfterScroll(db::DataSet &)
{
    JournalMainWindow *mainWindow = journalMainWindow();
    if (einlesen || !mainWindow)
        return;
    int z = mainWindow->markierterZaehler();
    if (z <= 0 || z + 1 >= appendnr)
        return;
    if (mainWindow->angezeigteZeilen() < appendnr - 1)
        ++z;
    appendnr = -1;
    J.findKey({z});
}

} // namespace zelto::datamodule
