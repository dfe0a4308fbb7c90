// Rich-text letters: the structuring into paragraphs and formats, links and pictures.
#include "report/report_works.h"

#include "report/testing/rtf_samples.h"
#include "report/wmf_picture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// A letter as the editor stores it: header with a font and a colour table, then `body`.
QString letter(const QString &body)
{
    // Font 0 is Arial and font 1 Symbol. The colour table opens with an empty entry, so "\cf1" is
    // black and "\cf2" is red. The body has to bring its own "\pard" and "\par".
    return u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
           u"Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;"
           u"\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1"_s +
           body + u"\r\n}\r\n"_s + QChar(0);
}

// Keeps one TReportWorks and one picture list per test. Structuring fills the font and colour
// tables of rw, and picture references in the text point into pictures, so a test that uses them
// calls MakePictureList first.
class RtfStructureTest : public ::testing::Test {
protected:
    // The value of ziel picks the target whose left-out paragraphs are dropped: 0 for printing, 1
    // for HTML, 2 for a letter.
    TRtfParagraphs structure(const QString &s, int ziel = 0)
    {
        TRtfParagraphs paragraphs;
        rw.strukturierertf(s, paragraphs, ziel, pictures);
        return paragraphs;
    }

    TReportWorks rw;
    TPictureList pictures;
};

TEST_F(RtfStructureTest, PlainWordGetsTheDefaultHeaderAndOneParagraph)
{
    const TRtfParagraphs p = structure(u"Hallo"_s);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].text, u"\\cf1\\fs20 Hallo"_s);
    const TRTFAktuell &f = p[0].format;
    EXPECT_EQ(f.paraalignment(), 0);
    // One line of 10 points in centimetres: 10 * 2.54 / 72.
    EXPECT_NEAR(f.paralinespacing(), 0.3528, 0.0001);
    EXPECT_EQ(f.numbcharfont(), 0);
    EXPECT_EQ(f.numbcharsize(), 10);
    EXPECT_EQ(f.numbcharcolor(), 0);
    EXPECT_EQ(f.charsize(), 10) << "the text starts in 10 points";
    EXPECT_EQ(f.paranummer(), 1);
    EXPECT_EQ(rw.fonttable, QStringList{u"Arial"_s});
    EXPECT_EQ(rw.colortable, QList<quint32>{0});
}

TEST_F(RtfStructureTest, HeaderGivesFontAndColourTables)
{
    structure(letter(u"\\pard\\cf1\\f0\\fs20 Text\\par\r\n"_s));
    EXPECT_EQ(rw.fonttable, (QStringList{u"Arial"_s, u"Symbol"_s}));
    // Red sits in the lowest byte of a colour, so full red is 255. The empty first entry of the
    // table gets no element, which is why "\cf" n belongs to index n - 1.
    EXPECT_EQ(rw.colortable, (QList<quint32>{0, 255}));
}

TEST_F(RtfStructureTest, TextsAndMarkersOfParagraphs)
{
    struct Case {
        const char *name;
        QString body;
        int ziel;
        QStringList texts;
    };
    // Stands alone as the text of a left-out paragraph. The paragraph keeps its place in the list,
    // and printrtf passes over it without using height.
    const QString marker(QChar(char16_t(0x8D)));
    // The expected texts include the codes that each paragraph carries, because a paragraph is
    // printed on its own and must not depend on the one before. After "\cf2\f1\fs24" the next one
    // therefore opens with "\f1\fs24\cf2", and styles still open at the end are closed there.
    const Case cases[] = {
        {"hexadecimal escape gives the Windows-1252 character",
         u"\\pard\\fs20 K\\'e4se\\par "_s,
         0,
         {u"\\fs20 Käse"_s}},
        {"the euro sign survives", u"\\pard\\fs20 5 \\'80\\par "_s, 0, {u"\\fs20 5 €"_s}},
        {"KEINHTML left out when printing", u"\\pard\\fs20 KEINHTML\\par "_s, 0, {marker}},
        {"KEINHTML left out in HTML", u"\\pard\\fs20 KEINHTML\\par "_s, 1, {marker}},
        {"KEINHTML left out in a letter", u"\\pard\\fs20 KEINHTML\\par "_s, 2, {marker}},
        {"another target appends nothing", u"\\pard\\fs20 KEINHTML\\par "_s, 3, {}},
        {"BETREFF stays when printing", u"\\pard\\fs20 BETREFF\\par "_s, 0, {u"\\fs20 BETREFF"_s}},
        {"BETREFF left out in HTML", u"\\pard\\fs20 BETREFF\\par "_s, 1, {marker}},
        {"the next paragraph starts with the format in force",
         u"\\pard\\cf2\\f1\\fs24 Rot\\par Weiter\\par "_s,
         0,
         {u"\\cf2\\f1\\fs24 Rot"_s, u"\\f1\\fs24\\cf2 Weiter"_s}},
        {"open styles are closed at the paragraph end",
         u"\\pard\\fs20\\b\\ul Fett\\par "_s,
         0,
         {u"\\fs20\\b\\ul Fett\\ulnone\\b0"_s}},
        {"trailing codes move into the next paragraph",
         u"\\pard\\fs20 Eins\\i\\par Zwei\\par "_s,
         0,
         {u"\\fs20 Eins"_s, u"\\i\\f0\\fs20\\cf1 Zwei\\i0"_s}},
        {"a line break becomes a carriage return",
         u"\\pard\\fs20 Eins\\line Zwei\\par "_s,
         0,
         {u"\\fs20 Eins\rZwei"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        for (const RtfParagraph &p : structure(letter(c.body), c.ziel))
            texts.append(p.text);
        // Comparing whole lists also catches an extra paragraph, for example one made from the
        // line break and brace that close the letter.
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(RtfStructureTest, ListsMarkTheirLastItem)
{
    const TRtfParagraphs numbered = structure(letter(
        u"\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}\\fi-360\\li720\\fs20 Eins\\par "
        u"{\\pntext\\f0 2.\\tab}Zwei\\par {\\pntext\\f0 3.\\tab}Drei\\par \\pard Schluss\\par "_s));
    ASSERT_EQ(numbered.size(), 4);
    QList<int> numbers;
    for (const RtfParagraph &p : numbered)
        numbers.append(p.format.paranumberingnumber());
    // The last item of a list carries its number plus 128, so the third item gives 131. The
    // paragraph after "\pard" is outside the list and has 0.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 131, 0}));
    EXPECT_EQ(numbered[0].format.paranumbering(), 2);
    EXPECT_EQ(numbered[3].format.paranumbering(), 0);
    // Indents are read in twips, 1440 to the inch: 720 gives 1.27 cm and -360 gives -0.635 cm. The
    // second item has no indent words of its own, so this also shows that the paragraph format
    // carries over until "\pard".
    EXPECT_NEAR(numbered[1].format.paraleftindent(), 720 * 2.54 / 1440, 1e-9);
    EXPECT_NEAR(numbered[1].format.parafirstindent(), -360 * 2.54 / 1440, 1e-9);
    EXPECT_FALSE(numbered[1].text.contains(u"pntext"_s));

    // There is no "\pn" group here; the bullet in front of the item is enough to make it a list.
    // The end of the letter closes the list, so the second item has 128 + 2.
    const TRtfParagraphs bulleted = structure(letter(
        u"\\pard{\\pntext\\f1\\'B7\\tab}\\fs20 Eins\\par {\\pntext\\f1\\'B7\\tab}Zwei\\par "_s));
    ASSERT_EQ(bulleted.size(), 2);
    EXPECT_EQ(bulleted[0].format.paranumbering(), 1);
    EXPECT_EQ(bulleted[0].format.paranumberingnumber(), 1);
    EXPECT_EQ(bulleted[1].format.paranumberingnumber(), 130);
}

TEST_F(RtfStructureTest, ParagraphPropertiesFromTheirControlWords)
{
    struct Case {
        const char *name;
        QString codes;
        int rule;
        double left, right;
        int alignment;
    };
    // Both indents together may take 12 cm. "\li1000" is 1.7639 cm, which leaves 10.2361 cm for
    // the right side, although "\ri10000" asks for 17.64 cm. A "\sl300" changes nothing, so the
    // rule 2 of the earlier "\sl480" stays.
    const Case cases[] = {
        {"\\sl360 gives one and a half lines", u"\\sl360"_s, 1, 0, 0, 0},
        {"\\sl480 gives double lines", u"\\sl480"_s, 2, 0, 0, 0},
        {"\\sl300 keeps the rule", u"\\sl480 A\\par \\sl300"_s, 2, 0, 0, 0},
        {"\\li20000 is limited to 12 cm", u"\\li20000"_s, 0, 12.0, 0, 0},
        {"right indent limited to 12 cm with the left", u"\\li1000\\ri10000"_s, 0, 1.7639, 10.2361,
         0},
        {"right alignment", u"\\qr"_s, 0, 0, 0, 2},
        {"justified", u"\\qj"_s, 0, 0, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRtfParagraphs p = structure(letter(u"\\pard\\fs20"_s + c.codes + u" Text\\par "_s));
        ASSERT_FALSE(p.isEmpty());
        // The last paragraph is the one under test, as the codes of one case contain a paragraph
        // of their own.
        const TRTFAktuell &f = p.back().format;
        EXPECT_EQ(f.paralinespacingrule(), c.rule);
        EXPECT_NEAR(f.paraleftindent(), c.left, 0.0001);
        EXPECT_NEAR(f.pararightindent(), c.right, 0.0001);
        EXPECT_EQ(f.paraalignment(), c.alignment);
        // Paragraph words must be moved into the format and leave the text, which keeps the
        // character codes.
        for (const QString &word : {u"\\sl"_s, u"\\li"_s, u"\\ri"_s, u"\\q"_s, u"\\pard"_s})
            EXPECT_FALSE(p.back().text.contains(word)) << word.toStdString();
    }
}

TEST_F(RtfStructureTest, FormatWordsWithoutNumberAreConversionErrors)
{
    // The blank before "Text" ends each word, so wordNumber finds nothing, or an "x", where the
    // number belongs.
    for (const QString &word : {u"\\f"_s, u"\\fs"_s, u"\\cf"_s, u"\\fsx"_s}) {
        SCOPED_TRACE(word.toStdString());
        EXPECT_THROW(structure(letter(u"\\pard"_s + word + u" Text\\par "_s)), RtfConversionError);
    }
}

TEST_F(RtfStructureTest, PictureReferencesOfTheLetter)
{
    QImage letterhead(40, 10, QImage::Format_RGB32);
    letterhead.fill(Qt::blue);
    const QString text = rw.MakePictureList(u"BRIEFKOPF Text STEMPEL"_s, pictures, letterhead, 2000,
                                            500, QImage(), 100, 100, QImage(), 0, 0);
    // The blank that follows each reference ends the control word and is swallowed on reading; the
    // second one after "\pic0" is the blank of the text.
    EXPECT_EQ(text, u"\\pic0  Text \\pic1 "_s);
    // The first three places belong to the letter's own images, whether they are given or not.
    // Pictures embedded in the text therefore start at "\pic3".
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_EQ(pictures[0].size, u"2000;500"_s);
    EXPECT_FALSE(pictures[0].picture.isNull());
    // A missing image gets the size 0;0 even though 100 by 100 was passed for it.
    EXPECT_EQ(pictures[1].size, u"0;0"_s);
    EXPECT_TRUE(pictures[1].picture.isNull());
    EXPECT_EQ(pictures[2].size, u"0;0"_s);

    // The letterhead's height raises the paragraph's largest size.
    const TRtfParagraphs p = structure(u"\\pard\\fs20 "_s + text);
    ASSERT_EQ(p.size(), 1);
    // The height of 500 twips is 25 points, at 20 twips each, and exceeds the 10 points of the
    // text.
    EXPECT_EQ(p[0].format.paramaxfontsize(), 25);
}

TEST_F(RtfStructureTest, EmbeddedMetafileIsDrawnInMemory)
{
    QTemporaryDir temp;
    // Qt takes its folder for temporary files from TMPDIR, so a file written there while drawing
    // would show up in this empty folder. The variable holds for the whole process and has to be
    // unset again for later tests.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString text = rw.MakePictureList(
        u"Logo "_s + testing::sampleMetafileGroup(200, 100, Qt::red, 1134, 567) + u" Ende"_s,
        pictures, QImage(), 0, 0, QImage(), 0, 0, QImage(), 0, 0);
    EXPECT_EQ(text, u"Logo \\pic3  Ende"_s);
    ASSERT_EQ(pictures.size(), 4);
    // The size keeps the goal in twips, about 2 by 1 cm, while the image below has the 200 by 100
    // pixels of the metafile's own box.
    EXPECT_EQ(pictures[3].size, u"1134;567"_s);
    const QImage &picture = pictures[3].picture;
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(QColor(picture.pixel(100, 50)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(picture.pixel(0, 99)), 0) << "the bottom-left colour is transparent";
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "no file is written";
    qunsetenv("TMPDIR");
    EXPECT_FALSE(QFile::exists(u"interim.wmf"_s));
}

TEST_F(RtfStructureTest, UndrawableMetafileStaysEmpty)
{
    const QString text =
        rw.MakePictureList(u"{\\pict\\wmetafile8\\picwgoal100\\pichgoal50 0102zz03}"_s, pictures,
                           QImage(), 0, 0, QImage(), 0, 0, QImage(), 0, 0);
    // "zz" is no hexadecimal byte, so nothing can be drawn. The picture still gets its reference,
    // its place and its size, which keeps the numbers of later pictures right.
    EXPECT_EQ(text, u"\\pic3 "_s);
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_EQ(pictures[3].size, u"100;50"_s);
    EXPECT_TRUE(pictures[3].picture.isNull());
    // A goal without a number is an error for the caller, unlike picture data that cannot be
    // drawn.
    EXPECT_THROW(rw.MakePictureList(u"{\\pict\\picwgoalx\\pichgoal50 00}"_s, pictures, QImage(), 0,
                                    0, QImage(), 0, 0, QImage(), 0, 0),
                 RtfConversionError);
}

TEST(WmfPictureTest, PlaceableHeaderCarriesBoxAndChecksum)
{
    const QByteArray data = testing::sampleMetafileData(300, 150, Qt::blue);
    const QByteArray file = placeableMetafile(data);
    // The header has 11 words of 16 bits, 22 bytes, and the metafile follows it unchanged.
    ASSERT_EQ(file.size(), 22 + data.size());
    const auto word = [&](int i) {
        // Words are stored low byte first. Going through uchar keeps bytes from 0x80 up from
        // turning negative and spoiling the high half.
        return quint16(uchar(file[2 * i]) | uchar(file[2 * i + 1]) << 8);
    };
    // Words 0 and 1 together are the key 0x9AC6CDD7 that marks a placeable metafile.
    EXPECT_EQ(word(0), 0xCDD7);
    EXPECT_EQ(word(1), 0x9AC6);
    EXPECT_EQ(word(5), 300);
    EXPECT_EQ(word(6), 150);
    EXPECT_EQ(word(7), 96);
    quint16 checksum = 0;
    // The checksum is the exclusive or of the ten words before it; its own word must stay out of
    // the sum.
    for (int i = 0; i < 10; ++i)
        checksum ^= word(i);
    EXPECT_EQ(word(10), checksum);
    EXPECT_EQ(file.mid(22), data);
}

TEST_F(RtfStructureTest, LinksAreCollectedAndFilledInForPrintAndHtml)
{
    // A link stands between two hidden passages: the first opens it, the second closes it and
    // holds the address. The visible text between them becomes the name.
    const QString text = u"Siehe \\v\\'01HR\\'02\\v0 unsere Seite\\v\\'01/HR:URL="
                         u"http://www.example.de\\'02\\v0  bitte."_s;
    // Must run before LinksDruck and Linkshtml, which replace each "\href" from the linklist it
    // fills.
    const QString withMarker = rw.MakeLinkList(text);
    ASSERT_EQ(rw.linklist.size(), 1);
    EXPECT_EQ(rw.linklist[0].name, u"unsere Seite"_s);
    EXPECT_EQ(rw.linklist[0].url, u"http://www.example.de"_s);
    EXPECT_EQ(withMarker, u"Siehe \\href  bitte."_s);
    EXPECT_EQ(rw.LinksDruck(withMarker), u"Siehe unsere Seite bitte."_s);
    // Works on the same marked text after LinksDruck has run, so filling in the links must not use
    // up the list.
    EXPECT_EQ(rw.Linkshtml(withMarker),
              u"Siehe \\href{http://www.example.de;unsere Seite} bitte."_s);
}

TEST_F(RtfStructureTest, KilllinksRemovesHiddenTextAndProtection)
{
    // The blank after "\v0" stays as text, while the blanks after "\protect" and "\protect0" go
    // with their words.
    EXPECT_EQ(rw.killlinks(u"A\\v\\'01HR\\'02\\v0 B\\protect C\\protect0 D"_s), u"A BCD"_s);
}

TEST(RtfFormatTest, IndentsAreLimitedInConstructorAndSetters)
{
    // The left indent of 15 is cut to 12, which leaves 0 of the 5 asked for on the right. After
    // the left indent is set to 3, the right one may reach 12 - 3 = 9.
    TRTFAktuell f(1, 0, 0, 0, 15.0, 0, 0, 0, 0, 5.0, 0, 0, 10, 10, 0, 10, 0);
    EXPECT_EQ(f.paraleftindent(), 12.0);
    EXPECT_EQ(f.pararightindent(), 0.0);
    f.setParaleftindent(3.0);
    f.setPararightindent(20.0);
    EXPECT_EQ(f.pararightindent(), 9.0);
}

} // namespace
} // namespace zelto::report
