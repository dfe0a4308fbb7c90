/*
 * Finds out which partner an account concerns and stores the answer in the account's flag. The
 * choices come from the client's partner records, and the user is asked only once legal form, flag
 * and list have passed their checks. The answer is a position in that list, turned back into a
 * partner number before it is written through the table `K`.
 */
#include "core/datamodule/partner_question.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/partner_records.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

constexpr int betrifftGesellschafter = 2;

bool personengesellschaft(TD_C1 &c1)
{
    return rechtsformgruppe(c1.getgsform()) == 2;
}

} // namespace

QStringList gesellschafterliste(TD_C1 &c1)
{
    QStringList liste{u"0 Entfällt"_s};
    if (!personengesellschaft(c1))
        return liste;
    for (const int n : partnerNumbers(c1.books())) {
        const std::optional<QStringList> zeilen = readPartnerRecord(c1.books(), n);
        if (!zeilen || zeilen->size() <= 7)
            continue;
        liste << QString::number(n) + u' ' + (zeilen->at(6) == u"0"_s ? u"VH "_s : u"TH "_s) +
                     zeilen->at(2);
    }
    return liste;
}

bool gesellschafterErfragen(TD_C1 &c1, int konto)
{
    if (!personengesellschaft(c1))
        return false;
    db::Database &books = c1.books();
    const QVariant flag =
        books.selectValue(u"SELECT BilposFlag FROM K WHERE Ktonr = ?"_s, QVariantList{konto});
    // For partner 2 the flag is 2 * 65536 + 2 = 131074: remainder 2, quotient 2, so an account
    // already assigned is not asked about again.
    if (!flag.isValid() || flag.toInt() % 65536 != betrifftGesellschafter ||
        flag.toInt() / 65536 != 0)
        return false;
    const QStringList liste = gesellschafterliste(c1);
    if (liste.size() < 2)
        return false;
    const QString name =
        books.selectValue(u"SELECT Bezeichnung FROM K WHERE Ktonr = ?"_s, QVariantList{konto})
            .toString();
    const std::optional<int> wahl = ui::dialogs().choose(
        u"Gesellschafter"_s,
        u"Welchen Gesellschafter betrifft das Konto %1 (%2)?"_s.arg(konto).arg(name), liste, 1);
    if (!wahl || *wahl <= 0 || *wahl >= liste.size())
        return false;
    // Position and partner number differ when numbers have gaps: with partners 1 and 3, position 2
    // holds "3 TH ..." and yields 3.
    const int partner = liste.at(*wahl).section(u' ', 0, 0).toInt();
    db::Table &k = c1.K;
    if (!k.findKey({konto}))
        return false;
    k.edit();
    k.fieldByName(u"BilposFlag"_s).setAsInteger(partner * 65536 + betrifftGesellschafter);
    k.post();
    return true;
}

} // namespace zelto::datamodule
