// The filing library around a filing window: loaded, initialised, the window, shut down,
// unloaded; a window without the library only when it can work without filing.
#include "vat/elster/filing_frame.h"

#include "vat/elster/eric_entry_points.h"
#include "vat/elster/eric_test_support.h"

#include <QFile>
#include <QFileInfo>

namespace zelto::elster {
using namespace Qt::Literals::StringLiterals;

namespace {

class FilingFrameTest : public EricTest {
protected:
    // The stand-in window: it notes in the library's call log that it was shown, and whether
    // it could file.
    std::function<void(bool)> fenster()
    {
        return [this](bool uebermittlung) {
            gezeigt.push_back(uebermittlung);
            QFile log(qEnvironmentVariable("ZELTO_ERIC_STANDIN_LOG"));
            ASSERT_TRUE(log.open(QIODevice::Append));
            log.write(uebermittlung ? "Fenster\n" : "Fenster ohne Uebermittlung\n");
            // The library is in memory exactly while the window is open.
            EXPECT_EQ(isResident(libraryFile()), uebermittlung);
        };
    }
    std::vector<bool> gezeigt;
};

TEST_F(FilingFrameTest, TheLibraryIsThereExactlyWhileTheWindowIs)
{
    installLibrary(full());

    EXPECT_TRUE(filingFrame(Bibliotheksbedarf::Noetig, fenster()));
    EXPECT_EQ(gezeigt, std::vector<bool>{true});
    EXPECT_EQ(calls(), (QStringList{u"geladen"_s, u"EricInitialisiere"_s, u"Fenster"_s,
                                    u"EricBeende"_s, u"EricEntladePlugins"_s, u"entladen"_s}));
    EXPECT_FALSE(isResident(libraryFile()));
    EXPECT_EQ(shownTexts(), QStringList());
    // The library's log goes to a folder only the user can read.
    const QFileInfo protokoll(ericProtokollordner());
    ASSERT_TRUE(protokoll.isDir());
    EXPECT_EQ(protokoll.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                         QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(FilingFrameTest, WithoutTheLibraryOnlyAWindowThatCanDoWithoutFilingOpens)
{
    EXPECT_FALSE(filingFrame(Bibliotheksbedarf::Noetig, fenster()));
    EXPECT_TRUE(gezeigt.empty());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().at(0).contains(u"elsterdlls4332.zip"_s));
    EXPECT_TRUE(shownTexts().at(0).contains(elsterordner));

    EXPECT_TRUE(filingFrame(Bibliotheksbedarf::Wahlweise, fenster()));
    EXPECT_EQ(gezeigt, std::vector<bool>{false});
    EXPECT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(calls(), QStringList{u"Fenster ohne Uebermittlung"_s});
}

// The library lacks the plug-in unloading: the load says so, the window opens, and the missing
// entry point is never called.
TEST_F(FilingFrameTest, AMissingEntryPointIsNotCalled)
{
    installLibrary(withoutEntladePlugins());

    EXPECT_TRUE(filingFrame(Bibliotheksbedarf::Wahlweise, fenster()));
    EXPECT_EQ(gezeigt, std::vector<bool>{true});
    EXPECT_EQ(shownTexts(), QStringList{u"Konnte EricEntladePlugins nicht finden"_s});
    EXPECT_EQ(calls(), (QStringList{u"geladen"_s, u"EricInitialisiere"_s, u"Fenster"_s,
                                    u"EricBeende"_s, u"entladen"_s}));
}

} // namespace
} // namespace zelto::elster
