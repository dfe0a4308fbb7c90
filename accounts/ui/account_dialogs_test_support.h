// What the window tests of the account sheet and its dialogs share: the sheet window shown on an
// account for May 2025, and a way to act on a modal dialog once it is open.
#pragma once

#include "accounts/accounts_test_fixture.h"
#include "accounts/ui/account_sheet_window.h"
#include "core/ui/print_button.h"
#include "platform/testing/modal_dialogs.h"
#include "report/report_printer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace zelto::accounts {

// The print dialog as the tests script it: cancelled, or OK on the printer selected or on the
// one it is told to choose.
class ScriptedPrintSetup : public coreui::PrintSetupDialog {
public:
    bool exec(QWidget *, int &) override
    {
        ++shown;
        if (accept && !waehlen.isEmpty())
            report::reportPrinter()->select(waehlen);
        return accept;
    }
    void setCopies(int) override {}

    bool accept = true;
    QString waehlen;
    int shown = 0;
};

class AccountDialogsTest : public AccountsFixture {
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        coreui::setPrintSetupDialog(&druckdialog);
    }

    void TearDown() override
    {
        fenster.reset();
        coreui::setPrintSetupDialog(nullptr);
        AccountsFixture::TearDown();
    }

    static void pumpen()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The sheet of `konto` for May 2025, shown.
    TD_K1 &zeigen(int konto)
    {
        if (!fenster)
            fenster = std::make_unique<TD_K1>();
        fenster->kontonummer_ = konto;
        fenster->resize(1000, 600);
        fenster->show();
        pumpen();
        kind<QLineEdit>(*fenster, u"Edit2"_s).setText(u"01.05.2025"_s);
        kind<QLineEdit>(*fenster, u"Edit3"_s).setText(u"31.05.2025"_s);
        klick(*fenster, u"Button2"_s);
        return *fenster;
    }

    template <typename T> static T &kind(QWidget &w, const QString &name)
    {
        T *k = w.findChild<T *>(name);
        EXPECT_NE(k, nullptr) << name.toStdString();
        return *k;
    }

    static void klick(QWidget &w, const QString &name)
    {
        QTest::mouseClick(&kind<QPushButton>(w, name), Qt::LeftButton);
        pumpen();
    }

    // Clicks `button` of `w`; once a modal dialog of type T is open, hands it to `act`, which
    // closes it. False when no such dialog opened.
    template <typename T>
    bool imDialog(QWidget &w, const QString &button, const std::function<void(T &)> &act)
    {
        bool gesehen = false;
        const QPointer<QTimer> wache = zelto::testing::imNaechstenModalen<T>([&gesehen, act](T &d) {
            gesehen = true;
            act(d);
            if (d.isVisible())
                d.reject();
        });
        QTest::mouseClick(&kind<QPushButton>(w, button), Qt::LeftButton);
        pumpen();
        delete wache.data();
        return gesehen;
    }

    // The dialog fits a 1366 × 768 screen.
    static void passtAufLaptop(QWidget &d)
    {
        EXPECT_LE(d.frameGeometry().width(), 1366);
        EXPECT_LE(d.frameGeometry().height(), 768);
    }

    ScriptedPrintSetup druckdialog;
    std::unique_ptr<TD_K1> fenster;
};

} // namespace zelto::accounts
