// Rich-text letters: printing one structured paragraph into a column (`printrtf`), line by line,
// and the height estimate of a text (`getrtfheight`).
//
// A line is laid out in three passes over the paragraph's text: the first finds where the line
// ends (a line break, or the last break chance before the column is full), the second measures
// it, the third prints it run by run, each run in its own font, size, colour and style, on one
// baseline. What did not fit above the limit goes back to the caller. The character format
// travels in the paragraph's TRTFAktuell from line to line, so the rest of a paragraph continues
// in the format where it stopped and its number is printed only once.
//
// The column is as wide on every destination: the page measure of the PDF equals the printer's,
// so a paragraph breaks alike in the preview, on paper and in the PDF.
//
// Runs in the symbol fonts ("Wingdings", "Wingdings 2", "Wingdings 3", "Webdings", "Symbol")
// print the Unicode characters their glyph tables name (the same ones the HTML shows), in
// "DejaVu Sans", which has them; the bullet of a list is "•" (U+2022) in the number's font.
#include "report/report_works.h"

#include "report/rtf_scan.h"

#include <QFontMetricsF>

#include <libxml/HTMLparser.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

constexpr double pointsToCm = 2.54 / 72;
constexpr double twipsToCm = 2.54 / 1440;
constexpr double tabStep = 1.27;
const QString symbolPrintFont = u"DejaVu Sans"_s;

bool isSymbolFont(const QString &name)
{
    return name.contains(u"Wingdings"_s) || name.contains(u"Webdings"_s) ||
           name.contains(u"Symbol"_s);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The character an HTML reference or entity of the glyph tables stands for.
QString referencedCharacter(const QString &html)
{
    if (!html.startsWith(u'&') || !html.endsWith(u';'))
        return html;
    const QString inner = html.mid(1, html.size() - 2);
    if (inner.startsWith(u"#x"_s))
        return QString(QChar(char16_t(inner.mid(2).toUInt(nullptr, 16))));
    if (inner.startsWith(u'#'))
        return QString(QChar(char16_t(inner.mid(1).toUInt())));
    const QByteArray name = inner.toLatin1();
    if (const htmlEntityDesc *entity =
            htmlEntityLookup(reinterpret_cast<const xmlChar *>(name.constData())))
        return QString(QChar(char16_t(entity->value)));
    return html;
}

} // namespace

TReportWorks::RtfFontMetrics TReportWorks::GetFontMetrics(const QString &fontName, int size)
{
    // Measured at 72 dots per inch, so the values are points, as GetTextLength measures text.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    QFont font(fontName);
    font.setPointSizeF(qMax(size, 1));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(font, &device);
    return {fm.ascent() * pointsToCm, fm.descent() * pointsToCm,
            (fm.height() - size) * pointsToCm > 0 ? (fm.height() - size) * pointsToCm : 0.0,
            fm.leading() * pointsToCm};
}

// The printed form of a character in the run's font: symbol fonts through their glyph table.
QString TReportWorks::rtfPrintedCharacter(const QString &font, QChar c)
{
    if (!isSymbolFont(font) || c.unicode() <= 32)
        return QString(c);
    return referencedCharacter(htmlersatz(font, QString(c)));
}

QString TReportWorks::rtfFontName(int n) const
{
    if (n < 0 || n >= fonttable.size())
        return u"Arial"_s; // a font number without entry prints in the default font
    return fonttable[n];
}

QColor TReportWorks::rtfColor(int n) const
{
    const quint32 c = n >= 0 && n < colortable.size() ? colortable[n] : 0;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Sets the report font to a run's format; sub- and superscript at two thirds of the size.
void TReportWorks::rtfSetRunFont(const TRTFAktuell &format)
{
    const QString name = rtfFontName(format.charfont());
    const int size = format.charsubsuper() != 0 ? qMax(1, format.charsize() * 2 / 3)
                                                : qMax<int>(1, format.charsize());
    TFontStyles style;
    if (format.charstyle().testFlag(csBold))
        style |= fsBold;
    if (format.charstyle().testFlag(csItalic))
        style |= fsItalic;
    if (format.charstyle().testFlag(csUnderline))
        style |= fsUnderline;
    const QString printed = isSymbolFont(name) ? symbolPrintFont : name;
    const QColor color = rtfColor(format.charcolor());
    if (FReportFont.name != printed || GetFontSize() != size || FReportFont.style != style ||
        FReportFont.color != color)
        SetFontEx(printed, size, color, style);
}

// The effect of one control word on the character format; returns the picture number of a
// "\pic" word, otherwise -1.
int TReportWorks::ApplyRtfControlWord(const QString &word, TRTFAktuell &rtfa)
{
    rtf::CharState state;
    state.font = rtfa.charfont();
    state.size = rtfa.charsize();
    state.color = rtfa.charcolor();
    state.bold = rtfa.charstyle().testFlag(csBold);
    state.italic = rtfa.charstyle().testFlag(csItalic);
    state.underline = rtfa.charstyle().testFlag(csUnderline);
    state.subsuper = rtfa.charsubsuper();
    int picture = -1;
    if (word.startsWith(u"\\pic"_s))
        picture = rtf::wordNumber(word, 4);
    else if (!rtf::applyFormatWord(word, state))
        return -1;
    rtfa.setCharfont(quint8(state.font));
    rtfa.setCharsize(quint8(state.size));
    rtfa.setCharcolor(quint8(state.color));
    TRtfCharStyles style;
    style.setFlag(csBold, state.bold);
    style.setFlag(csItalic, state.italic);
    style.setFlag(csUnderline, state.underline);
    rtfa.setCharstyle(style);
    rtfa.setCharsubsuper(quint8(state.subsuper));
    return picture;
}

// Steps:
// 1. Width w of the picture in cm; drawn width d, at most the available width.
// 2. The line grows by d, at most to the available width.
// 3. When printing and the entry holds a picture, it stands on the baseline from the current x;
//    the print position moves on by w.
void TReportWorks::PlaceInlinePicture(int n, const TPictureList &picturelist, double available,
                                      double baseline, double &lineWidth, bool print)
{
    if (n < 0 || n >= picturelist.size())
        return; // a picture number without entry places nothing
    // Step 1:
    const RtfPicture &entry = picturelist[n];
    const double w = entry.size.section(u';', 0, 0).toInt() * twipsToCm;
    const double h = entry.size.section(u';', 1, 1).toInt() * twipsToCm;
    const double d = qMin(w, available);
    // Step 2:
    lineWidth = qMin(lineWidth + d, qMax(lineWidth, available));
    // Step 3:
    if (!print)
        return;
    const double x = WhereX();
    if (!entry.picture.isNull())
        StretchGraphic(x, baseline - h, x + d, baseline, entry.picture);
    GoToXY(x + w, baseline);
}

// Lays out and prints the first line of `text`; `rest` receives what follows it.
// Steps:
// 1. The layout's tab stops are set.
// 2. The column: x0 after a positive left indent, the width less both positive indents; the
//    baseline one largest size below the line's top.
// 3. The first line of a list item prints its number or bullet.
// 4. Three passes: 0 finds the line end, 1 measures the line, 2 prints it.
// 5. The tab stops are cleared.
void TReportWorks::PrintRtfLine(const QString &text, QString &rest, const TPictureList &picturelist,
                                TRTFAktuell &rtfa, double width)
{
    static const double stops[] = {2.135, 2.77,  4.04,  5.31, 6.58,  7.85, 9.12,
                                   10.39, 11.66, 12.93, 14.2, 15.47, 16.74};
    // Step 1:
    for (const double stop : stops)
        SetTab(stop, jLeft);
    // Step 2:
    const double top = WhereY();
    double x0 = WhereX();
    if (rtfa.paraleftindent() > 0) {
        x0 += rtfa.paraleftindent();
        width -= rtfa.paraleftindent();
    }
    if (rtfa.pararightindent() > 0)
        width -= rtfa.pararightindent();
    const double baseline = top + rtfa.paramaxfontsize() * pointsToCm;
    // Step 3:
    if (rtfa.parazeile() == 1 && (rtfa.paranumbering() == 1 || rtfa.paranumbering() == 2)) {
        const QString numberFont = rtfFontName(rtfa.numbcharfont());
        const int size = qMax<int>(1, rtfa.numbcharsize());
        SetFontEx(numberFont, size, rtfColor(rtfa.numbcharcolor()), {});
        const RtfFontMetrics m = GetFontMetrics(numberFont, size);
        const double x = WhereX() + rtfa.paraleftindent() + rtfa.parafirstindent();
        if (rtfa.paranumbering() == 2) {
            GoToXY(x, baseline - (m.ascent - m.externalLeading));
            Print(QString::number(rtfa.paranumberingnumber() % 128) + u'.');
        } else {
            GoToXY(x, baseline - m.ascent);
            Print(u"\u2022"_s);
        }
    }
    GoToXY(x0, top);
    // Step 4 (the layout's tab stops go on every path):
    try {
        layOutRtfLine(text, rest, picturelist, rtfa, width, x0, baseline);
    } catch (...) {
        ClearTabs();
        throw;
    }
    // Step 5:
    ClearTabs();
}

// The three passes of PrintRtfLine over one line.
void TReportWorks::layOutRtfLine(const QString &text, QString &rest,
                                 const TPictureList &picturelist, TRTFAktuell &rtfa, double width,
                                 double x0, double baseline)
{
    const TRTFAktuell saved = rtfa;
    QString line = text;
    double lineWidth = 0;
    double extra = 0;
    QString lineText;
    for (int pass = 0; pass < 3; ++pass) {
        rtfa = saved;
        const QString scanned = pass == 0 ? text : line;
        const RtfLinePass result =
            rtfLinePass(scanned, pass, rtfa, picturelist, width, x0, baseline, lineText, extra);
        if (pass == 0) {
            line = result.line;
            rest = result.rest;
        } else if (pass == 1) {
            lineWidth = result.width;
            lineText = result.lineText;
            extra = rest.isEmpty() ? 0 : qMax(0.0, width - lineWidth);
            if (rtfa.paraalignment() == 1)
                x0 += (width - lineWidth) / 2;
            else if (rtfa.paraalignment() == 2)
                x0 += width - lineWidth;
            if (rtfa.paraalignment() != 3)
                extra = 0;
        }
    }
}

// One pass over a line (see PrintRtfLine). Pass 0 stops where the line ends.
// Steps:
// 1. Characters join the run and are measured in their format; some are break chances.
// 2. A control word first prints the run (pass 2), then takes effect: a tab moves to its stop,
//    a format word changes the format, a picture is placed.
// 3. Pass 0: a line break or a full column ends the line.
// 4. At the end the pending word takes effect and the last run is printed.
TReportWorks::RtfLinePass TReportWorks::rtfLinePass(const QString &text, int pass,
                                                    TRTFAktuell &rtfa,
                                                    const TPictureList &picturelist,
                                                    double available, double x0, double baseline,
                                                    const QString &wholeLine, double extra)
{
    RtfLinePass result;
    result.line = text;
    double w = 0;
    int pendingTab = 0;
    qsizetype lastBreak = -1;
    QString run;
    const bool print = pass == 2;
    if (print)
        GoToXY(x0, baseline);
    // Prints the run at its baseline (pass 2) and starts a new one.
    const auto printRun = [&] {
        if (!print || (run.isEmpty() && pendingTab == 0)) {
            run.clear();
            return;
        }
        rtfSetRunFont(rtfa);
        const QString font = rtfFontName(rtfa.charfont());
        const RtfFontMetrics m =
            GetFontMetrics(isSymbolFont(font) ? symbolPrintFont : font, rtfa.charsize());
        const double a = m.ascent - m.externalLeading;
        double y = baseline - a;
        if (rtfa.charsubsuper() == 1)
            y = baseline - a / 2;
        else if (rtfa.charsubsuper() == 2)
            y = baseline - a - a / 4;
        GotoY(y);
        if (pendingTab > 0) {
            PrintTab(pendingTab, run);
            if (!run.isEmpty())
                pendingTab = 0;
        } else {
            PrintEx(run, extra, wholeLine);
        }
        run.clear();
    };
    const auto measure = [&](QChar c) {
        rtfSetRunFont(rtfa);
        return GetTextLength(rtfPrintedCharacter(rtfFontName(rtfa.charfont()), c));
    };
    // Step 1:
    const auto addCharacter = [&](QChar c, qsizetype index, bool breakChance) -> bool {
        if (c == u'\r') {
            run += c;
            if (pass == 0) {
                result.line = text.left(index);
                result.rest = text.mid(index + 1);
                return true;
            }
            return false;
        }
        const QString printed = rtfPrintedCharacter(rtfFontName(rtfa.charfont()), c);
        run += printed;
        if (pass == 1)
            result.lineText += printed;
        w += measure(c);
        if (breakChance)
            lastBreak = index + 1;
        // Step 3:
        if (pass == 0 && w > available && index > 0) {
            const qsizetype cut = lastBreak > 0 ? lastBreak : index + 1;
            result.line = text.left(cut);
            result.rest = text.mid(cut);
            return true;
        }
        return false;
    };
    // Step 2:
    const auto controlWord = [&](const QString &word, bool endedByBackslash) {
        printRun();
        if (word == u"\\tab"_s) {
            const int u = int(std::floor(w / tabStep + 1e-9));
            pendingTab = qMax(pendingTab, u + 2);
            w = (u + 1) * tabStep;
            if (print && endedByBackslash && pendingTab <= tabList().size()) {
                XPos = tabList()[pendingTab - 1].position;
                SyncPenPos();
            }
            return;
        }
        const int picture = ApplyRtfControlWord(word, rtfa);
        if (picture >= 0)
            PlaceInlinePicture(picture, picturelist, available, baseline, w, print);
    };
    qsizetype i = 0;
    bool ended = false;
    while (i < text.size() && !ended) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size() &&
            (text[i + 1] == u'\\' || text[i + 1] == u'{' || text[i + 1] == u'}')) {
            ended = addCharacter(text[i + 1], i + 1, text[i + 1] == u'\\');
            i += 2;
        } else if (c == u'\\') {
            qsizetype j = i + 1;
            while (j < text.size() && !rtf::endsControlWord(text[j]))
                ++j;
            const QString word = text.mid(i, j - i);
            const bool byBackslash = j < text.size() && text[j] == u'\\';
            if (j < text.size() && text[j] == u' ')
                ++j;
            controlWord(word, byBackslash);
            i = j;
        } else if (c == u'{' || c == u'}') {
            ++i;
        } else {
            bool chance = c == u' ' || c == u'!' || c == u'-' || c == u';' || c == u'?';
            if (c == u',' || c == u'.')
                chance =
                    !(i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) && isDigit(text[i + 1]));
            ended = addCharacter(c, i, chance);
            ++i;
        }
    }
    // Step 4:
    printRun();
    const auto chopBlanks = [](QString s) {
        while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\r'))
            s.chop(1);
        return s;
    };
    if (pass == 0) {
        result.line = chopBlanks(result.line);
        qsizetype lead = 0;
        while (lead < result.rest.size() && result.rest[lead] == u' ')
            ++lead;
        result.rest = chopBlanks(result.rest.mid(lead));
    }
    result.width = w;
    return result;
}

// Steps:
// 1. Left-out markers go; a paragraph of nothing but blanks and control characters prints
//    nothing.
// 2. The space before.
// 3. Line by line down to the limit: each line one pitch (at least the largest size) lower; the
//    space after follows the last line (below 0.05 cm it counts as 0).
// 4. The result is what did not fit.
QString TReportWorks::printrtf(QString s, TRTFAktuell &rtfa, double left, double width,
                               double &lastY, double lz, const TPictureList &picturelist)
{
    // Step 1:
    if (!s.isEmpty()) {
        s.remove(QChar(char16_t(0x8D)));
        if (rtf::blankOrControlOnly(s))
            return {};
    }
    // Step 2:
    lastY += rtfa.paraspacebefore();
    // Step 3:
    do {
        GoToXY(left, lastY);
        rtfa.setParazeile(rtfa.parazeile() + 1);
        if (!s.isEmpty()) {
            QString rest;
            PrintRtfLine(s, rest, picturelist, rtfa, width);
            s = rest;
        }
        lastY += qMax(rtfa.paramaxfontsize() * pointsToCm, rtfa.paralinespacing());
        if (s.isEmpty()) {
            if (rtfa.paraspaceafter() < 0.05)
                rtfa.setParaspaceafter(0);
            lastY += rtfa.paraspaceafter();
        }
    } while (lastY < lz && !s.isEmpty());
    // Step 4:
    return s;
}

double TReportWorks::getrtfheight(const QString &s, double width, double steps)
{
    if (!s.contains(u"\\rtf"_s))
        return getwrappedheight(s, width, steps);
    int lines = 0;
    QString rest = s;
    while (!rest.isEmpty()) {
        QString next;
        SplitWrappedLine(rest, width, next);
        ++lines;
        if (next.size() >= rest.size())
            break;
        rest = next;
    }
    return steps * lines;
}

} // namespace zelto::report
