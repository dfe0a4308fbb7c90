#include "vat/forms/tax_number_text.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/settings_rows.h"

namespace zelto::vatforms {

namespace {

// Client setting of the tax number: the stored digits in `textb`, the typed text in `texta`.
constexpr int steuernummer = 28;

QString ziffernVon(const QString &text)
{
    QString ziffern;
    for (const QChar c : text) {
        if (c.isDigit())
            ziffern += c;
    }
    return ziffern;
}

} // namespace

QString steuernummerWieGeschrieben(datamodule::TD_C1 &c1)
{
    const QString gespeichert = c1.getsteuernummer();
    const std::optional<datamodule::StoredSetting> zeile =
        datamodule::firstSettingRow(c1.books(), steuernummer);
    if (gespeichert.isEmpty() || !zeile || ziffernVon(zeile->texta) != gespeichert)
        return gespeichert;
    return zeile->texta;
}

} // namespace zelto::vatforms
