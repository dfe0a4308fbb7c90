/*
 * Checks the connection format, the completeness check, the standard lists and the file-name rules
 * on plain values, with no database or file behind them. Connections are mostly made with the
 * production functions and then read back, so a shift in one of the fixed offsets shows up here.
 */
#include "exchange/text/import_columns.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

TEST(ImportColumns, ConnectionNamesItsColumnAndTargetAndComesApartAgain)
{
    const QString quelle = quellEintrag(3, u"Sollkonto"_s);
    EXPECT_EQ(quelle, u"03 \"Sollkonto\""_s);
    const QString v = verbindung(quelle, u"04 Haben"_s);
    EXPECT_EQ(v, u"03<-->04  \"Sollkonto\"<-->Haben"_s);
    EXPECT_EQ(verbundeneSpalte({u"01<-->01  Datum<-->Belegdatum"_s, v}, 4), 3);
    // Column 03 must not be mistaken for target 03: the search reads the digits after the arrow,
    // not the leading ones.
    EXPECT_EQ(verbundeneSpalte({v}, 3), 0);
    const Eintraege e = verbindungLoesen(v);
    EXPECT_EQ(e.quelle, quelle);
    EXPECT_EQ(e.ziel, u"04 Haben"_s);
    // The short form of the standard connections gives both sides the whole text.
    const Eintraege kurz = verbindungLoesen(u"02<-->02  Beleg"_s);
    EXPECT_EQ(kurz.quelle, u"02 Beleg"_s);
    EXPECT_EQ(kurz.ziel, u"02 Beleg"_s);
}

TEST(ImportColumns, CheckWantsDebitCreditAndOneAmountForBookings)
{
    // Makes one connection per target with columns numbered from 1: {3, 4, 6} gives 01 to 03, 02
    // to 04 and 03 to 06. Starting at 0 would make the first target look unconnected.
    const auto v = [](QList<int> ziele) {
        QStringList liste;
        int spalte = 1;
        for (int z : ziele)
            liste << verbindung(quellEintrag(spalte++, u"x"_s),
                                QString::number(z).rightJustified(2, u'0') + u" y"_s);
        return liste;
    };
    const struct {
        QList<int> ziele;
        Dateiklasse klasse;
        Pruefung pruefung;
    } faelle[] = {
        {{}, Dateiklasse::Buchungen, Pruefung::Unvollstaendig},
        {{3, 4, 6}, Dateiklasse::Buchungen, Pruefung::Vollstaendig},
        {{3, 4, 5}, Dateiklasse::Buchungen, Pruefung::Vollstaendig},
        {{3, 4}, Dateiklasse::Buchungen, Pruefung::Unvollstaendig},
        {{3, 6}, Dateiklasse::Buchungen, Pruefung::Unvollstaendig},
        {{3, 4, 5, 6}, Dateiklasse::Buchungen, Pruefung::NettoUndBrutto},
        {{1}, Dateiklasse::Personenkonten, Pruefung::Vollstaendig},
        {{4, 5}, Dateiklasse::Personenkonten, Pruefung::Unvollstaendig},
        {{1}, Dateiklasse::Keine, Pruefung::Vollstaendig},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(verbindungenpruefen(v(f.ziele), f.klasse), f.pruefung) << f.ziele.size();
}

TEST(ImportColumns, StandardConnectionsOfBookingFilesByTheirColumns)
{
    // Eight columns give the six fixed connections plus the comment, seven in all, and none for
    // target 8.
    const Standardverbindungen acht = standardverbindungen(4, 8);
    EXPECT_TRUE(acht.oem);
    EXPECT_EQ(acht.verbindungen.size(), 7);
    EXPECT_EQ(verbundeneSpalte(acht.verbindungen, 8), 0);
    EXPECT_EQ(acht.ziele, QStringList({u"05 Nettobetrag"_s, u"08 Erfolgsrechung"_s,
                                       u"10 StSchl->Steuersatz"_s}));
    const Standardverbindungen neun = standardverbindungen(1, 9);
    EXPECT_FALSE(neun.oem);
    EXPECT_EQ(verbundeneSpalte(neun.verbindungen, 8), 9);
    // Index 6 follows the six fixed connections, so the ninth column is inserted before the
    // comment and not after it.
    EXPECT_EQ(neun.verbindungen[6], u"09<-->08  Erfolgsrechnung"_s);
    EXPECT_EQ(verbindungenpruefen(neun.verbindungen, Dateiklasse::Buchungen),
              Pruefung::Vollstaendig);
    const Standardverbindungen kunden = standardverbindungen(7, 19);
    EXPECT_TRUE(kunden.oem);
    // The columns of a personal account file are not in target order: column 18 feeds target 2 and
    // column 19 feeds target 9.
    EXPECT_EQ(verbundeneSpalte(kunden.verbindungen, 2), 18);
    EXPECT_EQ(verbundeneSpalte(kunden.verbindungen, 9), 19);
    EXPECT_FALSE(standardverbindungen(6, 19).oem);
}

TEST(ImportColumns, FileNameChoosesTheKindAndTheTrevoBatch)
{
    // "trvabc.txt" separates the two functions: the prefix alone chooses kind 1, but "ABC" is no
    // number, so the batch is -1. "kk.zlt" shows that case does not matter.
    const struct {
        QString name;
        int art;
        int trevo;
    } faelle[] = {
        {u"/daten/trv00012.txt"_s, 1, 12},
        {u"/daten/KK.TXT"_s, 7, -1},
        {u"kk.zlt"_s, 6, -1},
        {u"ost1.txt"_s, 2, -1},
        {u"lvn.txt"_s, 0, -1},
        {u"journal.zlt"_s, -1, -1},
        {u"trvabc.txt"_s, 1, -1},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(dateiartAusName(f.name), f.art) << f.name.toStdString();
        EXPECT_EQ(trevoNummer(f.name), f.trevo) << f.name.toStdString();
    }
    EXPECT_EQ(klasseVon(1), Dateiklasse::Buchungen);
    // 8 is the last valid index of the kind list.
    EXPECT_EQ(klasseVon(8), Dateiklasse::Personenkonten);
    EXPECT_EQ(klasseVon(-1), Dateiklasse::Keine);
}

} // namespace
} // namespace zelto::exchange
