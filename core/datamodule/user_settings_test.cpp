/*
 * Checks the typed settings accessors of `TD_C1` against an open client, covering both the values
 * they return and the rows they leave behind. The tests write through the setters, then read or
 * alter `EUD` and `EMD` directly by SQL, so that the two copies can be made to differ and the
 * per-user switch shows which one a getter consults. SQL edits bypass the members `Fpvdd` and
 * `Futrevo`, so a test has to reset these to 0 before such an edit becomes visible. Printer lists
 * come from a fake that the tests reshape between calls.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// The helpers `eud` and `emd` query the databases directly, past the accessors and their caches.
// They take the number exactly as stored, so a caller of `emd` adds the 1000000 itself: number 70
// is looked up as 1000070. `column` is pasted into the SQL text, which lets a caller pass an
// expression instead of a plain name.
class UserSettingsTest : public OpenClientTest {
protected:
    QVariant eud(const QString &column, int art)
    {
        return module->userBooks().selectValue(
            u"SELECT "_s + column + u" FROM eud WHERE art = :a"_s, QVariantMap{{u"a"_s, art}});
    }
    QVariant emd(const QString &column, int art)
    {
        return module->books().selectValue(u"SELECT "_s + column + u" FROM emd WHERE art = :a"_s,
                                           QVariantMap{{u"a"_s, art}});
    }
};

TEST_F(UserSettingsTest, DefaultsWithoutRows)
{
    // Rows a client already has would hide the defaults, so they go first; in `EMD` the condition
    // spares the rows up to 1000000, which are not per-user copies.
    module->userBooks().exec(u"DELETE FROM eud"_s);
    module->books().exec(u"DELETE FROM emd WHERE art > 1000000"_s);
    // Both positions of the switch can share one client because the prompt and Trevo getters leave
    // their caches at 0 when they find no row, so the second pass looks again.
    for (bool perUser : {false, true}) {
        SCOPED_TRACE(perUser ? "per user" : "per client");
        module->setNachUserSpeichern(perUser);
        EXPECT_EQ(module->getbelegfortschreibungsart(), 0);
        EXPECT_EQ(module->getkommentarfortschreibungsart(), 1);
        EXPECT_TRUE(module->getpromptvordemdruck());
        EXPECT_EQ(module->getusetrevo(), 0);
        EXPECT_EQ(module->getTrevohost(), QString());
        EXPECT_EQ(module->getTrevohttpport(), QString());
        EXPECT_EQ(module->getschriftfarbe(124), 0);
        // The defaults are written in hexadecimal in the accessor: 0x808080 is 8421504 and
        // 0xC0C0C0 is 12632256. Number 123 is left out here because its default follows the
        // palette.
        EXPECT_EQ(module->getschriftfarbe(125), 8421504);
        EXPECT_EQ(module->getschriftfarbe(126), 12632256);
        // Number 39 has no row and reads as -1, so the getter returns before it looks at column
        // 45.
        EXPECT_EQ(module->getbreite(45), -1);
        EXPECT_EQ(module->getkaksdir(), QString());
        EXPECT_EQ(module->getstoredpath(22001, false), QString());
        EXPECT_EQ(module->getstoredpath(20011, false), QString());
    }
    const QString home = QDir::homePath();
    struct Case {
        int art;
        QString path;
    };
    const Case paths[] = {
        {18, home + u"/JOURNAL.ZLT"_s},  {19, home + u"/KTODATEN.ZLT"_s},
        {20, home + u"/KRE_DEB.ZLT"_s},  {20000, home + u"/ABHOLEN/XXX.TXT"_s},
        {20010, home + u"/ZELTO.xml"_s},
    };
    // The switch is still on from the last pass above, so each call searches both emptied tables
    // before it falls back to the file in the home folder.
    for (const Case &c : paths) {
        SCOPED_TRACE(c.art);
        EXPECT_EQ(module->getstoredpath(c.art, false), c.path);
    }
}

TEST_F(UserSettingsTest, ANewClientContinuesDocumentNumbersPerUser)
{
    module->setNachUserSpeichern(true);
    // The getter's own fallback is 0, so a 2 can only come from a row the new client already
    // holds.
    EXPECT_EQ(module->getbelegfortschreibungsart(), 2);
}

TEST_F(UserSettingsTest, NumbersFollowThePerUserSwitch)
{
    module->setbelegfortschreibungsart(3);
    module->setkommentarfortschreibungsart(0);
    module->setschriftfarbe(123, 255);
    module->setTrevohost(u"trevo.example.de"_s);
    module->setTrevohttpport(u"8080"_s);
    // A second user changes the client-wide copies.
    module->books().exec(u"UPDATE emd SET texta = '1' WHERE art IN (1000001, 1000070)"_s);
    module->books().exec(u"UPDATE emd SET texta = '9' WHERE art = 1000123"_s);

    struct Case {
        bool perUser;
        int beleg;
        int kommentar;
        int farbe;
    };
    // The setters wrote 3, 0 and 255 to both tables and the SQL then changed the `EMD` copies to
    // 1, 1 and 9, so each expected value tells which table was read. Host and port were left equal
    // in both.
    const Case cases[] = {{true, 3, 0, 255}, {false, 1, 1, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perUser ? "per user" : "per client");
        module->setNachUserSpeichern(c.perUser);
        EXPECT_EQ(module->getbelegfortschreibungsart(), c.beleg);
        EXPECT_EQ(module->getkommentarfortschreibungsart(), c.kommentar);
        EXPECT_EQ(module->getschriftfarbe(123), c.farbe);
        EXPECT_EQ(module->getTrevohost(), u"trevo.example.de"_s);
        EXPECT_EQ(module->getTrevohttpport(), u"8080"_s);
    }
    EXPECT_EQ(eud(u"descr"_s, 1), QVariant(u"Belegfortschreibung"_s));
    EXPECT_EQ(emd(u"descr"_s, 1000070), QVariant(u"Kommentarfortschreibung"_s));
}

TEST_F(UserSettingsTest, ThePromptAndTheTrevoModeAreCached)
{
    module->setNachUserSpeichern(true);
    module->setpromptvordemdruck(false);
    EXPECT_FALSE(module->getpromptvordemdruck());
    EXPECT_EQ(eud(u"descr"_s, 2), QVariant(u"Prompt vor Drucken"_s));
    EXPECT_EQ(emd(u"texta"_s, 1000002), QVariant(u"0"_s));
    module->userBooks().exec(u"UPDATE eud SET texta = '1' WHERE art = 2"_s);
    // The setter left `Fpvdd` at 1, meaning "no", and the getter answers from it without reading
    // the changed row.
    EXPECT_FALSE(module->getpromptvordemdruck());
    // 0 means "not read yet": the next call reads the text "1", sets `Fpvdd` to 2 and returns
    // true.
    module->Fpvdd = 0;
    EXPECT_TRUE(module->getpromptvordemdruck());

    module->setusetrevo(2);
    EXPECT_EQ(module->getusetrevo(), 2);
    EXPECT_EQ(eud(u"descr"_s, 6), QVariant(u"Trevo Übernahme"_s));
    EXPECT_EQ(emd(u"descr"_s, 1000006), QVariant(u"Trevo benutzen"_s));
    module->userBooks().exec(u"UPDATE eud SET texta = '1' WHERE art = 6"_s);
    EXPECT_EQ(module->getusetrevo(), 2);
    // `Futrevo` holds the mode plus one, 3 for mode 2, which keeps 0 free for "not read yet";
    // without this reset the changed row would stay unseen.
    module->Futrevo = 0;
    EXPECT_EQ(module->getusetrevo(), 1);
}

TEST_F(UserSettingsTest, ColumnWidthsCountOnlyWhileRemembered)
{
    module->setNachUserSpeichern(true);
    module->setbreite(45, 120);
    // Number 39 is itself written through `setbreite`; a value of 0 or less turns the widths off
    // but leaves the stored 120 in place, so it returns once 39 is 1 again.
    module->setbreite(39, -1);
    EXPECT_EQ(module->getbreite(45), -1);
    module->setbreite(39, 1);
    EXPECT_EQ(module->getbreite(45), 120);
    EXPECT_EQ(module->getbreite(46), -1);
    EXPECT_EQ(eud(u"descr"_s, 45), QVariant(u"Journalbreite"_s));
    EXPECT_EQ(emd(u"descr"_s, 1000045), QVariant(u"Journalspaltenbreite"_s));
    module->setNachUserSpeichern(false);
    EXPECT_EQ(module->getbreite(45), 120);
    // Changes the client-wide copy of the switch number alone; `EUD` still holds 1, so the -1
    // below shows that 39 and the width come from the same table.
    module->books().exec(u"UPDATE emd SET texta = '-1' WHERE art = 1000039"_s);
    EXPECT_EQ(module->getbreite(45), -1);
}

TEST_F(UserSettingsTest, MenuFlagsAndColours)
{
    module->setnotshow(15, true);
    // The second call meets an existing row and changes its `texta` alone; the description checked
    // below dates from the first call.
    module->setnotshow(15, false);
    // 30 is not among the accepted numbers, so the setter returns before writing a row.
    module->setnotshow(30, true);
    EXPECT_EQ(eud(u"texta"_s, 15), QVariant(u"0"_s));
    EXPECT_EQ(eud(u"descr"_s, 15), QVariant(u"Nicht im Menü zeigen"_s));
    EXPECT_EQ(emd(u"texta"_s, 1000015), QVariant(u"0"_s));
    EXPECT_FALSE(eud(u"texta"_s, 30).isValid());

    const QString ini = os::programFolder() + u"/ZELTO.INI"_s;
    module->setNachUserSpeichern(false);
    module->setfensterfarbe(100);
    // The -5 is the fallback passed to the read, so getting it back means the entry was not
    // written while per-user storage is off.
    EXPECT_EQ(os::IniFile(ini).readInteger(u"Farben"_s, u"Fensterhintergrund"_s, -5), -5);
    module->setNachUserSpeichern(true);
    module->setfensterfarbe(14610415);
    module->setjournalcolor(15461355);
    EXPECT_EQ(os::IniFile(ini).readInteger(u"Farben"_s, u"Fensterhintergrund"_s, -5), 14610415);
    EXPECT_EQ(eud(u"texta"_s, 128), QVariant(u"14610415"_s));
    EXPECT_EQ(emd(u"descr"_s, 1000127), QVariant(u"Journalcolor"_s));
}

TEST_F(UserSettingsTest, RememberedPathsAreOfferedPerUserOnly)
{
    const QString first = u"/home/u/journal.zlt"_s;
    const QString second = u"/media/stick/journal.zlt"_s;
    // A repeated path is appended again, so `second` appears twice; the empty path passed last
    // adds neither text nor a separator.
    const QString all = first + u'\r' + second + u'\r' + second;
    module->setstoredpath(18, first);
    module->setstoredpath(18, second);
    module->setstoredpath(18, second);
    module->setstoredpath(18, QString());

    module->setNachUserSpeichern(false);
    EXPECT_EQ(module->getstoredpath(18, false), QString(QDir::homePath() + u"/JOURNAL.ZLT"_s));
    module->setNachUserSpeichern(true);
    EXPECT_EQ(module->getstoredpath(18, false), all);
    EXPECT_EQ(module->getstoredpath(18, true), QString(QDir::homePath() + u"/JOURNAL.ZLT"_s));
    EXPECT_EQ(emd(u"textb"_s, 1000018), QVariant(all));

    // The client-wide copy serves a user without a row of his own.
    module->userBooks().exec(u"DELETE FROM eud WHERE art = 18"_s);
    EXPECT_EQ(module->getstoredpath(18, false), all);

    module->storekaksdir(u"/home/u/kaks"_s);
    // Unlike the remembered paths, this folder is replaced, not appended, and the empty value
    // after it leaves it alone.
    module->storekaksdir(u"/home/u/kaks2"_s);
    module->storekaksdir(QString());
    EXPECT_EQ(module->getkaksdir(), u"/home/u/kaks2"_s);
    EXPECT_EQ(eud(u"descr"_s, 20021), QVariant(u"KAKS Export Dir"_s));
    module->setNachUserSpeichern(false);
    EXPECT_EQ(module->getkaksdir(), QString());
}

TEST_F(UserSettingsTest, TheProxyPasswordIsStoredSealedOnly)
{
    const QString secret = u"Proxy-Geheim-99"_s;
    QString auth = u"basic"_s, pw = secret, server = u"proxy.example.de"_s, user = u"max"_s;
    // Port 0 makes the write return before it touches any field, although the other four values
    // are filled.
    int port = 0;
    module->getsetproxy(2, auth, pw, server, user, port);
    EXPECT_FALSE(eud(u"textb"_s, 84).isValid()) << "a write without port writes nothing";

    port = 3128;
    module->getsetproxy(2, auth, pw, server, user, port);
    QString emptyPassword;
    port = 8080;
    // The empty password is skipped while the port still changes to 8080, so one call can update
    // part of the proxy data.
    module->getsetproxy(2, auth, emptyPassword, server, user, port);
    EXPECT_NE(eud(u"textb"_s, 82).toString(), secret);

    // The text "x" and the port -1 are there to be overwritten; values left over from the caller
    // would show in the checks.
    QString readAuth = u"x"_s, readPw, readServer, readUser;
    int readPort = -1;
    module->getsetproxy(1, readAuth, readPw, readServer, readUser, readPort);
    EXPECT_EQ(readAuth, u"basic"_s);
    EXPECT_EQ(readPw, secret) << "an empty password keeps the stored one";
    EXPECT_EQ(readServer, u"proxy.example.de"_s);
    EXPECT_EQ(readUser, u"max"_s);
    EXPECT_EQ(readPort, 8080);
    EXPECT_FALSE(emd(u"texta"_s, 1000082).isValid()) << "the proxy lives in EUD only";

    close();
    // Searches the raw bytes of both files, so a plain copy of the password would be found in
    // whichever table or column it landed.
    for (const QString &file : {client.clientFile(), client.userFile()}) {
        SCOPED_TRACE(file.toStdString());
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_FALSE(raw.readAll().contains(secret.toUtf8()));
    }
    open();

    QTemporaryDir otherUser;
    // A fresh configuration folder stands for another user: the sealed password cannot be opened
    // there and reads as empty, while the server, stored as plain text, still reads.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(otherUser.path()).constData(), 1);
    module->getsetproxy(1, readAuth, readPw, readServer, readUser, readPort);
    EXPECT_EQ(readPw, QString());
    EXPECT_EQ(readServer, u"proxy.example.de"_s);
}

TEST_F(UserSettingsTest, PrintersAreRememberedByTheirPlaceInTheList)
{
    ui::FakePrinters &printers = zelto::testing::fakePrinters();
    printers.setPrinterNames({u"Laser"_s, u"PDF"_s, u"Farbe"_s});
    // The name is cut at the first comma and trimmed, which gives "PDF".
    printers.setDefaultPrinter(u"PDF, auf cups"_s);
    EXPECT_EQ(module->getstandarddruckername(), u"PDF"_s);

    struct Case {
        const char *name;
        std::function<int()> call;
        int index;
        QString stored;
    };
    // The cases run in this order on the one row 21004, and each begins with what the previous one
    // stored. The steps sit in a callable because the loop restores the printer list and the
    // default printer just before running them.
    const Case cases[] = {
        {"never stored: the default printer", [&] { return module->getprinter(4); }, 1, u"PDF"_s},
        {"stored by name",
         [&] {
             module->storeprinter(4, u"Farbe"_s);
             return module->getprinter(4);
         },
         2, u"Farbe"_s},
        {"an unknown name: the default printer",
         [&] {
             module->storeprinter(4, u"Gibt es nicht"_s);
             return module->getprinter(4);
         },
         1, u"PDF"_s},
        {"the list got shorter: the default printer",
         [&] {
             module->storeprinter(4, u"Farbe"_s);
             printers.setPrinterNames({u"Laser"_s, u"PDF"_s});
             return module->getprinter(4);
         },
         1, u"PDF"_s},
        {"no default printer either",
         [&] {
             printers.setPrinterNames({u"Laser"_s});
             printers.setDefaultPrinter(QString());
             // The row still carries the name "PDF" from the previous case, so the index 7 is not
             // consulted: the name is missing from the list, the default printer is too, and the
             // result is -1.
             module->userBooks().exec(u"UPDATE eud SET texta = '7' WHERE art = 21004"_s);
             return module->getprinter(4);
         },
         -1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printers.setPrinterNames({u"Laser"_s, u"PDF"_s, u"Farbe"_s});
        printers.setDefaultPrinter(u"PDF"_s);
        EXPECT_EQ(c.call(), c.index);
        // Reading also writes: `getprinter` stores the index and name it settled on, so the row is
        // checked after each call.
        EXPECT_EQ(eud(u"texta"_s, 21004), QVariant(QString::number(c.index)));
        EXPECT_EQ(eud(u"COALESCE(textb, '')"_s, 21004), QVariant(c.stored));
    }
    EXPECT_EQ(module->userBooks().selectValue(u"SELECT COUNT(*) FROM eud WHERE art = 21004"_s),
              QVariant(1));
    EXPECT_FALSE(emd(u"texta"_s, 1021004).isValid());
}

TEST_F(UserSettingsTest, APrinterAddedOrRemovedLeavesEveryKindOnItsPrinter)
{
    ui::FakePrinters &printers = zelto::testing::fakePrinters();
    printers.setPrinterNames({u"Laser"_s, u"PDF"_s, u"Fax Büro"_s});
    printers.setDefaultPrinter(u"PDF"_s);
    const QStringList stored{u"Laser"_s, u"Fax Büro"_s, u"PDF"_s, u"Laser"_s, u"Fax Büro"_s};
    for (int art = 0; art < 5; ++art)
        module->storeprinter(art, stored[art]);

    // In the first list Laser moves from 0 to 1 and Fax Büro from 2 to 3; in the second Fax Büro
    // goes to 1 and Laser back to 0. An index kept from before would therefore pick a wrong
    // printer.
    const struct {
        const char *name;
        QStringList list;
    } cases[] = {
        {"one added in front", {u"Farbe"_s, u"Laser"_s, u"PDF"_s, u"Fax Büro"_s}},
        {"one in between removed", {u"Laser"_s, u"Fax Büro"_s, u"PDF"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        printers.setPrinterNames(c.list);
        for (int art = 0; art < 5; ++art) {
            EXPECT_EQ(module->getprinter(art), c.list.indexOf(stored[art])) << art;
            EXPECT_EQ(eud(u"textb"_s, 21000 + art), QVariant(stored[art]));
        }
    }

    // A row of an older file without a name goes by its index.
    module->userBooks().exec(u"UPDATE eud SET texta = '2', textb = '' WHERE art = 21003"_s);
    // Index 2 in the last list, Laser, Fax Büro, PDF, is PDF. The read also fills in the missing
    // name, so from then on the row goes by name.
    EXPECT_EQ(module->getprinter(3), 2);
    EXPECT_EQ(eud(u"textb"_s, 21003), QVariant(u"PDF"_s));
}

} // namespace
} // namespace zelto::datamodule
