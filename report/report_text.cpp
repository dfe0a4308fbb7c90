// Text output and tab stops of TReportWorks.
//
// Text is written one character at a time at the canvas pen, and the print position is taken
// back from the pen after each, so every character starts where the previous one ended and a
// failing character costs only itself. Widths are the sum of the characters' advances, exactly
// what writing covers, so a right-justified text ends on its stop. Underlines that the canvas
// font cannot draw (PDF in Print, every destination in the letter-spaced PrintEx) are drawn as a
// line under each character, one em below the character's top.
#include "report/report_works.h"

#include "report/report_error.h"

#include "platform/ui/message_box.h"

#include <QFontMetrics>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

// Restores the canvas font and the component's brush style when a text call ends.
class FontStyleGuard {
public:
    explicit FontStyleGuard(ReportCanvas &canvas) : canvas_(canvas), font_(canvas.font()) {}
    ~FontStyleGuard() { canvas_.setFont(font_); }
    FontStyleGuard(const FontStyleGuard &) = delete;
    FontStyleGuard &operator=(const FontStyleGuard &) = delete;

    void takeOutUnderline()
    {
        QFont plain = font_;
        plain.setUnderline(false);
        canvas_.setFont(plain);
    }

private:
    ReportCanvas &canvas_;
    QFont font_;
};

} // namespace

void TReportWorks::drawUnderline(QPoint from, QPoint to, int width)
{
    const QPoint end = ReportPage.penPos();
    QPen pen = ReportPage.pen();
    pen.setColor(FReportFont.color);
    // Never thinner than the font's own underline: one pixel at 400 dots per inch is a hairline.
    pen.setWidth(qMax(width, ReportPage.underlineWidth()));
    ReportPage.setPen(pen);
    const int below = ReportPage.fontHeight();
    ReportPage.moveTo(QPoint(from.x(), from.y() + below));
    ReportPage.lineTo(QPoint(to.x(), to.y() + below));
    ReportPage.moveTo(end);
}

// Steps:
// 1. A page that is not drawn takes nothing, and the position does not advance.
// 2. The canvas font is remembered (restored at the end).
// 3. PDF: an underline is drawn as lines (step 5), not by the font.
// 4. tsDefault writes on the canvas brush, tsTransparent on a clear background.
// 5. Each character is written at the pen and the position taken back from it; a PDF underline
//    follows each character, the pen keeping its colour and width.
void TReportWorks::Print(const QString &s)
{
    // Step 1:
    if (!pageDrawn())
        return;
    // Step 2:
    FontStyleGuard guard(ReportPage);
    // Step 3:
    const bool lineUnderline = FDestination == dFile && FReportFont.style.testFlag(fsUnderline);
    if (lineUnderline)
        guard.takeOutUnderline();
    // Step 4:
    const bool opaque = FTextStyle == tsDefault;
    // Step 5:
    for (QStringView character : characters(s)) {
        guarded([&] {
            SyncPenPos();
            const QPoint before = ReportPage.penPos();
            ReportPage.textOut(character, opaque);
            GetXYPos();
            if (lineUnderline)
                drawUnderline(before, ReportPage.penPos(),
                              FReportFont.style.testFlag(fsBold) ? 5 : 1);
        });
    }
}

// Spreads sp report units of extra space evenly over the gaps of the whole line zs, of which s
// is one run. The space is counted in thousandths of a pixel so that the runs of one line share
// the remainder without drift.
// Steps:
// 1. zs loses its trailing blanks; n = its gaps.
// 2. No space to spread or no gap: plain Print.
// 3. A page that is not drawn takes nothing.
// 4. c whole pixels per gap and r thousandths left over per gap.
// 5. Font remembered; underline taken out of the font (step 6 draws it).
// 6. The first character of a run that opens the line stays; every other character moves c or
//    c + 1 pixels right as the thousandths accumulate.
void TReportWorks::PrintEx(const QString &s, double sp, const QString &zs)
{
    // Step 1:
    QString line = zs;
    while (line.endsWith(u' '))
        line.chop(1);
    const qint64 n = line.size() - 1;
    // Step 2:
    if (sp <= 0 || n <= 0) {
        Print(s);
        return;
    }
    // Step 3:
    if (!pageDrawn())
        return;
    // Step 4:
    const qint64 total = rnd(sp * FUnitX * 1000);
    const qint64 c = total / (n * 1000);
    const qint64 r = (total - n * c * 1000) / n;
    // Step 5:
    FontStyleGuard guard(ReportPage);
    guard.takeOutUnderline();
    const bool underline = FReportFont.style.testFlag(fsUnderline);
    const bool bold = FReportFont.style.testFlag(fsBold);
    const int underlineWidth = FDestination == dPreview ? (bold ? 2 : 1) : (bold ? 5 : 2);
    const bool opaque = FTextStyle == tsDefault;
    const bool opensLine = line.startsWith(s);
    // Step 6:
    qint64 a = 0;
    const QList<QStringView> chars = characters(s);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        guarded([&] {
            if (i > 0 || !opensLine) {
                a += r;
                XPos += qint32(a < 1000 ? c : c + 1);
                a %= 1000;
            }
            SyncPenPos();
            const QPoint before = ReportPage.penPos();
            ReportPage.textOut(chars[i], opaque);
            GetXYPos();
            if (underline) {
                drawUnderline(before, ReportPage.penPos(), underlineWidth);
            } else {
                QPen pen = ReportPage.pen();
                pen.setWidth(1);
                ReportPage.setPen(pen);
            }
        });
    }
}

void TReportWorks::PrintLine(const QString &s)
{
    Print(s);
    NextLine();
}

void TReportWorks::PrintLeft(const QString &s)
{
    XPos = FMarginLP;
    SyncPenPos();
    Print(s);
}

void TReportWorks::PrintCenter(const QString &s)
{
    XPos = FMarginLP + (FMarginRP - FMarginLP - ReportPage.textWidth(s)) / 2;
    SyncPenPos();
    Print(s);
}

void TReportWorks::PrintRight(const QString &s)
{
    XPos = FMarginRP - ReportPage.textWidth(s);
    SyncPenPos();
    Print(s);
}

double TReportWorks::GetTextLength(const QString &s) const
{
    return ReportPage.textWidth(s) / FUnitX;
}

// Lays out a flowing text between the margins.
// Steps:
// 1. The usable width in screen pixels, less 25 pixels of slack; text is measured on a screen
//    bitmap in the report font at its true point size.
// 2. Words: a blank ends a word and belongs to it; a carriage return ends it and the line; line
//    feeds are dropped. A word longer than 126 characters is cut into pieces of 126.
// 3. A word that does not fit behind the current line starts a new line; a word wider than a
//    line is broken where the line is full.
// 4. Each line is printed with PrintLine; at the page end a new page follows.
void TReportWorks::PrintParagraph(const QString &pgraph)
{
    constexpr qsizetype maxWord = 126;
    // Step 1:
    const qint32 screen = screenPixelsPerInch();
    const qint32 width = rnd(double(FMarginRP - FMarginLP) / IX * screen) - 25;
    QImage screenBitmap(1, 1, QImage::Format_RGB32);
    screenBitmap.setDotsPerMeterX(qRound(screen / 0.0254));
    screenBitmap.setDotsPerMeterY(qRound(screen / 0.0254));
    QFont font(FReportFont.name);
    font.setPointSize(qMax(1, GetFontSize()));
    font.setBold(FReportFont.style.testFlag(fsBold));
    font.setItalic(FReportFont.style.testFlag(fsItalic));
    const QFontMetrics metrics(font, &screenBitmap);

    QString word;
    QString line;
    const auto emitLine = [&] {
        PrintLine(line);
        line.clear();
        if (IsPageEnd())
            NewPage();
    };
    // Step 3:
    const auto endWord = [&] {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + word) > width)
            emitLine();
        // A word wider than a whole line is broken where the line is full, so no text runs off
        // the page.
        while (word.size() > 1 && metrics.horizontalAdvance(word) > width) {
            qsizetype fits = 1;
            while (fits + 1 < word.size() &&
                   metrics.horizontalAdvance(word.left(fits + 1)) <= width)
                ++fits;
            line = word.left(fits);
            word.remove(0, fits);
            emitLine();
        }
        line += word;
        word.clear();
    };
    // Step 2:
    for (const QChar ch : pgraph) {
        if (ch == u'\n')
            continue;
        if (ch == u'\r') {
            endWord();
            emitLine();
            continue;
        }
        word += ch;
        if (ch == u' ' || word.size() >= maxWord)
            endWord();
    }
    endWord();
    // Step 4:
    emitLine();
}

// The lines of a memo run together into sentences: a line end stays only after ".", "!" or "?"
// or where it ends an empty line; every other one is dropped (the lines join without a blank).
void TReportWorks::PrintMemo(const QStringList &mlLines)
{
    QString text;
    for (const QString &memoLine : mlLines)
        text += memoLine + u"\r\n"_s;
    QString joined = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        const bool sentenceEnd =
            i > 0 && (text[i - 1] == u'.' || text[i - 1] == u'!' || text[i - 1] == u'?');
        const bool emptyLineEnd = i >= 2 && text[i - 2] == u'\r';
        if (!sentenceEnd && !emptyLineEnd)
            joined[i] = u'\n';
    }
    PrintParagraph(joined);
}

int TReportWorks::SetTab(double tpos, TJustify tjus)
{
    // Unlike GoToXY, the margin in pixels is added after rounding.
    TabList.append(ATab{rnd(tpos * FUnitX) + FMarginLP, tjus});
    return int(TabList.size()) - 1;
}

void TReportWorks::RestoreTabs()
{
    if (!OldTabList.isEmpty())
        TabList = OldTabList;
}

void TReportWorks::PrintTab(int tTab, const QString &s)
{
    if (tTab < 1 || tTab > TabList.size()) {
        ui::showInformation(u"Tabulator existiert nicht!"_s);
        return;
    }
    const ATab &tab = TabList[tTab - 1];
    const qint32 w = ReportPage.textWidth(s);
    switch (tab.justify) {
    case jLeft:
        XPos = tab.position;
        break;
    case jRight:
        XPos = tab.position - w;
        break;
    case jCenter:
        XPos = tab.position - w / 2;
        break;
    }
    SyncPenPos();
    Print(s);
}

} // namespace zelto::report
