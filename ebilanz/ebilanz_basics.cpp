#include "ebilanz/ebilanz_basics.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "platform/db/database.h"

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

int taxonomieversion(int jahr)
{
    if (jahr <= 2014)
        return 4;
    if (jahr == 2015)
        return 8;
    if (jahr <= 2017)
        return 32;
    if (jahr > 2026)
        return 0;
    return 64 << (jahr - 2018);
}

bool bereitseingereicht(datamodule::TD_C1 &c1, const QString &name)
{
    return c1.books()
        .selectValue(u"SELECT 1 FROM FATexte WHERE Name = :name LIMIT 1"_s,
                     QVariantMap{{u"name"_s, name}})
        .isValid();
}

bool nurziffern(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Each character goes to the street S or the number N:
//   - a non-digit to S while N is empty, else to N;
//   - a digit to S while S is empty or all digits; else to N while N is empty, all digits, or
//     the one move has happened; else (N holds letters) N moves behind S and starts anew with
//     the digit, once.
QString strassehausnummer(const QString &adresse, int teil)
{
    const auto istZiffer = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto nurZiffern = [&](const QString &t) {
        return std::all_of(t.begin(), t.end(), istZiffer);
    };
    QString s;
    QString n;
    bool verschoben = false;
    for (const QChar c : adresse.trimmed()) {
        if (!istZiffer(c)) {
            (n.isEmpty() ? s : n) += c;
        } else if (s.isEmpty() || nurZiffern(s)) {
            s += c;
        } else if (n.isEmpty() || nurZiffern(n) || verschoben) {
            n += c;
        } else {
            s += n;
            n = c;
            verschoben = true;
        }
    }
    if (teil == 1)
        return s.trimmed();
    if (teil == 2)
        return n.trimmed();
    return {};
}

std::vector<Gesellschafter> gesellschafter(datamodule::TD_C1 &c1)
{
    std::vector<Gesellschafter> liste;
    for (const int n : datamodule::partnerNumbers(c1.books()))
        if (const auto zeilen = datamodule::readPartnerRecord(c1.books(), n))
            liste.push_back({n, *zeilen});
    return liste;
}

std::optional<QStringList> muttergesellschaft(datamodule::TD_C1 &c1)
{
    return datamodule::readParentRecord(c1.books());
}

QString nachweisname(const QDate &von, const QDate &bis, bool eroeffnung)
{
    return eroeffnung ? u"Eröffnungsbilanz%1.txt"_s.arg(von.year())
                      : u"Bilanz%1.txt"_s.arg(bis.year());
}

} // namespace zelto::ebilanz
