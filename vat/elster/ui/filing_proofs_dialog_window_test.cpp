/*
 * Drives the proofs dialog with real mouse clicks over a test client that holds four proofs. The
 * tests compare what the grid shows with the filter on the data set, then open one proof and try
 * another whose name points out of the program folder. The helpers find rows and columns by what
 * the user sees, so they depend on the column order the dialog sets up.
 */
#include "vat/elster/ui/filing_proofs_dialog.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/filing_proofs.h"
#include "vat/elster/filing_test_support.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::elsterui {
namespace {

using namespace Qt::Literals::StringLiterals;

class FilingProofsDialogTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        // The base class must open the client first, since the rows go into `module`. The kinds
        // are 1, 2, 3 and 3; kind 2 has no check box, so it shows only when no filter is set.
        OpenClientTest::SetUp();
        elster::nachweisAnhaengen(*module, 1, u"Bilanz2023.txt"_s, 1, "Bilanz");
        elster::nachweisAnhaengen(*module, 2, u"EUER_2023.txt"_s, 1, "EÜR");
        elster::nachweisAnhaengen(*module, 3, u"UStVA2024M3.txt"_s, 1, "Protokoll März");
        elster::nachweisAnhaengen(*module, 3, u"../x.sh"_s, 1, "#!/bin/sh");
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }
    void TearDown() override
    {
        // The data module was built on `*module`, so it goes before the base class takes the
        // client down.
        b1.reset();
        OpenClientTest::TearDown();
    }

    // The names in the grid, in its order.
    static QStringList namen(const Tnachweise &d)
    {
        QStringList result;
        QAbstractItemModel *m = d.DBGrid1->model();
        // Visual position 3 is the fourth column, "Name"; the model needs its logical index.
        const int spalte = d.DBGrid1->horizontalHeader()->logicalIndex(3);
        for (int r = 0; r < m->rowCount(); ++r)
            result << m->index(r, spalte).data().toString();
        return result;
    }

    void waehlen(Tnachweise &d, const QString &name)
    {
        const int zeile = int(namen(d).indexOf(name));
        // `indexOf` gives -1 for a name not in the grid. A failed ASSERT leaves only this helper;
        // the calling test runs on.
        ASSERT_GE(zeile, 0);
        // Selecting the row also makes it the current one, which moves the data set to the proof
        // that "Öffnen" will read.
        d.DBGrid1->selectRow(zeile);
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    elster::OeffnerProtokoll oeffner;
};

TEST_F(FilingProofsDialogTest, ColumnsAndFilters)
{
    Tnachweise d(*b1);
    d.show();
    EXPECT_EQ(d.windowTitle(), u"ElStER Nachweise"_s);
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    QStringList titel;
    QHeaderView *kopf = d.DBGrid1->horizontalHeader();
    // Walks the visual positions, so the titles come in the order seen on screen, without the
    // hidden columns.
    for (int v = 0; v < kopf->count(); ++v) {
        const int logisch = kopf->logicalIndex(v);
        if (!kopf->isSectionHidden(logisch))
            titel << d.DBGrid1->model()->headerData(logisch, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titel, (QStringList{u"Datum"_s, u"Vorgang"_s, u"BelegArt"_s, u"Name"_s}));
    const QModelIndex ersteArt = d.DBGrid1->model()->index(0, kopf->logicalIndex(1));
    // The row was stored with kind 1; the grid shows the word for it.
    EXPECT_EQ(ersteArt.data().toString(), u"Bilanz"_s);
    // The field also carries `AlignVCenter`, so only the horizontal bits are compared.
    EXPECT_EQ(ersteArt.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignLeft));
    // No filter at opening: every row.
    EXPECT_EQ(namen(d).size(), 4);

    struct Case {
        bool bilanz;
        bool ustva;
        int zeilen;
        QString filter;
    };
    // Of the kinds 1, 2, 3 and 3, the filter (1) leaves one row, (1,3) three and (3) two. The
    // order counts too: starting with both boxes ticked, each case is one click away from the one
    // before.
    const Case cases[] = {
        {true, false, 1, u"Art in (1)"_s},
        {true, true, 3, u"Art in (1,3)"_s},
        {false, true, 2, u"Art in (3)"_s},
        {false, false, 4, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        if (d.CheckBox1->isChecked() != c.bilanz)
            QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
        if (d.CheckBox2->isChecked() != c.ustva)
            QTest::mouseClick(d.CheckBox2, Qt::LeftButton);
        EXPECT_EQ(b1->FATexte.filter(), c.filter);
        EXPECT_EQ(namen(d).size(), c.zeilen);
    }
    EXPECT_LE(d.height(), 768);
}

TEST_F(FilingProofsDialogTest, OeffnenWritesTheProofIntoTheProgramFolder)
{
    Tnachweise d(*b1);
    d.show();
    waehlen(d, u"UStVA2024M3.txt"_s);
    QTest::mouseClick(d.ButtonOeffnen, Qt::LeftButton);
    const QString datei = os::programFolder() + u"/UStVA2024M3.txt"_s;
    EXPECT_EQ(oeffner.geoeffnet, QStringList{datei});
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the same bytes that SetUp stored.
    EXPECT_EQ(f.readAll(), "Protokoll März");
}

TEST_F(FilingProofsDialogTest, AForeignNameIsRefused)
{
    Tnachweise d(*b1);
    d.show();
    waehlen(d, u"../x.sh"_s);
    QTest::mouseClick(d.ButtonOeffnen, Qt::LeftButton);
    EXPECT_EQ(oeffner.geoeffnet, QStringList());
    // Neither the path as named, outside the folder, nor the bare file name inside it may have
    // been written.
    EXPECT_FALSE(QFileInfo::exists(os::programFolder() + u"/../x.sh"_s));
    EXPECT_FALSE(QFileInfo::exists(os::programFolder() + u"/x.sh"_s));
    // ASSERT, because `first()` below needs a message to exist.
    ASSERT_EQ(zelto::testing::scriptedDialogs().messageTexts().size(), 1);
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().first().startsWith(
        u"Der Nachweis \"../x.sh\" wird nicht geöffnet"_s));
}

} // namespace
} // namespace zelto::elsterui
