// Customers and suppliers carry the VAT of what is booked against them, however they were made:
// in the account window (when a booking names a number the chart lacks), by the account
// automation of the runs, by the text import of personal accounts, or from the Trevo link. On the
// shipped SKR03 chart, a sale 10000 / 8400 of 1.190,00 books 190,00 output tax on 1776 and a
// purchase 3400 / 70000 of 595,00 books 95,00 input tax on 1576.

#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "core/datamodule/account_opening.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/scripted_vat_queries.h"
#include "core/datamodule/test_client.h"
#include "core/datamodule/trevo_server.h"
#include "core/routines/dates.h"
#include "exchange/text/partner_import.h"
#include "platform/db/database.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

void vatPumpen()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

template <typename T> T &vatKind(QWidget &fenster, const QString &name)
{
    T *w = fenster.findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return *w;
}

// The Trevo server link: a customer or supplier known by number, without VAT ID or country.
class VatTrevoServer : public datamodule::TrevoServer {
public:
    VatTrevoServer() { datamodule::trevoServer = this; }
    ~VatTrevoServer() override { datamodule::trevoServer = nullptr; }
    QString holetrevokontodaten(int nr) override
    {
        QStringList f(21);
        f[1] = u"TREVO"_s;
        f[2] = u"1"_s;
        f[3] = u"Trevo"_s;
        f[4] = QString::number(nr);
        f[16] = u"K"_s;
        f[18] = nr < 70000 ? u"KUNDE"_s : u"LIEFERANT"_s;
        f[20] = u"0"_s;
        return f.join(u';');
    }
};

class PersonalAccountVatTest : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        client.setOpenfertig(true);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(300);
        module->setwjstart(routines::sicheresdatum(2026, 1, 1));
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                             u" VALUES (3, ?, 'EUR', 1, 'Systemwaehrung')"_s,
                             QVariantList{routines::sicheresdatum(2002, 1, 1)});
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        picker = std::make_unique<TD_J4>();
        positionen = std::make_unique<TNewBilSelect>();
    }

    void TearDown() override
    {
        positionen.reset();
        picker.reset();
        b1.reset();
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    // The account window as the booking of an unknown number opens it: kind "Kontokorrent", a
    // name, "Schließen".
    void imFensterAnlegen(int nr)
    {
        AccountWindowOpening oeffnung;
        zelto::testing::imNaechstenModalen<TD_I1>([](TD_I1 &f) {
            QTimer::singleShot(20, &f, [fenster = &f] {
                auto &art = vatKind<QComboBox>(*fenster, u"Kontoart"_s);
                const int kontokorrent = art.findText(u"Kontokorrent"_s);
                art.setCurrentIndex(kontokorrent);
                Q_EMIT art.activated(kontokorrent);
                vatPumpen();
                auto &name = vatKind<QLineEdit>(*fenster, u"Bezeichnung"_s);
                name.setFocus();
                QTest::keyClicks(&name, u"Aus dem Fenster"_s);
                QTest::mouseClick(&vatKind<QPushButton>(*fenster, u"Schliessen"_s), Qt::LeftButton);
            });
        });
        module->ktonew(nr, false);
    }

    void ausTextdateiAnlegen(int nr)
    {
        exchange::ImportEinstellungen e;
        e.verbindungen = {u"01<-->01  Konto"_s, u"02<-->04  Name"_s};
        e.trenner = u";"_s;
        QString grund;
        QList<exchange::Bankaenderung> aenderungen;
        EXPECT_TRUE(exchange::personenkontoeinlesen(*b1, e, QString::number(nr) + u";Import"_s,
                                                    grund, aenderungen))
            << grund.toStdString();
    }

    void vonTrevoAnlegen(int nr)
    {
        VatTrevoServer server;
        module->setusetrevo(2);
        module->ktonew(nr, false);
        module->setusetrevo(0);
    }

    // One row as the main window posts it: chart accounts typed that the ledger lacks are taken
    // from the chart, the account automatic sets the VAT type of the pair, the rate is the one
    // proposed.
    void buchen(int soll, int haben, double brutto)
    {
        for (int kto : {soll, haben}) {
            if (!module->Ktoexists(kto))
                module->ktonew(kto, true);
        }
        const int datum = routines::sicheresdatum(2026, 3, 10);
        db::Table &J = b1->J;
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
        J.fieldByName(u"Soll"_s).setAsInteger(soll);
        J.fieldByName(u"Haben"_s).setAsInteger(haben);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(brutto);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(0.19);
        b1->kombiustart = module->getkombiustart(datum, soll, haben, module->getUStVerfahren(datum),
                                                 b1->vg, b1->bmih, b1->erfart, b1->erfvg);
        try {
            J.post();
        } catch (const db::Abort &) {
            J.cancel();
            ADD_FAILURE() << soll << " an " << haben << " refused: "
                          << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
        }
    }

    // "<tax> <debit>/<credit>" of the tax posting of the row of `soll` against `haben`.
    QString steuer(int soll, int haben)
    {
        return module->books()
            .selectValue(u"SELECT printf('%.2f %d/%d', Steuerbetrag, UStSollkonto, USthabenkonto)"
                         u" FROM J WHERE Soll = ? AND Haben = ?"_s,
                         QVariantList{soll, haben})
            .toString();
    }

    QTemporaryDir configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_J4> picker;
    std::unique_ptr<TNewBilSelect> positionen;
    datamodule::ScriptedVatQueries fragen;
};

TEST_F(PersonalAccountVatTest, CustomersAndSuppliersMadeAnyWayCarryTheVatOfTheirBookings)
{
    const struct {
        const char *weg;
        int kunde;
        int lieferant;
        std::function<void(int)> anlegen;
    } wege[] = {
        {"account window", 10010, 70010, [this](int nr) { imFensterAnlegen(nr); }},
        {"account automation", 10020, 70020,
         [this](int nr) {
             EXPECT_TRUE(datamodule::kontoAnlegen(
                 *module, {nr, datamodule::kontoart::kontokorrent, u"Automatisch"_s}));
         }},
        {"text import", 10030, 70030, [this](int nr) { ausTextdateiAnlegen(nr); }},
        {"Trevo", 10040, 70040, [this](int nr) { vonTrevoAnlegen(nr); }},
    };
    for (const auto &w : wege) {
        SCOPED_TRACE(w.weg);
        for (const int nr : {w.kunde, w.lieferant}) {
            w.anlegen(nr);
            vatPumpen();
            b1->K.refresh();
            ASSERT_TRUE(module->Ktoexists(nr));
            EXPECT_EQ(module->books()
                          .selectValue(u"SELECT Ktoart FROM K WHERE Ktonr = ?"_s, QVariantList{nr})
                          .toInt(),
                      3);
        }
        buchen(w.kunde, 8400, 1190);
        buchen(3400, w.lieferant, 595);
        EXPECT_EQ(steuer(w.kunde, 8400), u"190.00 %1/1776"_s.arg(w.kunde));
        EXPECT_EQ(steuer(3400, w.lieferant), u"95.00 1576/%1"_s.arg(w.lieferant));
    }
    EXPECT_TRUE(fragen.asked().isEmpty()) << fragen.asked().join(u", "_s).toStdString();
}

} // namespace
} // namespace zelto::accounts
