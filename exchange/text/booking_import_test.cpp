#include "exchange/text/booking_import.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "exchange/datev/datev_test_client.h"
#include "exchange/text/text_export.h"
#include "exchange/text/text_import_run.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/ui/scripted_dialogs.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

// The main window as the import sees it: its account check creates a missing account from the
// chart, as the real one does, and records the sides it was asked for.
class Hauptfenster : public datamodule::StandInEntryWindow {
public:
    explicit Hauptfenster(datamodule::TD_B1 &b1) : b1_(b1) {}
    void buchungskontoPruefen(int seite) override
    {
        seiten << seite;
        const int konto = b1_.J.fieldByName(seite == 1 ? u"Soll"_s : u"Haben"_s).asInteger();
        if (konto != 0 && !b1_.c1().Ktoexists(konto))
            b1_.c1().ktonew(konto, false);
    }
    QList<int> seiten;

private:
    datamodule::TD_B1 &b1_;
};

class BookingImportTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        DatevClientTest::SetUp();
        fenster = std::make_unique<Hauptfenster>(*b1);
        // Date, document, debit, credit, gross, rate, comment.
        e.verbindungen = {u"01<-->01  Datum"_s,    u"02<-->02  Beleg"_s,  u"03<-->03  Soll"_s,
                          u"04<-->04  Haben"_s,    u"05<-->06  Betrag"_s, u"06<-->07  Satz"_s,
                          u"07<-->09  Kommentar"_s};
        e.trenner = u";"_s;
    }
    void TearDown() override
    {
        fenster.reset();
        DatevClientTest::TearDown();
    }
    int zeilen() { return module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(); }
    bool einlesen(const QString &zeile)
    {
        grund.clear();
        return buchungeinlesen(*b1, e, zeile, grund);
    }
    QVariant letzte(const QString &feld)
    {
        return module->books().selectValue(u"SELECT "_s + feld +
                                           u" FROM J ORDER BY Zaehler DESC LIMIT 1"_s);
    }
    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner + u'/' + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    std::unique_ptr<Hauptfenster> fenster;
    ImportEinstellungen e;
    QString grund;
};

TEST_F(BookingImportTest, RateAndGrossGiveTheNetThroughTheBookingRules)
{
    ASSERT_TRUE(einlesen(u"05.03.2024;17;1200;8400;119.00;19;Kasse"_s)) << grund.toStdString();
    EXPECT_EQ(fenster->seiten, QList<int>({1, 2}));
    EXPECT_DOUBLE_EQ(letzte(u"Ustsatz"_s).toDouble(), 0.19);
    EXPECT_DOUBLE_EQ(letzte(u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_DOUBLE_EQ(letzte(u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_EQ(letzte(u"Beleg"_s).toString(), u"    17"_s);
    EXPECT_EQ(letzte(u"Kommentar"_s).toString(), u"Kasse"_s);
    EXPECT_EQ(letzte(u"Belegdatum"_s).toInt(), tag(2024, 3, 5));
    EXPECT_DOUBLE_EQ(k(1200), 119);
}

TEST_F(BookingImportTest, RefusedLinesLeaveTheJournalAsItWas)
{
    const struct {
        QString zeile;
        QString grund;
    } faelle[] = {
        {u"05.03.2024;1;1200a;8400;119.00;19;x"_s, u"1200a ist keine gültige Kontonummer"_s},
        {u"05.03.2024;1;1200;8400;1.000;0;x"_s, u"Betrag „1.000“ ist nicht eindeutig"_s},
        {u"05.03.2024;1;1200;8400;1000000000000,00;0;x"_s,
         u"Betrag „1000000000000,00“ ist unplausibel groß"_s},
        {u"31.02.2024x;1;1200;8400;10;0;x"_s, u"31.02.2024x ist kein gültiges Datum"_s},
        {u"05.03.2024;1234567;1200;8400;10;0;x"_s, u"Beleg „1234567“ ist länger als 6 Zeichen"_s},
        {u""_s, u" ist keine gültige Kontonummer"_s},
    };
    for (const auto &f : faelle) {
        EXPECT_FALSE(einlesen(f.zeile)) << f.zeile.toStdString();
        EXPECT_EQ(grund, f.grund);
    }
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(fenster->seiten.isEmpty());
}

TEST_F(BookingImportTest, UnconnectedColumnsAndTheCurrencyFactor)
{
    e.verbindungen = {u"01<-->03  Soll"_s, u"02<-->04  Haben"_s, u"03<-->05  Netto"_s};
    e.faktor = 1.95583;
    ASSERT_TRUE(einlesen(u"1200;4500;195.58"_s)) << grund.toStdString();
    EXPECT_DOUBLE_EQ(letzte(u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_EQ(letzte(u"Beleg"_s).toString(), u"      "_s);
    EXPECT_EQ(letzte(u"Belegdatum"_s).toInt(), routines::heute());
    EXPECT_DOUBLE_EQ(letzte(u"Ustsatz"_s).toDouble(), 0);
}

TEST_F(BookingImportTest, TaxKeysOfTheSiblingProductsGiveTheRateOfTheDocumentMonth)
{
    const int juli = tag(2020, 7, 15);
    EXPECT_DOUBLE_EQ(satzAusSchluessel(*b1, 8, juli), 0.05);
    EXPECT_DOUBLE_EQ(satzAusSchluessel(*b1, 9, juli), 0.16);
    EXPECT_DOUBLE_EQ(satzAusSchluessel(*b1, 6, juli), 0.07);
    EXPECT_DOUBLE_EQ(satzAusSchluessel(*b1, 7, juli), 0.19);
    EXPECT_DOUBLE_EQ(satzAusSchluessel(*b1, 1, juli), 0);
    e.verbindungen << u"08<-->10  Schlüssel"_s;
    ASSERT_TRUE(einlesen(u"05.03.2024;1;1200;8400;107;19;x;2"_s)) << grund.toStdString();
    EXPECT_DOUBLE_EQ(letzte(u"Ustsatz"_s).toDouble(), 0.07);
}

TEST_F(BookingImportTest, RunListsRefusedLinesAndKeepsTheTrevoBatch)
{
    const QString pfad = datei(u"trv00012.txt"_s, "05.03.2024;1;1200;8400;119.00;19;a\r\n"
                                                  "05.03.2024;2;1200a;8400;10;0;b\r\n"
                                                  "06.03.2024;3;1200;8400;11,90;19;c\r\n");
    ImportLauf lauf;
    lauf.klasse = Dateiklasse::Buchungen;
    lauf.einstellungen = e;
    lauf.ersteZeileDaten = true;
    int zwischendurch = 0;
    lauf.zwischendurch = [&zwischendurch] { ++zwischendurch; };
    // The journal grid hears of the run once, when it ends.
    int meldungen = 0;
    const int horcher = b1->J.addObserver([&meldungen](db::DataSetChange) { ++meldungen; });
    const LaufErgebnis r = dateieinlesen(*b1, pfad, lauf);
    b1->J.removeObserver(horcher);
    EXPECT_EQ(meldungen, 1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.genommen, 2);
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_TRUE(r.fehler[0].startsWith(u"05.03.2024;2;1200a;8400;10;0;b"_s))
        << r.fehler[0].toStdString();
    EXPECT_EQ(zwischendurch, 3);
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(module->getTrevopn(), 12);
    lauf.ersteZeileDaten = false;
    EXPECT_EQ(dateieinlesen(*b1, ordner + u"/fehlt.txt"_s, lauf).meldung,
              u"Die angegebene Datei existiert nicht!"_s);
    EXPECT_EQ(dateieinlesen(*b1, datei(u"leer.txt"_s, {}), lauf).meldung,
              u"Die angegebene Datei ist leer!"_s);
}

// The journal of a client exported with the "ZARirur" preset and imported as "Buchungen
// (ZARirur)" with the standard connections into the same chart without bookings: the same rows,
// balances, turnovers and open items.
TEST_F(BookingImportTest, ZarirurExportComesBackThroughTheImport)
{
    const QString kommentar = u"RE 4711; \"Juni\" l'été ü"_s;
    const auto buchung = [&](int datum, int soll, int haben, double brutto, double satz,
                             const QString &text) {
        ASSERT_TRUE(buchen({.soll = soll,
                            .haben = haben,
                            .brutto = brutto,
                            .satz = satz,
                            .kommentar = text,
                            .datum = datum}));
    };
    buchung(tag(2024, 3, 5), 10000, 8400, 119, 0.19, kommentar);
    buchung(tag(2024, 3, 20), 1200, 10000, 100, 0, u"RE 4711"_s);
    buchung(tag(2024, 4, 2), 4500, 1200, 50.5, 0, u"Porto"_s);
    module->books().exec(u"UPDATE J SET Beleg = '    ' || (Zaehler + 16)"_s);
    const auto journal = [&] {
        QStringList liste;
        db::Rows rows(module->books(), u"SELECT Belegdatum, Beleg, Soll, Haben, Bruttobetrag,"
                                       u" Ustsatz, Kommentar FROM J ORDER BY Zaehler"_s);
        while (rows.next())
            liste << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(rows.integer(0))
                         .arg(rows.text(1))
                         .arg(rows.integer(2))
                         .arg(rows.integer(3))
                         .arg(rows.number(4), 0, 'f', 2)
                         .arg(rows.number(5), 0, 'f', 4)
                         .arg(rows.text(6));
        return liste;
    };
    const QStringList vorher = journal();
    const QStringList buecher = ledger();

    TextFormat f;
    f.trenner = u";"_s;
    f.oem = true;
    f.dezimal = u"."_s;
    f.ttmmjj = true;
    f.kopfzeile = false;
    JournalAuswahl a;
    a.spalten = zarirurSpalten();
    a.von = u"01.01.2024"_s;
    a.bis = u"31.12.2024"_s;
    const QString pfad = ordner + u"/JOURNAL.ZLT"_s;
    ASSERT_TRUE(journalExportieren(*module, a, f, pfad).ok());

    db::Database &books = module->books();
    for (const QString &tabelle : {u"J"_s, u"KUMSATZ"_s, u"OP"_s})
        books.exec(u"DELETE FROM "_s + tabelle);
    books.exec(u"UPDATE K SET Saldo = 0, Ebwert = 0, Erstebuchung = 0, Letztebuchung = 0"_s);
    b1->J.refresh();
    ASSERT_EQ(ledger(), QStringList());

    const Standardverbindungen standard = standardverbindungen(4, 8);
    ImportLauf lauf;
    lauf.klasse = Dateiklasse::Buchungen;
    lauf.einstellungen.verbindungen = standard.verbindungen;
    lauf.einstellungen.trenner = u";"_s;
    lauf.oem = standard.oem;
    lauf.ersteZeileDaten = true;
    const LaufErgebnis r = dateieinlesen(*b1, pfad, lauf);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.fehler, QStringList());
    EXPECT_EQ(journal(), vorher);
    EXPECT_EQ(ledger(), buecher);
}

} // namespace
} // namespace zelto::exchange
