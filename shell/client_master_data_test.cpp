#include "shell/client_master_data.h"

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ClientMasterData, ElsterTaxNumber)
{
    const struct {
        const char *name;
        QString finanzamt;
        QString steuernummer;
        QString ergebnis;
    } cases[] = {
        {"eleven digits: the last eight", u"2181"_s, u"12345678901"_s, u"2181045678901"_s},
        {"eight digits", u"2181"_s, u"12345678"_s, u"2181012345678"_s},
        {"seven digits: twelve in all", u"2181"_s, u"1234567"_s, u"218101234567"_s},
        {"nothing typed", QString(), QString(), u"0"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elsterSteuernummer(c.finanzamt, c.steuernummer), c.ergebnis);
    }
}

TEST(ClientMasterData, TheClientAsDataTransmitterIsTrimmedAndCut)
{
    const Datenuebermittler d =
        mandantAlsDatenuebermittler(QString(30, u'A'), QString(20, u'B'), u"  Hauptstraße 1  "_s,
                                    QString(14, u'1'), QString(35, u'O'), QString(80, u'm'));
    EXPECT_EQ(d.name, QString(30, u'A') + u' ' + QString(14, u'B'));
    EXPECT_EQ(d.name.size(), 45);
    EXPECT_EQ(d.strasse, u"Hauptstraße 1"_s);
    EXPECT_EQ(d.plz.size(), 12);
    EXPECT_EQ(d.ort.size(), 30);
    EXPECT_EQ(d.email.size(), 70);
    EXPECT_EQ(mandantAlsDatenuebermittler(u"Müller GmbH"_s, QString(), {}, {}, {}, {}).name,
              u"Müller GmbH"_s);
}

TEST(ClientMasterData, PreviewsKeepTheRoundedRatio)
{
    const struct {
        const char *name;
        QString breite;
        QString hoehe;
        std::optional<QSize> vorschau;
    } cases[] = {
        {"1.5 rounds to 2", u"150"_s, u"100"_s, QSize(218, 109)},
        {"2.5 rounds to 2", u"250"_s, u"100"_s, QSize(218, 109)},
        {"0.5 rounds to 0", u"50"_s, u"100"_s, QSize(0, 109)},
        {"ratio 3 and above: the wide form", u"190"_s, u"38"_s, QSize(327, 65)},
        {"3.5 rounds to 4", u"350"_s, u"100"_s, QSize(327, 81)},
        {"height 0", u"190"_s, u"0"_s, std::nullopt},
        {"no number", u"190"_s, u"x"_s, std::nullopt},
        {"empty", QString(), u"38"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vorschaugroesse(c.breite, c.hoehe, 109, 327), c.vorschau);
    }
    EXPECT_EQ(vorschaugroesse(u"60"_s, u"30"_s, 90, 171), QSize(180, 90));
    EXPECT_EQ(vorschaugroesse(u"120"_s, u"30"_s, 90, 171), QSize(171, 42));
}

TEST(ClientMasterData, BicLength)
{
    EXPECT_TRUE(bicLaengeGueltig(u"COBADEFFXXX"_s));
    EXPECT_TRUE(bicLaengeGueltig(u"COBADEFF"_s));
    EXPECT_FALSE(bicLaengeGueltig(u"COBADEFFX"_s));
    EXPECT_FALSE(bicLaengeGueltig(QString()));
}

} // namespace
} // namespace zelto::shell
