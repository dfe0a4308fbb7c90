/*
 * Runs `ericladen` and `ericentladen` on real files: a test puts a library, an archive, both or
 * neither in place, then compares the result code, the messages shown and the number of bound
 * entry points. The loader's steps show in these values: a present library loads directly,
 * otherwise the archive is unpacked, and failures differ by message. Binding, current folder and
 * shown messages outlast a single case. Loops therefore unload or clean up between cases and
 * compare only the messages added since `shownBefore`.
 */
#include "vat/elster/eric_loader.h"

#include "platform/zip/archive_writer.h"
#include "vat/elster/eric_entry_points.h"
#include "vat/elster/eric_test_support.h"

#include <QFileInfo>

namespace zelto::elster {
using namespace Qt::Literals::StringLiterals;

namespace {

// Adds archive building and binding counts to the common fixture.
class EricLoaderTest : public EricTest {
protected:
    // The archive beside the library folder, holding the library and a few companion files.
    void packArchive(const QString &standinFile, const QList<QPair<QString, QByteArray>> &extra = {
                                                     {u"plugins2/libcheckUSt_2025.so"_s, "plugin"},
                                                     {u"plugins2/config/eric.xml"_s, "<eric/>"}})
    {
        // An ASSERT in this helper leaves only the helper, not the calling test. `extra` replaces
        // the default companion files, it does not add to them.
        zip::ArchiveWriter writer(archive());
        ASSERT_TRUE(writer.addFile(u"libericapi.so"_s, standinFile));
        for (const auto &[name, data] : extra)
            ASSERT_TRUE(writer.addData(name, data));
        ASSERT_TRUE(writer.commit());
    }

    QString archiveMessage() const
    {
        // Written out in full and not taken from `ericDownloadAdresse`, so a change to the address
        // or folder text fails the tests.
        return u"Die Datei \"elsterdlls4332.zip\" wurde nicht gefunden oder ist beschädigt. "
               u"Laden Sie diese Datei durch Eingabe von "
               u"\"https://www.holvik-software.de/ftp/ericapi/elsterdlls4332.zip\" in das "
               u"Adressfeld Ihres Internetbrowsers herunter und kopieren sie in das Verzeichnis \""_s +
               home() + u"/Holvik Software/Elster/\"."_s;
    }

    static int boundCount()
    {
        int bound = 0;
        // Gives 0 with nothing bound and 37 with a complete library; a library lacking two
        // functions gives 35.
        for (const EricEntryPointInfo &info : ericEntryPoints())
            bound += isBound(info.entryPoint) ? 1 : 0;
        return bound;
    }

    // Both paths are made canonical, since the system reports the current folder with symbolic
    // links resolved and a plain text comparison could then fail.
    static QString currentFolder() { return QDir::current().canonicalPath(); }
    static QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
};

TEST_F(EricLoaderTest, LoadsAPresentLibraryWithoutNeedingTheArchive)
{
    installLibrary(full());
    // With no archive to fall back on, a result of 0 can only come from loading the installed file
    // directly.
    ASSERT_FALSE(QFileInfo::exists(archive()));

    EXPECT_EQ(ericladen(ericBibliotheksordner()), 0);
    EXPECT_EQ(boundCount(), ericEntryPointCount);
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_EQ(currentFolder(), canonical(ericBibliotheksordner()));
}

TEST_F(EricLoaderTest, FirstUseUnpacksTheArchiveIntoANewFolder)
{
    struct Case {
        const char *name;
        QString folder; // below the program folder
        bool createEmpty;
    } cases[] = {
        {"library folder absent", u"/Holvik Software/Elster/elsterdlls4332"_s, false},
        {"library folder empty", u"/Holvik Software/Elster/elsterdlls4332"_s, true},
        {"library folder and its parents absent", u"/a/b/c/elsterdlls4332"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder differs from `ericBibliotheksordner()`, which shows that the loader unpacks
        // into its argument and not into a fixed place.
        const QString folder = home() + c.folder;
        if (c.createEmpty) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        packArchive(full());

        EXPECT_EQ(ericladen(folder), 0);
        EXPECT_EQ(boundCount(), ericEntryPointCount);
        EXPECT_EQ(shownTexts(), QStringList());
        EXPECT_TRUE(QFileInfo::exists(folder + u"/libericapi.so"_s));
        // A file two levels down shows that the archive's subfolders are recreated, not only its
        // top-level files.
        QFile plugin(folder + u"/plugins2/config/eric.xml"_s);
        ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
        EXPECT_EQ(plugin.readAll(), "<eric/>");
        EXPECT_TRUE(QFileInfo::exists(folder + u"/plugins2/libcheckUSt_2025.so"_s));
        EXPECT_EQ(currentFolder(), canonical(folder));

        EXPECT_EQ(ericentladen(), 0);
        // A library left here by the first case would be loaded directly in the second, and the
        // unpacking would go untested. For the third case the folder is already gone, which
        // `removeRecursively` accepts.
        ASSERT_TRUE(QDir(home() + u"/Holvik Software/Elster/elsterdlls4332"_s).removeRecursively());
    }
}

TEST_F(EricLoaderTest, UnloadableLibraryIsUnpackedAgainFromTheArchive)
{
    ASSERT_TRUE(QDir().mkpath(ericBibliotheksordner()));
    QFile broken(libraryFile());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("half a library");
    // Closing writes the buffered text to disk, so the loader finds an existing file that fails to
    // load and turns to the archive.
    broken.close();
    packArchive(full());

    EXPECT_EQ(ericladen(ericBibliotheksordner()), 0);
    EXPECT_EQ(boundCount(), ericEntryPointCount);
    EXPECT_EQ(shownTexts(), QStringList());
    // The broken file has 14 bytes; equal sizes show that unpacking has overwritten it.
    EXPECT_EQ(QFileInfo(libraryFile()).size(), QFileInfo(full()).size());
}

TEST_F(EricLoaderTest, NoLibraryAndNoArchiveShowsOneMessage)
{
    // The order matters: the second case leaves its file behind, so the case without a library
    // must run first.
    struct Case {
        const char *name;
        QByteArray presentFile; // empty: no library file
    } cases[] = {
        {"folder without library", {}},
        {"unloadable library", "half a library"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shownBefore = shownTexts().size();
        ASSERT_TRUE(QDir().mkpath(ericBibliotheksordner()));
        if (!c.presentFile.isEmpty()) {
            // The inner block closes the file, and so writes it out, before the loader tries it.
            QFile file(libraryFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.presentFile);
        }

        EXPECT_EQ(ericladen(ericBibliotheksordner()), 1);
        // Exactly one new message: the loader returns at the missing archive and does not go on to
        // "Konnte EricAPI nicht laden".
        EXPECT_EQ(shownTexts().mid(shownBefore), QStringList{archiveMessage()});
        EXPECT_TRUE(allShownAreInformation());
        EXPECT_EQ(boundCount(), 0);
    }
}

TEST_F(EricLoaderTest, MissingEntryPointsAreReportedInBindingOrder)
{
    // The last missing name decides the result: `EricPruefeBIC` sets 26, then `EricCreateTH` later
    // in the table replaces it with 37. Code 43 also belongs to `EricVersion`, so only the message
    // tells which of the two is missing.
    struct Case {
        const char *name;
        QString library;
        QStringList messages;
        int result;
        QList<EricEntryPoint> unbound;
    } cases[] = {
        {"without EricPruefeBIC and EricCreateTH",
         withoutBicAndTh(),
         {u"Konnte EricPruefeBIC nicht finden"_s, u"Konnte EricCreateTH nicht finden"_s},
         37,
         {EricEntryPoint::EricPruefeBIC, EricEntryPoint::EricCreateTH}},
        {"without EricEntladePlugins",
         withoutEntladePlugins(),
         {u"Konnte EricEntladePlugins nicht finden"_s},
         43,
         {EricEntryPoint::EricEntladePlugins}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shownBefore = shownTexts().size();
        installLibrary(c.library);

        EXPECT_EQ(ericladen(ericBibliotheksordner()), c.result);
        EXPECT_EQ(shownTexts().mid(shownBefore), c.messages);
        EXPECT_TRUE(allShownAreInformation());
        EXPECT_EQ(boundCount(), ericEntryPointCount - c.unbound.size());
        for (EricEntryPoint missing : c.unbound)
            EXPECT_FALSE(isBound(missing));
        // Still loaded: the callers open their dialog.
        EXPECT_TRUE(isBound(EricEntryPoint::EricInitialisiere));
        // Releases this library before the next case installs a different one.
        EXPECT_EQ(ericentladen(), 0);
    }
}

TEST_F(EricLoaderTest, UnloadRunsThePluginUnloadWhenBoundAndAlwaysReleases)
{
    struct Case {
        const char *name;
        QString library;
        bool pluginsUnloaded;
    } cases[] = {
        {"complete library", full(), true},
        {"library without EricEntladePlugins", withoutEntladePlugins(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The call log grows across cases; the plug-in unload recorded by the first would
        // otherwise be found in the second, which expects none.
        QFile::remove(home() + u"/eric-calls.log"_s);
        installLibrary(c.library);
        // Only 1 means that no library is loaded. The incomplete library gives 43 here and is
        // still in memory.
        ASSERT_NE(ericladen(ericBibliotheksordner()), 1);
        // Checked before the unload as well, so that its absence afterwards is the work of
        // `ericentladen`.
        ASSERT_TRUE(isResident(libraryFile()));

        EXPECT_EQ(ericentladen(), 0);
        EXPECT_EQ(calls().contains(u"EricEntladePlugins"_s), c.pluginsUnloaded);
        EXPECT_FALSE(isResident(libraryFile()));
        EXPECT_EQ(boundCount(), 0);
        EXPECT_EQ(currentFolder(), canonical(ericBibliotheksordner()))
            << "the unload leaves the current folder as it is";
    }
}

TEST_F(EricLoaderTest, EveryLoadBindsAfresh)
{
    packArchive(full());
    ASSERT_EQ(ericladen(ericBibliotheksordner()), 0);
    EXPECT_EQ(ericentladen(), 0);
    EXPECT_EQ(boundCount(), 0);
    // After the unload the call is refused without touching the released library; the same call
    // returns 0 after the second load.
    EXPECT_EQ(EricBeende(), ericNotBound);

    // Once unpacked, the archive is no longer needed.
    ASSERT_TRUE(QFile::remove(archive()));
    EXPECT_EQ(ericladen(ericBibliotheksordner()), 0);
    EXPECT_EQ(boundCount(), ericEntryPointCount);
    EXPECT_EQ(EricBeende(), 0);
    EXPECT_EQ(shownTexts(), QStringList());
}

TEST_F(EricLoaderTest, ArchivesThatCannotBeUnpackedSafelyAreRefused)
{
    const QString outside = home() + u"/outside"_s;
    // An empty entry name selects the damaged archive: 2048 times the letter x in place of a
    // packed file.
    struct Case {
        const char *name;
        QList<QPair<QString, QByteArray>> entries; // besides the library; empty name: corrupt file
    } cases[] = {
        {"entry climbing out of the folder", {{u"../../outside/evil.so"_s, "evil"}}},
        {"entry with an absolute path", {{home() + u"/outside/evil.so"_s, "evil"}}},
        {"damaged archive", {{QString(), QByteArray(2048, 'x')}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A library file left in the folder would load directly, and the archive would not be
        // opened at all.
        ASSERT_TRUE(QDir(ericBibliotheksordner()).removeRecursively());
        ASSERT_TRUE(QDir(outside).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(outside));
        const qsizetype shownBefore = shownTexts().size();
        if (c.entries.first().first.isEmpty()) {
            QFile damaged(archive());
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(c.entries.first().second);
        } else {
            // `packArchive` adds the library before the entry under test. Unpacking that wrote
            // entry by entry until it met the bad one would leave `libericapi.so` behind, which
            // the last check of the loop would catch.
            packArchive(full(), c.entries);
        }

        EXPECT_EQ(ericladen(ericBibliotheksordner()), 1);
        EXPECT_EQ(shownTexts().mid(shownBefore), QStringList{archiveMessage()});
        EXPECT_EQ(boundCount(), 0);
        EXPECT_TRUE(QDir(outside).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(libraryFile())) << "a refused archive writes nothing";
    }
}

TEST_F(EricLoaderTest, LibraryStillUnloadableAfterUnpacking)
{
    zip::ArchiveWriter writer(archive());
    // The archive is sound and unpacks, but the file it holds under the library's name is plain
    // text, so the second load attempt fails.
    ASSERT_TRUE(writer.addData(u"libericapi.so"_s, "not a library either"));
    ASSERT_TRUE(writer.commit());

    EXPECT_EQ(ericladen(ericBibliotheksordner()), 1);
    // The result is 1 here as for a missing archive; only the message tells the two failures
    // apart.
    EXPECT_EQ(shownTexts(), QStringList{u"Konnte EricAPI nicht laden"_s});
    EXPECT_EQ(boundCount(), 0);
}

} // namespace
} // namespace zelto::elster
