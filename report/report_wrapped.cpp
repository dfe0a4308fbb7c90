// Wrapped text of TReportWorks: free texts broken into lines at a column width, printed down to a
// limit, the rest handed back so the caller continues it on the next page.
//
// Texts are measured with the canvas font in report units (GetTextLength), so these operations
// belong inside a document. A line breaks after a blank, a "!" or a full stop that is not between
// two digits, so an amount such as "1.000,00" is never split. Both families take QString; the
// `new` family differs only in its line advance (see report_works.h).
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QString stripBlanksAndControls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlankOrControl(text[from]))
        ++from;
    while (to > from && isBlankOrControl(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

bool onlyBlanks(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool TReportWorks::IsPointBreak(const QString &text, qsizetype i)
{
    if (i < 1 || i > text.size() || text[i - 1] != u'.')
        return false;
    return i == 1 || i == text.size() || !isDigit(text[i - 2]) || !isDigit(text[i]);
}

// Steps:
// 1. Characters join the candidate line one by one.
// 2. After a blank, "!" or a breaking full stop the candidate is remembered as the last break.
// 3. A line feed ends the line: the candidate without it and without a carriage return before
//    it; a line feed at the very start is a line of its own.
// 4. The last character of the text closes the line with the whole candidate.
// 5. Otherwise the line goes on while the candidate is narrower than the width.
// 6. A line ended by the width falls back to the last break; without one it keeps the character
//    that reached the width. The rest loses leading blanks, then one line end.
// 7. The line loses leading and trailing blanks and control characters; a candidate that was
//    only a line end gives a single blank.
QString TReportWorks::SplitWrappedLine(const QString &text, double width, QString &rest) const
{
    QString candidate;
    qsizetype lastBreak = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Step 1:
        const QChar c = text[i];
        candidate += c;
        // Step 2:
        if (c == u' ' || c == u'!' || (c == u'.' && IsPointBreak(text, i + 1)))
            lastBreak = candidate.size();
        // Step 3:
        if (c == u'\n') {
            if (i == 0) {
                lastBreak = 1;
            } else {
                lastBreak = candidate.size() - 1;
                if (text[i - 1] == u'\r')
                    --lastBreak;
            }
            break;
        }
        // Step 4:
        if (i == text.size() - 1) {
            lastBreak = candidate.size();
            break;
        }
        // Step 5:
        if (GetTextLength(candidate) >= width)
            break;
    }
    // Step 6:
    const QString line = lastBreak >= 0 ? candidate.left(lastBreak) : candidate;
    rest = text.mid(line.size());
    qsizetype skip = 0;
    while (skip < rest.size() && rest[skip] == u' ')
        ++skip;
    rest.remove(0, skip);
    if (rest.startsWith(u"\r\n"_s))
        rest.remove(0, 2);
    else if (rest.startsWith(u'\n'))
        rest.remove(0, 1);
    // Step 7:
    if (candidate == u"\r\n"_s || candidate == u"\n"_s)
        return u" "_s;
    return stripBlanksAndControls(line);
}

// Steps:
// 1. A text of blanks prints nothing; lastY is the start.
// 2. Each line is split off at the column width and printed at (left, y); y advances by steps
//    after every line, or only while text is left (WhenTextLeft). The first line is printed even
//    when the start already lies at or below the limit.
// 3. The result is what did not fit.
QString TReportWorks::wrapLines(QString s, double left, double width, double start, double steps,
                                double &lastY, double lz, WrapAdvance advance, bool draw)
{
    // Step 1:
    if (onlyBlanks(s)) {
        lastY = start;
        return {};
    }
    // Step 2:
    do {
        GoToXY(left, start);
        QString rest;
        const QString line = SplitWrappedLine(s, width, rest);
        if (draw)
            Print(line);
        s = rest;
        if (advance == WrapAdvance::AfterEveryLine || !s.isEmpty())
            start += steps;
        lastY = start;
    } while (start < lz && !s.isEmpty());
    // Step 3:
    return s;
}

QString TReportWorks::printwrapped(QString s, double left, double width, double start, double steps,
                                   double &lastY, double lz)
{
    return wrapLines(std::move(s), left, width, start, steps, lastY, lz,
                     WrapAdvance::AfterEveryLine, true);
}

QString TReportWorks::newprintwrapped(QString s, double left, double width, double start,
                                      double steps, double &lastY, double lz)
{
    return wrapLines(std::move(s), left, width, start, steps, lastY, lz, WrapAdvance::WhenTextLeft,
                     true);
}

QString TReportWorks::simulateprintwrapped(QString s, double left, double width, double start,
                                           double steps, double lz)
{
    double lastY = 0;
    return wrapLines(std::move(s), left, width, start, steps, lastY, lz,
                     WrapAdvance::AfterEveryLine, false);
}

QString TReportWorks::newsimulateprintwrapped(QString s, double left, double width, double start,
                                              double steps, double lz)
{
    double lastY = 0;
    return wrapLines(std::move(s), left, width, start, steps, lastY, lz, WrapAdvance::WhenTextLeft,
                     false);
}

// A text "main|mark|tail" prints main wrapped; when all of main fits, the mark follows right
// behind its last line in small green letters, 0.1 units higher, and the tail on the line below.
// Steps:
// 1. Without "|" the text is wrapped plainly.
// 2. The parts: main up to the first "|", mark up to the second (empty without one), the tail
//    after it (after the first "|" when there is no second).
// 3. main is wrapped; the font size is remembered.
// 4. All printed: the mark green at 6 points beside the last line, then black at the old size,
//    the tail on the line below. The result is empty.
// 5. Otherwise the rest of main keeps the mark and the tail for the next page.
QString TReportWorks::wrapWithMark(const QString &s, double left, double width, double start,
                                   double steps, double &lastY, double lz, WrapAdvance advance)
{
    // Step 1:
    const qsizetype bar = s.indexOf(u'|');
    if (bar < 0)
        return wrapLines(s, left, width, start, steps, lastY, lz, advance, true);
    // Step 2:
    const QString main = s.left(bar);
    const QString after = s.mid(bar + 1);
    const qsizetype secondBar = after.indexOf(u'|');
    const QString mark = secondBar < 0 ? QString() : after.left(secondBar);
    const QString tail = secondBar < 0 ? after : after.mid(secondBar + 1);
    // Step 3:
    const int size = GetFontSize();
    const QString rest = wrapLines(main, left, width, start, steps, lastY, lz, advance, true);
    // Step 4:
    if (rest.isEmpty()) {
        const double lastLine = advance == WrapAdvance::AfterEveryLine ? lastY - steps : lastY;
        GotoY(lastLine - 0.1);
        SetFontColor(QColor(0, 128, 0));
        SetFontSize(6);
        Print(mark);
        SetFontColor(Qt::black);
        SetFontSize(size);
        GotoY(lastLine + steps);
        Print(tail);
        return {};
    }
    // Step 5:
    return rest + u'|' + mark + u'|' + tail;
}

QString TReportWorks::printwrappedbp(const QString &s, double left, double width, double start,
                                     double steps, double &lastY, double lz)
{
    return wrapWithMark(s, left, width, start, steps, lastY, lz, WrapAdvance::AfterEveryLine);
}

QString TReportWorks::newprintwrappedbp(const QString &s, double left, double width, double start,
                                        double steps, double &lastY, double lz)
{
    return wrapWithMark(s, left, width, start, steps, lastY, lz, WrapAdvance::WhenTextLeft);
}

double TReportWorks::getwrappedheight(QString s, double width, double steps) const
{
    int lines = 0;
    while (!s.isEmpty()) {
        QString rest;
        SplitWrappedLine(s, width, rest);
        s = rest;
        ++lines;
    }
    return lines * steps;
}

double TReportWorks::newgetwrappedheight(const QString &s, double width, double steps) const
{
    return getwrappedheight(s, width, steps);
}

} // namespace zelto::report
