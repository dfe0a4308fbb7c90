// The manual as the build lays it out: a PDF in the program folder with every chapter.
#include "report/testing/pdf_words.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

TEST(Manual, TheBuiltPdfHoldsEveryChapter)
{
    const QString pdf = QStringLiteral(ZELTO_MANUAL_PDF);
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(u"/app/Dokumentation/zelto.pdf"_s));
    const QStringList seiten = zelto::report::testing::readPdfLayout(pdf);
    ASSERT_GE(seiten.size(), 14);
    // Each chapter starts a page of its own, with its title in the list of chapters too.
    const QStringList kapitel{u"1 Erster Start und ein Mandant"_s,
                              u"2 Kontenrahmen und Konten"_s,
                              u"3 Buchen mit der Tastatur"_s,
                              u"4 Das Kontoblatt"_s,
                              u"5 Listen: Journal und Summen- und Saldenliste"_s,
                              u"6 Abschlüsse: Bilanz, GuV und EÜR"_s,
                              u"7 Umsatzsteuer: Arbeitsplatz und Formulare"_s,
                              u"8 Offene Posten"_s,
                              u"9 Mahnen und Zahlungsdateien"_s,
                              u"10 Anlagenverwaltung"_s,
                              u"11 Jahresabschluss"_s,
                              u"12 Exporte"_s,
                              u"13 Datensicherung und Wiederherstellung"_s};
    for (const QString &titel : kapitel) {
        EXPECT_TRUE(seiten.first().contains(titel)) << titel.toStdString();
        int anfang = 0;
        for (const QString &seite : seiten.mid(1))
            anfang += seite.trimmed().startsWith(titel) ? 1 : 0;
        EXPECT_EQ(anfang, 1) << titel.toStdString();
    }
    // The screenshots are in it (their dictionaries stay readable in the compressed file).
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_GE(datei.readAll().count("/Subtype /Image"), 8);
    // The booking chapter names its parts and keys.
    const QString alles = seiten.join(u'\n');
    for (const QString &teil : {u"Einfache Buchung"_s, u"Sammelbuchung"_s, u"Storno"_s,
                                u"Buchungsmakros"_s, u"Strg+U"_s, u"ERiC"_s})
        EXPECT_TRUE(alles.contains(teil)) << teil.toStdString();
}

} // namespace
