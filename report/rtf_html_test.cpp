// Rich-text paragraphs as HTML: the edge cases of the conversion, the glyph tables of the symbol
// fonts by their rules, and every fragment read by xmllint's HTML parser.
#include "report/report_works.h"

#include "report/rtf_code_page.h"
#include "report/testing/fake_report_printer.h"

#include "platform/testing/test_seams.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

// What xmllint's HTML parser finds wrong with the fragment in a minimal document; empty if
// nothing.
QString htmlComplaints(const QString &fragment)
{
    // The folder removes itself on return. Every failure below returns a non-empty text, so a
    // caller that compares with the empty string fails instead of passing unchecked.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fragment.html"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return u"cannot write"_s;
    file.write((u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html><head><meta "
                u"http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Brief"
                u"</title></head><body>"_s +
                fragment + u"</body></html>"_s)
                   .toUtf8());
    // Closing writes out the buffered text; without it xmllint could read an incomplete file.
    file.close();
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, path});
    // Also false when the program could not be started, so a machine without xmllint fails the
    // test rather than skipping the check.
    if (!xmllint.waitForFinished(30000))
        return u"xmllint does not answer"_s;
    // The option --noout keeps the parsed document off the standard output, so what is read here
    // is the parser's complaints.
    return QString::fromUtf8(xmllint.readAllStandardError()) +
           QString::fromUtf8(xmllint.readAllStandardOutput());
}

class RtfHtmlTest : public ::testing::Test {
protected:
    RtfHtmlTest()
    {
        // The index is the number after \\f, so \\f0 is Arial and \\f2 is Symbol, while \\f9 lies
        // outside the table.
        rw.fonttable = {u"Arial"_s, u"Times New Roman"_s, u"Symbol"_s};
        // The number after \\cf counts from 1: \\cf2 picks the second entry, 255, which appears as
        // #FF0000 because red sits in the low byte.
        rw.colortable = {0, 255};
        pictures.append({u"1440;720"_s, {}});
    }

    // A plain paragraph in Arial 10, black.
    static TRTFAktuell plain()
    {
        TRTFAktuell f(1, 0, 0, 0, 0, 0.3528, 0, 0, 0, 0, 0.2, 0.2, 10, 10, 0, 10, 0);
        // The constructor does not set the character size; its 10s are the paragraph's largest and
        // smallest size and the size of the list number. Without this line it would stay 0.
        f.setCharsize(10);
        return f;
    }

    // Takes the format by value, so the end state that RtfToHtml writes back is lost with the
    // copy. A test that needs this state calls RtfToHtml itself.
    QString html(const QString &text, TRTFAktuell format = plain())
    {
        // A value outside the style bits, so a conversion that fails to report its open styles
        // cannot pass with the result of an earlier call.
        geerbt = -1;
        return rw.RtfToHtml(7, text, format, u"brief"_s, geerbt, pictures);
    }

    // Declared before the report, so the fake is in place when the report is built and goes away
    // only after it.
    testing::ScopedFakePrinter printer;
    TReportWorks rw;
    TPictureList pictures;
    int geerbt = 0;
};

// The span a paragraph in the plain() format opens with: size 10, first colour, font 0. It has to
// change together with plain() and the two tables.
const QString span10 = u"<span style=\"font-size:10pt; color:#000000; font-family:'Arial'\">"_s;
const QString plainOpening =
    u"<P style=\"text-align:left; margin-top:0cm; padding-bottom:0cm; padding-top:0.200cm; "
    u"margin-bottom:0.200cm; line-height:1.000\">"_s;

TEST_F(RtfHtmlTest, EdgeCasesOfTheConversion)
{
    struct Case {
        const char *name;
        QString text;
        std::function<void(TRTFAktuell &)> format;
        QString expected; // the whole fragment, or a part of it when `part` is set
        bool part = false;
    };
    const auto none = [](TRTFAktuell &) {};
    // The blank after a control word only ends it and is not text: x\\f2 a\\f0 b gives x, alpha
    // and b with no gap. The Symbol letter becomes an entity and so needs no span of its own.
    // Sizes after \\fs are half points, so \\fs24 gives 12pt.
    const Case cases[] = {
        {"an empty paragraph holds one blank", {}, none, plainOpening + span10 + u" </span></P>"_s},
        {"two blanks give a blank and a non-breaking space", u"a  b"_s, none,
         plainOpening + span10 + u"a &nbsp;b</span></P>"_s},
        {"a Symbol character in the previous span", u"x\\f2 a\\f0 b"_s, none,
         plainOpening + span10 + u"x&alpha;b</span></P>"_s},
        {"the brace ends a control word", u"\\b Fett\\b0}normal"_s, none,
         plainOpening + span10 + u"<b>Fett</b>normal</span></P>"_s},
        {"a one-item numbered list closes its list", u"Eins"_s,
         [](TRTFAktuell &f) {
             // With 129 the paragraph is the first and the last item at once, so both the item and
             // the list must be closed.
             f.setParanumbering(2);
             f.setParanumberingnumber(129);
         },
         u"Eins</span></LI></OL>"_s, true},
        {"the first item of a longer list closes its item", u"Eins"_s,
         [](TRTFAktuell &f) {
             // With 1 more items follow. The expected text is searched as a part, so this case
             // checks the closed item but not what comes after it.
             f.setParanumbering(2);
             f.setParanumberingnumber(1);
         },
         u"Eins</span></LI>"_s, true},
        {"a middle bullet item closes paragraph and item", u"Zwei"_s,
         [](TRTFAktuell &f) {
             f.setParanumbering(1);
             f.setParanumberingnumber(2);
         },
         u"Zwei</span></P></LI>"_s, true},
        {"right alignment without margins", u"rechts"_s,
         [](TRTFAktuell &f) { f.setParaalignment(2); },
         u"<P style=\"text-align:right; margin-top:0cm; padding-bottom:0cm; "
         u"padding-top:0.200cm; margin-bottom:0.200cm; line-height:1.000\">"_s,
         true},
        {"indents become margins", u"x"_s,
         [](TRTFAktuell &f) {
             // 1.5 and 0.5 together stay far below the 12 cm limit, so both setters keep them as
             // given.
             f.setParaleftindent(1.5);
             f.setPararightindent(0.5);
             f.setParalinespacingrule(1);
         },
         u"line-height:1.500; margin-left:1.500cm; margin-right:0.500cm\">"_s, true},
        {"no space before gives 0.1 cm", u"x"_s, [](TRTFAktuell &f) { f.setParaspacebefore(0); },
         u"padding-top:0.100cm"_s, true},
        {"a picture of 1440 twips is 94 pixels wide", u"\\pic0 "_s, none,
         u"<img width=\"94\" src=\"cid:pic_brief7_0.jpg\"/>"_s, true},
        {"an address before a full stop", u"Siehe www.example.de."_s, none,
         u"Siehe <a href=\"http://www.example.de\">www.example.de</a>.</span>"_s, true},
        {"https is linked only from www.", u"https://www.example.de"_s, none,
         u"https://<a href=\"http://www.example.de\">www.example.de</a>"_s, true},
        {"a link from the letter", u"Hier \\href{http://example.de;Seite} lesen"_s, none,
         u"Hier <a href=\"http://example.de\">Seite</a> lesen"_s, true},
        {"a link with an empty text", u"\\href{http://example.de;} x"_s, none,
         u"<a href=\"http://example.de\"></a>"_s, true},
        {"a colour and a size give a new span", u"a\\cf2\\fs24 b"_s, none,
         span10 + u"a</span><span style=\"font-size:12pt; color:#FF0000; "
                  u"font-family:'Arial'\">b</span></P>"_s,
         true},
        {"a line break", u"eins \r zwei"_s, none, u"eins<br>zwei"_s, true},
        {"special characters", u"a<b & \"c\" 5\u20ac"_s, none,
         u"a&lt;b &amp; &quot;c&quot; 5&euro;"_s, true},
        {"a tab at the start is a run of small blanks", u"\\tab x"_s, none,
         u"<span style=\"font-size:4pt;color:#000000;font-family:'Arial'\"> "_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh format for each case, so settings of one case do not reach the next.
        TRTFAktuell format = plain();
        c.format(format);
        const QString fragment = html(c.text, format);
        if (c.part)
            EXPECT_TRUE(fragment.contains(c.expected)) << fragment.toStdString();
        else
            EXPECT_EQ(fragment, c.expected);
        EXPECT_EQ(htmlComplaints(fragment), QString());
    }
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(RtfHtmlTest, BlanksOnlyGiveNothingAndStartNoDocument)
{
    for (const QString &text : {u"   "_s, QString(QChar(char16_t(0x8D)))}) {
        // The units serve as a probe: they are set anew before each call, and finding them
        // unchanged shows that the conversion returned before it started its document.
        rw.setUnits(uInch);
        EXPECT_EQ(html(text), QString());
        EXPECT_EQ(rw.Units(), uInch) << "no document was started";
    }
}

TEST_F(RtfHtmlTest, StylesOpenAtTheEndAreClosedAndReported)
{
    const QString fragment = html(u"normal \\b fett"_s);
    EXPECT_TRUE(fragment.endsWith(u"fett</b></span></P>"_s)) << fragment.toStdString();
    // These bits are not those of TRtfCharStyle: bold is 4 here but 1 there. The fragment still
    // closes its b tag, so it stands alone as HTML while geerbt tells which styles were open.
    EXPECT_EQ(geerbt, 4);
    EXPECT_EQ(htmlComplaints(fragment), QString());
    html(u"\\ul\\i x"_s);
    EXPECT_EQ(geerbt, 1 | 2);
}

TEST_F(RtfHtmlTest, TheParagraphEndStateGoesBackIntoTheFormat)
{
    TRTFAktuell format = plain();
    // Called directly, with a format that outlives the call. \\f1, \\fs24 and \\cf2 leave font 1,
    // size 12 and colour index 1; the later \\f2 applies to the letter a but leaves the stored
    // font at 1.
    rw.RtfToHtml(1, u"\\f1\\fs24\\cf2\\b x\\f2 a"_s, format, QString(), geerbt, pictures);
    EXPECT_EQ(format.charfont(), 1) << "a symbol font is never the paragraph's font";
    EXPECT_EQ(format.charsize(), 12);
    EXPECT_EQ(format.charcolor(), 1);
    EXPECT_TRUE(format.charstyle().testFlag(csBold));
}

TEST_F(RtfHtmlTest, ErrorsReachTheCallerAndTheDocumentEnds)
{
    // The first four lack a readable number; the last has one, but the font table ends at 2.
    for (const QString &text : {u"\\f x"_s, u"\\fs x"_s, u"\\cf x"_s, u"\\pic x"_s, u"\\f9 x"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(html(text), RtfConversionError);
        // The document must be ended despite the exception, otherwise the next conversion on this
        // report would be refused as running inside another document.
        EXPECT_FALSE(rw.printing());
    }
}

TEST_F(RtfHtmlTest, RefusesWhileAnotherDocumentIsUnderWay)
{
    rw.StartDoc();
    EXPECT_THROW(html(u"x"_s), RtfConversionError);
    // The refusal must leave the caller's document open, which is why the test ends it itself.
    EXPECT_TRUE(rw.printing());
    rw.EndDoc();
}

TEST(HtmlGlyphTest, ExamplesOfTheSymbolFonts)
{
    struct Case {
        QString font;
        QString character;
        QString expected;
    };
    // The same code 37 gives different glyphs in Wingdings 2 and Wingdings, so the longer name
    // must not be taken for the shorter. A name that merely contains Symbol still gives alpha,
    // while lower-case wingdings counts as an ordinary font. For „ the reference carries the
    // Windows-1252 code 132, not the Unicode number.
    const Case cases[] = {
        {u"Wingdings 2"_s, QString(QChar(37)), u"&#x2704;"_s},
        {u"Wingdings"_s, QString(QChar(37)), u"&#x2047;"_s},
        {u"Symbol"_s, u"a"_s, u"&alpha;"_s},
        {u"Symbol"_s, u"D"_s, u"&Delta;"_s},
        {u"Symbol"_s, QString(windows1252Char(255)), u"&#x2047;"_s},
        {u"MT Extra Symbol"_s, u"a"_s, u"&alpha;"_s},
        {u"Webdings"_s, QString(windows1252Char(201)), u"&#x260e;"_s},
        {u"Webdings"_s, u"A"_s, u"&#x2047;"_s},
        {u"Arial"_s, u"ä"_s, u"&#228;"_s},
        {u"Arial"_s, u"€"_s, u"&euro;"_s},
        {u"Arial"_s, u"<"_s, u"&lt;"_s},
        {u"Arial"_s, u"a"_s, u"a"_s},
        {u"Arial"_s, u"„"_s, u"&#132;"_s},
        {u"wingdings"_s, u"a"_s, u"a"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.font + u' ' + c.character).toStdString());
        EXPECT_EQ(TReportWorks::htmlersatz(c.font, c.character), c.expected);
    }
}

// The tables by their rules: codes 0 to 32 unchanged, every text a well-formed reference or an
// entity of the HTML 4 list, the codes the tables leave out lost visibly.
TEST(HtmlGlyphTest, EveryTableFollowsTheRules)
{
    // The two patterns cannot both match, since the entity pattern allows no number sign.
    // Hexadecimal references need exactly four lower-case digits.
    const QRegularExpression reference(u"^&#x[0-9a-f]{4};$|^&#[0-9]+;$"_s);
    const QRegularExpression entity(u"^&([A-Za-z0-9]+);$"_s);
    const QStringList fonts = {u"Wingdings 2"_s, u"Wingdings 3"_s, u"Wingdings"_s, u"Webdings"_s,
                               u"Symbol"_s};
    for (const QString &font : fonts) {
        SCOPED_TRACE(font.toStdString());
        int lost = 0;
        for (int code = 0; code < 256; ++code) {
            const QString c(windows1252Char(code));
            const QString text = TReportWorks::htmlersatz(font, c);
            if (code <= 32) {
                EXPECT_EQ(text, c) << code;
                continue;
            }
            // Adds 1 for each code answered with the replacement glyph, which also passes as a
            // well-formed reference below.
            lost += text == u"&#x2047;"_s;
            const QRegularExpressionMatch named = entity.match(text);
            if (named.hasMatch()) {
                const QByteArray name = named.captured(1).toLatin1();
                // The pattern alone would accept a misspelt name; the lookup in libxml2's entity
                // table, by the bare name without & and semicolon, does not.
                EXPECT_NE(htmlEntityLookup(reinterpret_cast<const xmlChar *>(name.constData())),
                          nullptr)
                    << code << " " << name.constData();
            } else {
                EXPECT_TRUE(reference.match(text).hasMatch()) << code << " " << text.toStdString();
            }
        }
        EXPECT_GT(lost, 0) << "some codes have no glyph";
    }
    // Codes the Symbol table leaves out, and Webdings beyond its three.
    for (int code : {96, 127, 128, 144, 160, 255})
        EXPECT_EQ(TReportWorks::htmlersatz(u"Symbol"_s, QString(windows1252Char(code))),
                  u"&#x2047;"_s);
    // Starts at 33 because the codes up to 32 come back unchanged in every table; 200 to 202 are
    // the three that have a glyph.
    for (int code = 33; code < 256; ++code) {
        if (code < 200 || code > 202) {
            EXPECT_EQ(TReportWorks::htmlersatz(u"Webdings"_s, QString(windows1252Char(code))),
                      u"&#x2047;"_s);
        }
    }
}

} // namespace
} // namespace zelto::report
