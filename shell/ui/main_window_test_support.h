// The main window on an open test client, for the window tests: the accounts, VAT cases and
// rates of the booking tests, keys typed with the posted messages delivered between them.
#pragma once

#include "shell/ui/main_window.h"

#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/ui/dataset_table_model.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {

using namespace Qt::Literals::StringLiterals;

// The client as the opening leaves it once everything is open: typed amounts count.
class GeoeffneterMandant : public datamodule::ClientSelection {
public:
    explicit GeoeffneterMandant(const datamodule::TestClient &client) : client_(client) {}
    QString tempvz() const override { return client_.tempvz(); }
    int aktuell() const override { return client_.aktuell(); }
    bool openfertig() const override { return true; }

private:
    const datamodule::TestClient &client_;
};

// The main window shown on the open client and keys typed into it, with the posted messages
// delivered between them.
class MainWindowKeys {
protected:
    TD_A1 &zeigen(int tag = TD_A1::TagBrutto | TD_A1::TagUSt, int condition = 0)
    {
        fenster = std::make_unique<TD_A1>();
        fenster->condition = condition;
        fenster->setTagBits(tag);
        fenster->resize(1366, 768);
        fenster->show();
        fenster->activateWindow();
        // A window that restarts the client closes by itself instead.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return fenster->isActiveWindow() || !fenster->isVisible(); }));
        pumpen();
        return *fenster;
    }

    static void pumpen()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QTableView &grid() { return *fenster->grid(); }
    JournalGridModel &model() { return fenster->gridModel(); }

    QWidget *ziel()
    {
        QWidget *fokus = QApplication::focusWidget();
        return fokus ? fokus : fenster->grid();
    }
    // Keys to whatever has the focus, one at a time, with the posted messages delivered between.
    void tippen(const QString &text)
    {
        for (const QChar c : text) {
            QTest::keyClick(ziel(), c.toLatin1());
            pumpen();
        }
    }
    void taste(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(ziel(), key, modifiers);
        pumpen();
    }
    JournalGridModel::Spalte aktuelleSpalte()
    {
        return model().spalteAn(grid().currentIndex().column());
    }
    void aufSpalte(JournalGridModel::Spalte spalte)
    {
        grid().setCurrentIndex(model().index(grid().currentIndex().row(), model().column(spalte)));
        pumpen();
    }
    QStringList titel()
    {
        QStringList result;
        for (int c = 0; c < model().columnCount(); ++c)
            result << model().headerData(c, Qt::Horizontal).toString();
        return result;
    }

    std::unique_ptr<TD_A1> fenster;
};

// A second system currency, so that the window opens without seeding one.
inline void systemwaehrungEintragen(datamodule::TD_C1 &c1)
{
    c1.books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                    u" VALUES (3, ?, 'EUR', 1, 'Systemwaehrung')"_s,
                    QVariantList{routines::sicheresdatum(2002, 1, 1)});
}

// The accounts, VAT cases and rates of the booking tests, a summary account 1999, and a second
// system currency.
class MainWindowTest : public datamodule::BookingTest, public MainWindowKeys {
protected:
    void SetUp() override
    {
        BookingTest::SetUp();
        module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Isvkto) VALUES (1999, 1, 1)"_s);
        module->K.refresh();
        module->setgsform(300);
        module->setwjstart(routines::sicheresdatum(2000, 1, 1));
        systemwaehrungEintragen(*module);
        datamodule::setClientSelection(&offen);
    }

    void TearDown() override
    {
        fenster.reset();
        datamodule::setClientSelection(&client);
        BookingTest::TearDown();
    }

    db::Table &J() { return b1->J; }

    void zeileEinfuegen(int zaehler, int datum, const QString &beleg, int soll, int haben,
                        double brutto, const QString &kommentar = {})
    {
        module->books().exec(
            u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
            u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
            u" Steuerbetrag, Erfolgsrechnung, Kommentar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0,"
            u" 0, 0, 0, '', ?)"_s,
            QVariantList{zaehler, datum, datum, beleg, soll, haben, brutto, brutto, kommentar});
    }

    GeoeffneterMandant offen{client};
};

} // namespace zelto::shell
