// The position viewer's PDF list on the fixed assets of the shipped taxonomy: written to the
// program folder's "Dokumentation", opened with the desktop's program, and reported when an old
// list is in the way.

#include "accounts/ui/ebilanz_position_viewer.h"

#include "accounts/shipped_taxonomy_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"
#include "report/testing/pdf_words.h"
#include "vat/elster/desktop_opener.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class Oeffner : public elster::DesktopOeffner {
public:
    Oeffner() { elster::setDesktopOeffner(this); }
    ~Oeffner() override { elster::setDesktopOeffner(nullptr); }
    bool oeffnen(const QString &datei, QString &) override
    {
        geoeffnet << datei;
        return true;
    }
    QStringList geoeffnet;
};

class PositionViewerTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        ASSERT_TRUE(versandteTaxonomieLaden(*module));
        // The fixed assets and the two parts after them are enough for several pages.
        module->books().exec(u"DELETE FROM Taxonomie WHERE BilPos >= '1300000000' AND BilPos NOT"
                             u" IN ('2000000000', '3000000000')"_s);
        module->setgsform(100);
        fenster.show();
    }
    QString liste() const { return os::programFolder() + u"/Dokumentation/e-bilanz(1).pdf"_s; }

    Tebpeinst fenster;
    Oeffner oeffner;
};

TEST_F(PositionViewerTest, ThePdfListOfASoleTrader)
{
    int positionen = 0;
    for (QTreeWidgetItemIterator it(fenster.TreeView1); *it; ++it)
        ++positionen;
    ASSERT_GT(positionen, 40);
    EXPECT_EQ(fenster.ButtonPDF->toolTip(),
              u"Erzeugt eine Liste aller E-Bilanzpositionen als .pdf-Datei"_s);
    fenster.ButtonPDF->click();
    EXPECT_EQ(oeffner.geoeffnet, QStringList{liste()});
    EXPECT_TRUE(fenster.ButtonPDF->isEnabled());
    QStringList seiten = report::testing::readPdfLayout(liste());
    ASSERT_GT(seiten.size(), 2);
    for (QString &s : seiten)
        s = s.simplified();
    EXPECT_TRUE(seiten[0].endsWith(u"(%1 Positionen für Einzelunternehmen)"_s.arg(positionen)))
        << seiten[0].toStdString();
    EXPECT_TRUE(seiten[seiten.size() - 2].contains(QRegularExpression(u"-\\s*\\d+\\s*-$"_s)));
    EXPECT_FALSE(seiten.constLast().contains(QRegularExpression(u"-\\s*\\d+\\s*-$"_s)))
        << seiten.constLast().toStdString();
}

TEST_F(PositionViewerTest, AListThatCannotBeReplacedIsReported)
{
    // Something that is no file stands where the list goes.
    ASSERT_TRUE(QDir().mkpath(liste() + u"/belegt"_s));
    fenster.ButtonPDF->click();
    EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
    const QStringList meldungen = zelto::testing::scriptedDialogs().messageTexts();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(u"kann nicht ersetzt werden"_s))
        << meldungen[0].toStdString();
}

} // namespace
} // namespace zelto::accounts
