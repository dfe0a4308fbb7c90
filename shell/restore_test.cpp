#include "shell/client_selection.h"

#include "shell/shell_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;

class RestoreTest : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(testsupport::writeTemplateArchive());
        ASSERT_EQ(auswahl.erzeugen(), StartupFault::None);
    }

    QStringList arbeit() const
    {
        return QDir(auswahl.tempvz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    ClientSelection auswahl{programFolder()};
};

// A backup whose books would unpack beyond the bound is refused with the reason, and nothing
// reaches the working folder; within the bound the same archive is restored.
TEST_F(RestoreTest, AnArchiveBeyondTheBoundWritesNothingAndSaysWhy)
{
    const QString archiv = programFolder() + u"/ZLT00001_gross.ZIP"_s;
    // Books that pack as real books do, not a thousandfold.
    QByteArray buecher(3 << 20, Qt::Uninitialized);
    quint32 zufall = 1;
    for (char &c : buecher)
        c = char((zufall = zufall * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(
        testsupport::writeZip(archiv, {{u"zeltov23.abs"_s, buecher}, {u"zeltov23u.abs"_s, "u"}}));
    const ClientSelection::Einspielung abgelehnt =
        auswahl.sicherungeinspielen(archiv, qint64(2) << 20);
    EXPECT_EQ(abgelehnt.fehler,
              u"Die Sicherung \"%1\" wäre entpackt mindestens 3072 KB groß; hier darf eine "
              u"Sicherung höchstens 2048 KB belegen (4 GB und vier Fünftel des freien Platzes im "
              u"Arbeitsordner). Sie wird nicht zurückgespeichert."_s.arg(archiv));
    EXPECT_EQ(arbeit(), QStringList());

    const ClientSelection::Einspielung eingespielt = auswahl.sicherungeinspielen(archiv);
    EXPECT_TRUE(eingespielt.ok()) << eingespielt.fehler.toStdString();
    EXPECT_EQ(QFileInfo(auswahl.tempvz + u"/zeltov23.abs"_s).size(), 3 << 20);
}

} // namespace
} // namespace zelto::shell
