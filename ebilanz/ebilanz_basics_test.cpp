#include "ebilanz/ebilanz_basics.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::ebilanz {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(EbilanzBasics, VersionBitOfAFiscalYear)
{
    const std::pair<int, int> faelle[] = {
        {2012, 4},    {2013, 4},    {2014, 4},     {2015, 8},   {2016, 32},   {2017, 32},
        {2018, 64},   {2019, 128},  {2020, 256},   {2021, 512}, {2022, 1024}, {2023, 2048},
        {2024, 4096}, {2025, 8192}, {2026, 16384}, {2027, 0},   {2040, 0},
    };
    for (const auto &[jahr, bit] : faelle)
        EXPECT_EQ(taxonomieversion(jahr), bit) << jahr;
    for (int jahr = 2000; jahr <= 2030; ++jahr)
        EXPECT_NE(taxonomieversion(jahr), 16) << jahr;
}

TEST(EbilanzBasics, OnlyDigits)
{
    EXPECT_TRUE(nurziffern(u"0123456789"_s));
    EXPECT_FALSE(nurziffern(QString()));
    EXPECT_FALSE(nurziffern(u"12 3"_s));
    EXPECT_FALSE(nurziffern(u"12/3"_s));
    EXPECT_FALSE(nurziffern(u"١٢"_s)); // digits of another script are no digits here
}

TEST(EbilanzBasics, StreetAndHouseNumber)
{
    struct Fall {
        QString zeile, strasse, nummer;
    };
    const Fall faelle[] = {
        {u"Hauptstraße 12a"_s, u"Hauptstraße"_s, u"12a"_s},
        {u"Straße des 17. Juni 114"_s, u"Straße des 17. Juni"_s, u"114"_s},
        {u"12 Main Street"_s, u"12 Main Street"_s, QString()},
        {u"  Am Markt 3 "_s, u"Am Markt"_s, u"3"_s},
        {u"Lindenweg"_s, u"Lindenweg"_s, QString()},
        {QString(), QString(), QString()},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(strassehausnummer(f.zeile, 1), f.strasse) << f.zeile.toStdString();
        EXPECT_EQ(strassehausnummer(f.zeile, 2), f.nummer) << f.zeile.toStdString();
        EXPECT_EQ(strassehausnummer(f.zeile, 3), QString());
    }
}

TEST(EbilanzBasics, ProofNames)
{
    const QDate von(2024, 7, 1);
    const QDate bis(2025, 6, 30);
    EXPECT_EQ(nachweisname(von, bis, false), u"Bilanz2025.txt"_s);
    EXPECT_EQ(nachweisname(von, bis, true), u"Eröffnungsbilanz2024.txt"_s);
}

class EbilanzRecordsTest : public datamodule::OpenClientTest {};

TEST_F(EbilanzRecordsTest, FiledBefore)
{
    EXPECT_FALSE(bereitseingereicht(*module, u"Bilanz2024.txt"_s));
    module->books().exec(u"INSERT INTO FATexte (Art, Datum, Name, BelegArt) "
                         u"VALUES (1, 45000, 'Bilanz2024.txt', 1)"_s);
    EXPECT_TRUE(bereitseingereicht(*module, u"Bilanz2024.txt"_s));
    EXPECT_FALSE(bereitseingereicht(*module, u"Eröffnungsbilanz2024.txt"_s));
}

TEST_F(EbilanzRecordsTest, PartnersAndParentByTheirOwnRows)
{
    db::Database &b = module->books();
    datamodule::writePartnerRecord(b, 1, {u"01.01.2020"_s, QString(), u"Anna"_s});
    datamodule::writePartnerRecord(b, 3, {u"01.01.2020"_s, QString(), u"Bernd"_s});
    // A cost type numbered like partner 4 is no partner.
    b.exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) "
           u"VALUES (504, 0, 'Material', 'Material', 'Kostenart')"_s);
    const std::vector<Gesellschafter> g = gesellschafter(*module);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].nr, 1);
    EXPECT_EQ(g[0].zeilen.value(2), u"Anna"_s);
    EXPECT_EQ(g[1].nr, 3);
    EXPECT_FALSE(muttergesellschaft(*module).has_value());
    datamodule::writeParentRecord(b, {u"01.01.2019"_s, QString(), u"Mutter GmbH"_s});
    ASSERT_TRUE(muttergesellschaft(*module).has_value());
    EXPECT_EQ(muttergesellschaft(*module)->value(2), u"Mutter GmbH"_s);
}

} // namespace
} // namespace zelto::ebilanz
