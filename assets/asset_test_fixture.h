// Tests of the register on an opened client: the fiscal year is the calendar year, the business
// started in 2000, the official depreciation table is the three-row fixture of testdata/assets.
// `c1` is the open register; `anlage` records an asset in the master and its acquisition.
#pragma once

#include "assets/depreciation_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace zelto::assets {

using namespace Qt::Literals::StringLiterals;

// An asset as the tests record it: master row and acquisition.
struct Anlage {
    int kto = 1;
    int wgart = 1;
    int anschaffung = 0;
    double betrag = 0;
    int nutzungsdauer = 120;
    int verfahren = 2;
    int abschrbeginn = 1;
    double restwert = 0;
    double ewert = 0;
    int bilpos = 7;
    int bauantrag = 0;
    int fertig = 0;
    int fibukto = 0;
};

class AssetTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), ziel));
        module->setwjstart(tag(2024, 1, 1));
        module->setgtstart(tag(2000, 1, 1));
        c1 = std::make_unique<TC1>();
    }
    void TearDown() override
    {
        c1.reset();
        OpenClientTest::TearDown();
    }
    void registerNeu()
    {
        c1.reset();
        c1 = std::make_unique<TC1>();
    }

    // Makes the client one kept in euros from the start, as a new client is, and opens the
    // register again on a fresh `Werte` table, whose limits are then stored in euros.
    void euroMandant()
    {
        books().exec(u"UPDATE EMD SET TextA = 'EUR', Ab = ? WHERE Art = 3"_s, {tag(2002, 1, 1)});
        module->waehrungenladen();
        c1.reset();
        books().deleteTable(u"Werte"_s);
        c1 = std::make_unique<TC1>();
    }

    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }
    static int tag(const QString &text) { return routines::textdatum(text); }

    db::Database &books() { return module->books(); }

    // The master row and the acquisition; the row number of the acquisition row.
    int anlage(const Anlage &a)
    {
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                     u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                     u" Abschrbeginn, Restwert, EWert, Bilpos, Bauantrag, Fertig, FiBuKto)"
                     u" VALUES (1, ?, 'Anlage', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     QVariantList{a.kto, a.wgart, a.anschaffung, a.betrag, a.nutzungsdauer,
                                  a.verfahren, a.abschrbeginn, a.restwert, a.ewert, a.bilpos,
                                  a.bauantrag, a.fertig, a.fibukto});
        Zugang z;
        z.art = a.abschrbeginn;
        z.termin = a.anschaffung;
        z.nutzungsdauer = a.nutzungsdauer;
        z.betrag = a.betrag;
        z.verfahren = a.verfahren;
        z.wgart = a.wgart;
        z.bauantrag = a.bauantrag;
        z.fertig = a.fertig;
        z.restwert = a.restwert;
        return c1->AddZugang(a.kto, z, 0);
    }

    // The depreciation rows (kinds 21 to 25) of an asset as "dd.mm.yyyy kind amount".
    QStringList abschreibungen(int kto = 1)
    {
        QStringList zeilen;
        db::Rows r(books(),
                   u"SELECT Termin, Art, Betrag FROM AnlPlan WHERE KtoNr = ? AND Art BETWEEN 21"
                   u" AND 25 ORDER BY Termin, Art"_s,
                   QVariantList{kto});
        while (r.next())
            zeilen << routines::datumttmmjjjj(r.integer(0)) + u' ' + QString::number(r.integer(1)) +
                          u' ' + QString::number(r.number(2), 'f', 2);
        return zeilen;
    }

    int zeilenVon(const QString &tabelle)
    {
        return books().selectValue(u"SELECT COUNT(*) FROM "_s + tabelle).toInt();
    }

    std::unique_ptr<TC1> c1;
};

} // namespace zelto::assets
