// A rich-text letter with the client's letterhead (setting 94) and an embedded metafile printed
// into a PDF: both pictures on page 1, the text below the letterhead, no file left behind.
#include "core/datamodule/test_client.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"
#include "report/testing/rtf_samples.h"

#include "platform/testing/test_seams.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {
namespace {

// The picture rows of `pdfimages -list`: page and size of each picture.
QStringList pdfImages(const QString &pdf)
{
    QProcess images;
    images.start(u"pdfimages"_s, {u"-list"_s, pdf});
    if (!images.waitForFinished(30000))
        return {};
    QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split(u'\n');
    QStringList pictures;
    for (const QString &row : rows.mid(2)) {
        const QStringList columns = row.simplified().split(u' ');
        if (columns.size() > 4 && columns[2] == u"image"_s)
            pictures.append(columns[0] + u':' + columns[3] + u'x' + columns[4]);
    }
    return pictures;
}

class RichLetterPrintTest : public OpenClientTest {};

TEST_F(RichLetterPrintTest, LetterheadAndEmbeddedPictureOnPageOneTextBelowTheLetterhead)
{
    QImage stored(380, 76, QImage::Format_RGB32);
    stored.fill(QColor(0, 90, 40));
    module->seteinstellungGraphic(94, 0, stored, u"Briefkopf"_s);
    QImage briefkopf;
    module->geteinstellunggraphic(94, 0, briefkopf);
    ASSERT_FALSE(briefkopf.isNull());

    QTemporaryDir dir;
    // The per-user temporary folder of this test: nothing may be left in it.
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.SetFilename(dir.filePath(u"brief.pdf"_s));
    rw.setUnits(report::uMM);
    rw.setLeftMargin(2.0);
    rw.setTopMargin(1.0);
    // 190 mm by 38 mm, as the letterhead settings 91 and 90 give it, in twips.
    const int width = 10772, height = 2154;
    report::TPictureList pictures;
    QString text = rw.MakePictureList(report::testing::sampleLetter(), pictures, briefkopf, width,
                                      height, QImage(), 0, 0, QImage(), 0, 0);
    text = rw.LinksDruck(rw.MakeLinkList(rw.killlinks(text)));
    report::TRtfParagraphs paragraphs;
    rw.strukturierertf(text, paragraphs, 1, pictures);
    ASSERT_GT(paragraphs.size(), 10);

    rw.StartDoc();
    double lastY = 0;
    for (report::RtfParagraph &p : paragraphs) {
        QString rest = rw.printrtf(p.text, p.format, 0, 17.0, lastY, 26.0, pictures);
        while (!rest.isEmpty()) {
            rw.NewPage();
            lastY = 0;
            rest = rw.printrtf(rest, p.format, 0, 17.0, lastY, 26.0, pictures);
        }
    }
    rw.EndDoc();
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());

    const QStringList images = pdfImages(rw.FileName());
    ASSERT_EQ(images.size(), 2) << images.join(u' ').toStdString();
    EXPECT_TRUE(images[0].startsWith(u"1:"_s));
    EXPECT_TRUE(images[1].startsWith(u"1:"_s));

    const QList<report::testing::PdfPage> pages = report::testing::readPdfWords(rw.FileName());
    ASSERT_FALSE(pages.isEmpty());
    ASSERT_FALSE(pages[0].words.isEmpty());
    const double letterheadBottom = (1.0 + height * 2.54 / 1440) * 72 / 2.54;
    for (const report::testing::PdfWord &word : pages[0].words)
        EXPECT_GE(word.yMin, letterheadBottom - 1) << word.text.toStdString();
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
    qunsetenv("TMPDIR");
}

} // namespace
} // namespace zelto::datamodule
