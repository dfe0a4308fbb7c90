// Every document of the matrix (each version, annual statement and opening balance sheet, legal
// groups 1 to 4, values on every position) is well-formed for xmllint and keeps the rules of an
// XBRL instance that hold without the taxonomy files.
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "ebilanz/document_test_support.h"
#include "ebilanz/ebilanz_basics.h"
#include "platform/db/database.h"

namespace zelto::ebilanz {
namespace {

using namespace Qt::Literals::StringLiterals;

class DocumentValidationTest : public EbilanzFixture {};

TEST_F(DocumentValidationTest, EveryVersionKindAndGroup)
{
    module->books().exec(u"UPDATE Taxonomie SET Summe = ((rowid % 7) - 3) * 1234.567,"
                         u" balance = 1"_s);
    for (int n = 1; n <= 3; ++n)
        datamodule::writePartnerRecord(module->books(), n,
                                       {u"01.01.2010"_s, QString(), u"Partner %1"_s.arg(n),
                                        u"1234567890123"_s, u"98765432109"_s, QString(),
                                        n == 1 ? u"0"_s : u"1"_s, QString::number(n - 1), u"1"_s,
                                        u"3"_s, u"1"_s, u"3"_s, QString::number(n), QString()});
    datamodule::writeParentRecord(module->books(),
                                  {u"01.01.2010"_s, QString(), u"Mutter AG"_s, u"AG"_s,
                                   u"9198099999999"_s, u"12345678901"_s, u"9198"_s});
    Kapitalkonten kk(3, {100, 200, 0, 0, 0, 50, 25, 75});
    QList<QByteArray> dokumente;
    for (const int jahr :
         {2014, 2015, 2016, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026}) {
        for (const bool eroeffnung : {false, true}) {
            for (const int gsform : {100, 210, 300, 400}) {
                module->setgsform(gsform);
                const Dokument d = baue(jahr, eroeffnung, kk);
                const QStringList v = xbrlVerstoesse(d.xml, *module, taxonomieversion(jahr));
                EXPECT_TRUE(v.isEmpty()) << jahr << ' ' << eroeffnung << ' ' << gsform << ": "
                                         << v.mid(0, 5).join(u"; "_s).toStdString();
                EXPECT_TRUE(d.ok) << jahr << ' ' << eroeffnung << ' ' << gsform << ": "
                                  << d.hinweise.join(u"; "_s).toStdString();
                dokumente << d.xml;
            }
        }
    }
    EXPECT_EQ(xmllint(dokumente), QString());
}

TEST_F(DocumentValidationTest, PlaceholdersKeepTheRules)
{
    setze(75, u"919"_s);
    const Dokument d = baue(2024);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(xbrlVerstoesse(d.xml, *module, 4096), QStringList());
    // The check itself finds a fact without its context and an element of another version.
    QByteArray falsch = d.xml;
    falsch.replace("contextRef=\"D-AKTJAHR\"", "contextRef=\"D-VORJAHR\"");
    EXPECT_FALSE(xbrlVerstoesse(falsch, *module, 4096).isEmpty());
    EXPECT_FALSE(xbrlVerstoesse(baue(2026).xml, *module, 4096).isEmpty());
}

} // namespace
} // namespace zelto::ebilanz
