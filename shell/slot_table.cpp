#include "shell/slot_table.h"

#include "platform/os/ini_file.h"
#include "platform/secrets/secret_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

const QString anzahlSection = u"Anzahl"_s;
const QString anzahlKey = u"Datensätze"_s;

QString section(int r)
{
    return QString::number(r);
}

} // namespace

bool TMandant::kennwortPasst(const QString &eingabe) const
{
    return pwUnlesbar.isEmpty() && !eingabe.isEmpty() && eingabe == pw;
}

void TMandant::setzeKennwort(const QString &kennwort)
{
    pw = kennwort;
    pwUnlesbar.clear();
}

void TMandant::leeren()
{
    status = SlotStatus::FreiUnbenutzt;
    bezeichnung = u"NN"_s;
    setzeKennwort({});
    user.clear();
}

QString statustext(int status)
{
    switch (status) {
    case SlotStatus::FreiUnbenutzt:
        return u"Frei (unbenutzt)"_s;
    case SlotStatus::Eingerichtet:
        return u"Eingerichtet"_s;
    case SlotStatus::WirdBearbeitet:
    case SlotStatus::KonsolidierungOffen:
        return u"Wird bearbeitet"_s;
    case SlotStatus::Datenverarbeitung:
        return u"Datenverarbeitung"_s;
    case SlotStatus::FreiFreigegeben:
        return u"Frei (freigegeben)"_s;
    case SlotStatus::Gesperrt:
        return u"Gesperrt"_s;
    case SlotStatus::Konsolidierungskonf:
        return u"Konsolidierungskonf."_s;
    default:
        return u"Sonstiger"_s;
    }
}

TMandanten leseplaetze(const os::IniFile &ini, const secrets::SecretBox *box)
{
    const int n = qMax(1, ini.readInteger(anzahlSection, anzahlKey, 1));
    TMandanten mandanten(n + 1);
    for (int i = 1; i <= n; ++i) {
        TMandant &m = mandanten[i];
        m.nr = i; // the number always equals the index, whatever "Nummer" says
        m.status = ini.readInteger(section(i), u"Status"_s, SlotStatus::FreiUnbenutzt);
        m.bezeichnung = ini.readString(section(i), u"Bezeichnung"_s, u"NN"_s);
        const QString sealed = ini.readString(section(i), u"PW"_s, QString());
        if (!sealed.isEmpty() && !secrets::SecretBox::isSealed(sealed)) {
            m.pw = sealed;
        } else if (!sealed.isEmpty()) {
            const std::optional<QString> clear = box ? box->open(sealed) : std::nullopt;
            if (clear && !clear->isEmpty())
                m.pw = *clear;
            else
                m.pwUnlesbar = sealed;
        }
    }
    return mandanten;
}

bool speichereplaetze(os::IniFile &ini, const TMandanten &mandanten, int von, int bis,
                      const secrets::SecretBox *box)
{
    // One write to disk for all the keys: each write alone would sync the file again.
    os::IniFile::Batch batch(ini);
    const int n = int(mandanten.size()) - 1;
    bool ok = ini.writeInteger(anzahlSection, anzahlKey, n);
    for (int i = qMax(1, von); i <= qMin(bis, n); ++i) {
        const TMandant &m = mandanten[i];
        ok = ini.writeInteger(section(i), u"Nummer"_s, i) && ok;
        ok = ini.writeInteger(section(i), u"Status"_s, m.status) && ok;
        ok = ini.writeString(section(i), u"Bezeichnung"_s, m.bezeichnung) && ok;
        if (!m.pwUnlesbar.isEmpty())
            ok = ini.writeString(section(i), u"PW"_s, m.pwUnlesbar) && ok;
        else if (m.pw.isEmpty())
            ok = ini.writeString(section(i), u"PW"_s, QString()) && ok;
        else if (box)
            ok = ini.writeString(section(i), u"PW"_s, box->seal(m.pw)) && ok;
        else
            ok = false;
        ok = ini.writeString(section(i), u"User"_s, QString()) && ok;
    }
    return batch.commit() && ok;
}

bool platzentfernen(os::IniFile &ini, int r)
{
    return ini.eraseSection(section(r));
}

} // namespace zelto::shell
