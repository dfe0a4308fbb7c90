/*
 * Drives the proxy dialog with real clicks and key presses and checks what reaches the user's
 * settings. The fixture stores one known set of settings, hands the client to the dialog and shows
 * it, so each test starts from the same filled fields. The tests then compare the fields with the
 * store after closing, refusing, resetting and showing again.
 */
#include "vat/elster/ui/proxy_dialog.h"

#include "core/datamodule/test_client.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/proxy_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::elsterui {
namespace {

using namespace Qt::Literals::StringLiterals;

class ProxyDialogTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class comes first because it provides `module`. The settings must be stored and
        // the client set before `show()`, since the fields are filled from them on showing.
        OpenClientTest::SetUp();
        elster::proxySpeichern(*module,
                               {u"Digest"_s, u"geheim"_s, 8080, u"proxy.example"_s, u"anna"_s});
        dialog.setMandant(module.get());
        dialog.show();
    }

    void setzen(QLineEdit *feld, const QString &text)
    {
        // Typing adds to what is there: without clearing, "3128" typed after the stored "8080"
        // would give "80803128".
        feld->clear();
        QTest::keyClicks(feld, text);
    }

    int zeilen()
    {
        // The five proxy settings are the rows with `art` 81 to 85, so 0 means that none of them
        // is left.
        return module->userBooks()
            .selectValue(u"SELECT COUNT(*) FROM eud WHERE art BETWEEN 81 AND 85"_s)
            .toInt();
    }

    TProxy dialog;
};

TEST_F(ProxyDialogTest, ShowsTheStoredSettings)
{
    EXPECT_EQ(dialog.windowTitle(), u"Proxy Einstellungen"_s);
    EXPECT_EQ(dialog.ComboBoxAuthentication->currentText(), u"Digest"_s);
    EXPECT_EQ(dialog.EditPort->text(), u"8080"_s);
    EXPECT_EQ(dialog.EditServer->text(), u"proxy.example"_s);
    EXPECT_EQ(dialog.EditUsername->text(), u"anna"_s);
    EXPECT_EQ(dialog.EditPassword->text(), u"geheim"_s);
    // The password shows a star for every character.
    EXPECT_EQ(dialog.EditPassword->displayText(), u"******"_s);
    EXPECT_TRUE(dialog.EditPort->toolTip().startsWith(u"Gültige Werte: 0 - 65535\r\n"_s));
    EXPECT_LE(dialog.height(), 768);
}

TEST_F(ProxyDialogTest, ClosingStoresWhatIsShown)
{
    setzen(dialog.EditServer, u"socks5://10.1.1.1"_s);
    setzen(dialog.EditPort, u"3128"_s);
    dialog.ComboBoxAuthentication->setCurrentText(u"NTLM"_s);
    QTest::mouseClick(dialog.ButtonSchliessen, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    const elster::Proxyangaben a = elster::proxyLesen(*module);
    EXPECT_EQ(a.server, u"socks5://10.1.1.1"_s);
    EXPECT_EQ(a.port, 3128);
    EXPECT_EQ(a.methode, u"NTLM"_s);
    // The password was not touched and comes back as stored, although the whole form was saved.
    EXPECT_EQ(a.passwort, u"geheim"_s);
}

TEST_F(ProxyDialogTest, APortThatIsNoPortKeepsTheDialogAndTheStoredSettings)
{
    // One text that is no number and one number above 65535.
    for (const QString &port : {u"abc"_s, u"70000"_s}) {
        SCOPED_TRACE(port.toStdString());
        setzen(dialog.EditServer, u"anders.example"_s);
        setzen(dialog.EditPort, port);
        QTest::mouseClick(dialog.ButtonSchliessen, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // The title bar's way out must refuse as the button does.
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(elster::proxyLesen(*module).server, u"proxy.example"_s);
        EXPECT_EQ(elster::proxyLesen(*module).port, 8080);
    }
    // Two ports, each refused once by the button and once by `close()`, make four messages.
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(),
              QStringList(4, u"Der Proxy-Port muss eine ganze Zahl von 0 bis 65535 sein."_s));
    // Escape leaves without storing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(elster::proxyLesen(*module).server, u"proxy.example"_s);
}

TEST_F(ProxyDialogTest, ResetDeletesEverythingAndClosingStoresNothing)
{
    QTest::mouseClick(dialog.ButtonReset, Qt::LeftButton);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(dialog.ComboBoxAuthentication->currentText(), u"Any"_s);
    EXPECT_EQ(dialog.EditPort->text(), u"0"_s);
    EXPECT_EQ(dialog.EditServer->text(), QString());
    // The port still shows 0, so even a newly typed server must not create a row.
    setzen(dialog.EditServer, u"neu.example"_s);
    QTest::mouseClick(dialog.ButtonSchliessen, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(ProxyDialogTest, AnUnknownMethodShowsAny)
{
    // Row 81 is changed behind the dialog's back, so it has to be hidden and shown again to read
    // the new value.
    dialog.hide();
    module->userBooks().exec(u"UPDATE eud SET textb = 'Kerberos' WHERE art = 81"_s);
    dialog.show();
    EXPECT_EQ(dialog.ComboBoxAuthentication->currentText(), u"Any"_s);
}

} // namespace
} // namespace zelto::elsterui
