// The fixture of the tests that open real clients from the client-selection window: a program
// folder with the template client's reference data, the window with its data-module bridge, and a
// script that answers the modal dialogs (the client's main window among them) in order.
#pragma once

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/os/ini_file.h"
#include "platform/os/user_names.h"
#include "platform/testing/test_seams.h"
#include "platform/zip/archive_extract.h"
#include "shell/backups.h"
#include "shell/data_module_bridge.h"
#include "shell/shell_test_support.h"
#include "shell/ui/client_selection_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/new_client_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

namespace zelto::shell::openingtest {

using namespace Qt::Literals::StringLiterals;
using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

inline QString arbeit()
{
    return programFolder() + u"/Arbeit"_s;
}

inline QString mandantenordner(int r = 1)
{
    return programFolder() + u"/data/ZLT"_s + routines::nullfuenfstellig(r);
}

inline QString sicherungsordner(int r = 1)
{
    return programFolder() + u"/backups/"_s + routines::nullfuenfstellig(r);
}

inline QStringList dateien(const QString &ordner, const QString &muster = u"*"_s)
{
    return QDir(ordner).entryList({muster}, QDir::Files, QDir::Name);
}

// Every file of a folder with its bytes.
inline std::map<QString, QByteArray> inhalt(const QString &ordner)
{
    std::map<QString, QByteArray> ergebnis;
    for (const QString &name : dateien(ordner))
        ergebnis[name] = readFile(ordner + u'/' + name);
    return ergebnis;
}

// Whether a database file holds the table; read through a database of its own.
inline bool hatTabelle(const QString &datei, const QString &tabelle)
{
    db::Database &pruefung = db::Database::define(u"PRUEFUNG"_s, datei);
    pruefung.open();
    const bool da = pruefung.tableExists(tabelle);
    pruefung.close();
    return da;
}

// Answers the modal dialogs of the code under test in order: each handler gets the next modal
// dialog that opens.
class ModalScript {
public:
    ModalScript()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    ~ModalScript()
    {
        EXPECT_TRUE(handlers_.empty())
            << handlers_.size() << " dialogs never came; messages shown: "
            << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
    }

    void then(std::function<void(QDialog *)> handler) { handlers_.push_back(std::move(handler)); }
    // The client's window: `check` runs while it is open, then it closes with `code`.
    void session(int code, std::function<void(TD_A1 *)> check = {})
    {
        then([code, check](QDialog *dialog) {
            auto *fenster = qobject_cast<TD_A1 *>(dialog);
            ASSERT_TRUE(fenster) << dialog->objectName().toStdString();
            if (check)
                check(fenster);
            fenster->beenden(code);
        });
    }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_ || handlers_.empty() || !dialog->isVisible())
            return;
        // A main window that restarts the client by itself (a new client, the euro seeded) is
        // not the test's to answer, nor are the system currencies it shows after the seed.
        if (auto *fenster = qobject_cast<TD_A1 *>(dialog); fenster && fenster->schliesstSich())
            return;
        if (dialog->objectName() == u"TD_H4"_s) {
            dialog->accept();
            return;
        }
        last_ = dialog;
        auto handler = std::move(handlers_.front());
        handlers_.pop_front();
        handler(dialog);
    }

    QTimer timer_;
    QPointer<QDialog> last_;
    std::deque<std::function<void(QDialog *)>> handlers_;
};

class ClientOpeningTest : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The template client's reference files, and a bank-code file.
        QList<QPair<QString, QByteArray>> vorlage;
        const QDir fixtures(QStringLiteral(ZELTO_DATAMODULE_FIXTURES));
        for (const QString &name : fixtures.entryList(QDir::Files))
            vorlage.append({name, readFile(fixtures.filePath(name))});
        ASSERT_TRUE(testsupport::writeZip(programFolder() + u"/ZELTODATA.ZIP"_s, vorlage));
        ASSERT_TRUE(writeFile(programFolder() + u'/' + datamodule::bankCodeFileName(),
                              QByteArray("10000000Bundesbank").leftJustified(139, ' ') +
                                  "MARKDEF1100" + QByteArray(20, ' ') + "\r\n"));
    }

    void TearDown() override
    {
        schliessen();
        ShellTest::TearDown();
    }

    TD_O1 &open()
    {
        schliessen();
        window_ = std::make_unique<TD_O1>(programFolder());
        bridge_ = std::make_unique<DataModuleBridge>(window_->auswahl());
        datamodule::setClientSelection(bridge_.get());
        EXPECT_EQ(window_->erzeugen(), TD_O1::Ende::Nein);
        window_->show();
        return *window_;
    }

    void schliessen()
    {
        datamodule::setClientSelection(nullptr);
        window_.reset();
        bridge_.reset();
        for (const QString &name : {u"ZELTOV23"_s, u"ZELTOV23U"_s, u"PRUEFUNG"_s}) {
            if (db::Database *database = db::Database::find(name))
                database->close();
        }
        db::Database &memory = db::Database::memory();
        for (const QString &table : memory.tableNames())
            memory.deleteTable(table);
    }

    QPushButton *startknopf() const { return window_->findChild<QPushButton *>(u"Button5"_s); }

    int status(int r) const
    {
        return os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s)
            .readInteger(QString::number(r), u"Status"_s, -1);
    }

    // Sets up slot 1 as "Muster GmbH" through "Einrichten" and closes it with code 0. The new
    // client is saved and opened again at once by its main window (one backup for that round),
    // then closed by the script (the second backup).
    void einrichten()
    {
        TD_O1 &window = open();
        window.waehle(1);
        ModalScript script;
        script.then([](QDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), u"TD_O4"_s);
            EXPECT_EQ(dialog->findChild<QLineEdit *>(u"Edit4"_s)->text(),
                      programFolder() + u"/data/ZLT00001"_s);
            dialog->findChild<QLineEdit *>(u"Edit1"_s)->setText(u"Muster GmbH"_s);
            dialog->findChild<QComboBox *>(u"ComboBox1"_s)->setCurrentIndex(3);
            dialog->findChild<QPushButton *>(u"Button1"_s)->click();
        });
        script.session(0, [this](TD_A1 *fenster) {
            EXPECT_EQ(fenster->windowTitle(), u"ZELTO (Muster GmbH)"_s);
            EXPECT_EQ(status(1), SlotStatus::WirdBearbeitet);
            EXPECT_FALSE(window_->isVisible());
            ASSERT_TRUE(datamodule::D_C1);
            EXPECT_EQ(datamodule::D_C1->getkr(), 3);
            // The VAT cases are cached by the time the client's window shows.
            EXPECT_EQ(
                int(datamodule::D_C1->ustfallcache.size()),
                datamodule::D_C1->books().selectValue(u"SELECT COUNT(*) FROM ustcases"_s).toInt());
            EXPECT_FALSE(datamodule::D_C1->ustfallcache.empty());
        });
        ASSERT_EQ(startknopf()->text(), u"Einrichten"_s);
        startknopf()->click();
    }

    std::unique_ptr<TD_O1> window_;
    std::unique_ptr<DataModuleBridge> bridge_;
};

} // namespace zelto::shell::openingtest
