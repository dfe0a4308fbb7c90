// Rich-text letters: dividing a letter into paragraphs with their formats (`strukturierertf`).
//
// The letter arrives as the editor stores it. Its header gives the font and colour tables; its
// body is cut at each "\par " into paragraphs. Each paragraph is made self-contained: it begins
// with the font, size and colour in force where it starts, carries the style codes that trailed
// the paragraph before it, and closes the styles it leaves open, so that printing and the HTML
// conversion can take any paragraph on its own.
#include "report/report_works.h"

#include "report/rtf_code_page.h"
#include "report/rtf_scan.h"

#include "platform/os/code_page.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

constexpr double twipsToCm = 2.54 / 1440;
constexpr double pointsToCm = 2.54 / 72;
// Stands for a group set aside while a paragraph is normalised; never part of a letter.
constexpr char16_t groupMark = 0xE000;

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return 0;
}

// "\'" and two hexadecimal digits become the character of that Windows-1252 code. The search
// starts again from the beginning after each replacement, as an escape may form anew.
QString decodeHexEscapes(QString s)
{
    for (qsizetype at = s.indexOf(u"\\'"_s); at >= 0; at = s.indexOf(u"\\'"_s)) {
        const QString digits = s.mid(at + 2, 2);
        int code = 0;
        for (const QChar c : digits)
            code = code * 16 + hexDigit(c);
        if (digits.size() == 1)
            code = hexDigit(digits[0]);
        s.replace(at, 2 + digits.size(), QString(windows1252Char(code)));
    }
    return s;
}

QString fixedReplacements(QString s)
{
    s.replace(u"\r\n\r\n"_s, u" "_s);
    s.replace(u"\r\n"_s, u" "_s);
    for (const QString &line : {u" \\line "_s, u" \\line"_s, u"\\line "_s, u"\\line"_s})
        s.replace(line, u"\r"_s);
    s = rtf::replaceFirst(s, u"\\lang1031"_s, QString());
    s = rtf::replaceFirst(s, u"\\viewkind4\\"_s, u"\\"_s);
    s = rtf::replaceFirst(s, u"iewkind4\\"_s, u"\\"_s);
    s = rtf::replaceFirst(s, u"iewkind4"_s, QString());
    for (const QString &word :
         {u"\\fnil"_s, u"\\fcharset0"_s, u"\\fcharset1"_s, u"\\fcharset2"_s, u"\\slmult1"_s}) {
        s.replace(word + u' ', u" "_s);
        s.replace(word, QString());
    }
    return s;
}

// The end of the group that opens at `open` (index after its matching brace), or the text's end.
qsizetype groupEnd(const QString &s, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            ++i; // an escaped brace or backslash does not count
            continue;
        }
        if (s[i] == u'{')
            ++depth;
        else if (s[i] == u'}' && --depth == 0)
            return i + 1;
    }
    return s.size();
}

QString removeStarGroups(QString s)
{
    for (qsizetype at = s.indexOf(u"{\\*"_s); at >= 0; at = s.indexOf(u"{\\*"_s))
        s.remove(at, groupEnd(s, at) - at);
    return s;
}

QString removeOuterBraces(QString s)
{
    if (s.endsWith(QChar(0))) {
        s = s.mid(1, s.size() - 4);
        return s;
    }
    // Line ends after the closing brace are not part of the letter.
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\r' || s.back() == u'\n'))
        s.chop(1);
    if (s.endsWith(u'}'))
        s = s.mid(1, s.size() - 2);
    return s;
}

QList<quint32> readColorTable(const QString &header)
{
    const qsizetype at = header.indexOf(u"{\\colortbl ;"_s);
    if (at < 0)
        return {0};
    QList<quint32> table;
    QString word;
    QString number;
    quint32 red = 0, green = 0;
    const auto endWord = [&] {
        if (word == u"red"_s)
            red = number.toUInt() & 0xFF;
        else if (word == u"green"_s)
            green = number.toUInt() & 0xFF;
        word.clear();
        number.clear();
    };
    for (qsizetype i = at + 12; i < header.size() && header[i] != u'}'; ++i) {
        const QChar c = header[i];
        if (c == u'\\') {
            endWord();
        } else if (c >= u'a' && c <= u'z') {
            word += c;
        } else if (c >= u'0' && c <= u'9') {
            number += c;
        } else if (c == u';') {
            const quint32 blue = number.toUInt() & 0xFF;
            table.append(red + green * 256 + blue * 65536);
            word.clear();
            number.clear();
            red = green = 0;
        }
    }
    return table.isEmpty() ? QList<quint32>{0} : table;
}

QStringList readFontTable(const QString &header)
{
    QStringList table;
    const qsizetype at = header.indexOf(u"{\\fonttbl"_s);
    if (at >= 0) {
        const qsizetype from = at + 9;
        const qsizetype closing = header.indexOf(u"}}"_s, from);
        const qsizetype to = closing < 0 ? header.size() : closing + 1;
        QString collected;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = header[i];
            if (c == u' ' || c.isLetterOrNumber()) {
                collected += c;
            } else if (c == u';') {
                if (!collected.isEmpty()) {
                    const qsizetype blank = collected.indexOf(u' ');
                    table.append(blank < 0 ? QString() : collected.mid(blank + 1).trimmed());
                }
                collected.clear();
            } else if (c == u'}') {
                collected.clear();
            }
        }
    }
    return table.isEmpty() ? QStringList{u"Arial"_s} : table;
}

// The character state after a paragraph (its "{\pntext" group left out).
rtf::CharState stateAfter(QString p, rtf::CharState state)
{
    const qsizetype pn = p.indexOf(u"{\\pntext"_s);
    if (pn >= 0) {
        const qsizetype close = p.indexOf(u'}', pn);
        const QString after = close < 0 ? QString() : p.mid(close + 1);
        p = p.left(pn) + (after.startsWith(u'\\') ? QString() : u" "_s) + after;
    }
    for (const rtf::Token &t : rtf::tokens(p)) {
        if (t.kind == rtf::Token::Word)
            rtf::applyFormatWord(t.text, state);
    }
    return state;
}

} // namespace

// Steps:
// 1. When the letter is UTF-8 rich text, the paragraph is decoded.
// 2. An empty paragraph stays empty; otherwise the carried codes go in front.
// 3. A group inside the paragraph is set aside for the reading, and put back at the end.
// 4. Tabs and pictures count as text while the paragraph is read.
// 5. The paragraph is read: its plain text, its flags and, before the text, its font, size and
//    colour; control words after the last text are the trailing codes.
// 6. The paragraph is cut before its trailing codes.
// 7. With text, the styles still open are closed; without text, style words are dropped.
TReportWorks::RtfNormalised TReportWorks::rtfNormalise(QString p, const QString &carried)
{
    RtfNormalised result;
    // Step 1:
    if (FRtfUtf8)
        p = QString::fromUtf8(os::toWindows1252(p));
    // Step 2:
    if (p.isEmpty())
        return result;
    if (!carried.isEmpty())
        p = carried + (p.startsWith(u'\\') ? QString() : u" "_s) + p;
    // Step 3:
    QString group;
    QString placeholder;
    if (!p.contains(u"\\{"_s) && !p.contains(u"\\}"_s)) {
        const qsizetype open = p.indexOf(u'{');
        const qsizetype close = open >= 1 ? p.indexOf(u'}', open) : -1;
        if (close >= 0) {
            group = p.mid(open, close - open + 1);
            const QString after = p.mid(close + 1);
            placeholder = after.startsWith(u'\\') || after.startsWith(u' ') ? QString() : u" "_s;
            p = p.left(open) + QChar(groupMark) + placeholder + after;
        }
    }
    // Step 4:
    p = rtf::replaceAllInsensitive(p, u"\\tab "_s, u" |tab "_s);
    p = rtf::replaceAllInsensitive(p, u"\\tab"_s, u" |tab"_s);
    p = rtf::replaceAllInsensitive(p, u"\\pic"_s, u" |pic"_s);
    // Step 5:
    rtf::CharState flags;
    rtf::CharState atText;
    qsizetype cut = -1;
    for (const rtf::Token &t : rtf::tokens(p)) {
        if (t.kind == rtf::Token::Text && t.text != QChar(groupMark)) {
            result.plain += t.text;
            atText = flags;
            cut = -1;
            continue;
        }
        if (t.kind != rtf::Token::Word)
            continue;
        if (!result.plain.isEmpty() && cut < 0)
            cut = t.begin;
        const QString &w = t.text;
        if (result.plain.isEmpty()) {
            if (w.startsWith(u"\\fs"_s)) {
                Csize = quint8(rtf::wordNumber(w, 3) / 2);
                Pmaxfontsize = Csize;
            } else if (w.startsWith(u"\\f"_s) && !w.startsWith(u"\\fi"_s)) {
                Cfont = quint8(rtf::wordNumber(w, 2));
            } else if (w.startsWith(u"\\cf"_s)) {
                Ccolor = quint8(rtf::wordNumber(w, 3) - 1);
            }
        } else if (w.startsWith(u"\\fs"_s)) {
            Pmaxfontsize = quint16(qMax<int>(Pmaxfontsize, rtf::wordNumber(w, 3) / 2));
        }
        rtf::applyFormatWord(w, flags);
    }
    // Step 6:
    if (cut >= 0) {
        result.trailing = p.mid(cut).trimmed();
        p.truncate(cut);
        flags = atText;
    }
    // Step 7:
    if (!result.plain.isEmpty()) {
        p.replace(u" |tab "_s, u"\\tab "_s);
        p.replace(u" |tab"_s, u"\\tab"_s);
        p.replace(u" |pic"_s, u"\\pic"_s);
        if (flags.underline)
            p += u"\\ulnone"_s;
        if (flags.bold)
            p += u"\\b0"_s;
        if (flags.italic)
            p += u"\\i0"_s;
        if (flags.subsuper != 0)
            p += u"\\nosupersub"_s;
    } else {
        for (const QString &word :
             {u"\\b0 "_s,    u"\\b0"_s,   u"\\ul0 "_s, u"\\ul0"_s,         u"\\ulnone "_s,
              u"\\ulnone"_s, u"\\i0 "_s,  u"\\i0"_s,   u"\\nosupersub "_s, u"\\nosupersub"_s,
              u"\\b "_s,     u"\\b"_s,    u"\\i "_s,   u"\\i"_s,           u"\\ul "_s,
              u"\\ul"_s,     u"\\sub "_s, u"\\sub"_s,  u"\\super "_s,      u"\\super"_s})
            p = rtf::replaceAllInsensitive(p, word, QString());
    }
    // Step 3, put back:
    if (!group.isEmpty()) {
        if (!placeholder.isEmpty() && p.contains(QChar(groupMark) + placeholder))
            p.replace(QChar(groupMark) + placeholder, group);
        else
            p.replace(QChar(groupMark), group);
    }
    result.text = p;
    return result;
}

namespace {

// Takes the first "\<word>" n out of the text; `found` tells whether the word was there and
// `readable` whether a number followed it.
int takeWord(QString &p, const QString &word, bool &found, bool &readable)
{
    const qsizetype at = p.indexOf(word);
    found = at >= 0;
    readable = false;
    if (!found)
        return 0;
    qsizetype length = 0;
    const int value = rtf::leadingNumber(p, at + word.size(), length);
    readable = length > 0;
    p.remove(at, word.size() + length);
    return value;
}

} // namespace

// The paragraph properties, in their order; each takes its control word out of the text.
void TReportWorks::rtfReadParagraphProperties(QString &p)
{
    bool found = false, readable = false;
    // "\pard":
    if (p.contains(u"\\pard"_s)) {
        p.replace(u"\\pard "_s, QString());
        p.replace(u"\\pard"_s, QString());
        Plinespacingrule = 0;
        Palignment = 0;
        Pfirstindent = 0;
        Pleftindent = 0;
        Prightindent = 0;
    }
    // "\sl":
    const int sl = takeWord(p, u"\\sl"_s, found, readable);
    if (found) {
        const int lines = readable ? sl : 240;
        if (lines == 240)
            Plinespacingrule = 0;
        else if (lines == 360)
            Plinespacingrule = 1;
        else if (lines == 480)
            Plinespacingrule = 2;
    }
    // Line pitch:
    const double single = Pmaxfontsize * pointsToCm;
    const double smallest = Pminfontsize * pointsToCm;
    if (Plinespacingrule == 1)
        Plinespacing = qMax(single, smallest * 3 / 2);
    else if (Plinespacingrule == 2)
        Plinespacing = qMax(single, smallest * 2);
    else
        Plinespacing = single;
    // "\sa", "\sb":
    const int sa = takeWord(p, u"\\sa"_s, found, readable);
    if (found)
        Pspaceafter = (readable ? sa : 240) * twipsToCm;
    const int sb = takeWord(p, u"\\sb"_s, found, readable);
    if (found)
        Pspacebefore = (readable ? sb : 0) * twipsToCm;
    // Alignment:
    const QString alignments[] = {u"\\ql"_s, u"\\qc"_s, u"\\qr"_s, u"\\qj"_s};
    for (quint8 a = 0; a < 4; ++a) {
        const qsizetype at = p.indexOf(alignments[a]);
        if (at >= 0) {
            p.remove(at, 3);
            Palignment = a;
            break;
        }
    }
    // Indents:
    const int li = takeWord(p, u"\\li"_s, found, readable);
    if (found)
        Pleftindent = qMin(12.0, (readable ? li : 0) * twipsToCm);
    const int fi = takeWord(p, u"\\fi"_s, found, readable);
    if (found)
        Pfirstindent = qMin(12.0, (readable ? fi : 0) * twipsToCm);
    const int ri = takeWord(p, u"\\ri"_s, found, readable);
    if (found)
        Prightindent = qMin(12.0 - Pleftindent, (readable ? ri : 0) * twipsToCm);
    // Numbering:
    bool numbered = false;
    for (qsizetype at = p.indexOf(u"{\\pntext"_s); at >= 0; at = p.indexOf(u"{\\pntext"_s)) {
        const qsizetype end = groupEnd(p, at);
        const QString group = p.mid(at + 1, end - at - 2);
        p.remove(at, end - at);
        numbered = true;
        const qsizetype blank = group.indexOf(u' ');
        qsizetype length = 0;
        const int number = blank < 0 ? 0 : rtf::leadingNumber(group, blank + 1, length, false);
        if (length > 0) {
            Pnumbering = 2;
            Pnumberingnumber = quint8(number);
            FRtfBulletCounter = 0;
        } else {
            Pnumbering = 1;
            Pnumberingnumber = quint8(++FRtfBulletCounter);
        }
    }
    if (!numbered) {
        Pnumbering = 0;
        Pnumberingnumber = 0;
        FRtfBulletCounter = 0;
    }
}

// Steps as numbered in the comments below; the letter's header gives the tables, its body the
// paragraphs.
void TReportWorks::strukturierertf(QString s, TRtfParagraphs &paragraphen, int ziel,
                                   const TPictureList &picturelist)
{
    // Step 1: tables and the paragraph state start afresh.
    colortable.clear();
    fonttable.clear();
    Pnummer = Pzeile = 0;
    Palignment = Plinespacingrule = Pnumbering = Pnumberingnumber = 0;
    Pfirstindent = Pleftindent = Plinespacing = Prightindent = Pspaceafter = Pspacebefore = 0;
    Pmaxfontsize = 0;
    Pminfontsize = 0;
    Cfont = Csize = Ccolor = 0;
    FRtfBulletCounter = 0;
    FRtfUtf8 = s.startsWith(u"\\urtf1\\"_s);
    // Step 2:
    s = decodeHexEscapes(s);
    // Step 3:
    s = fixedReplacements(s);
    // Step 4:
    s = removeStarGroups(s);
    // Step 5:
    s = removeOuterBraces(s);
    // Step 6:
    if (!s.contains(u"\\uc1"_s))
        s = u"\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}} {\\colortbl ;\\red0\\green0\\blue0;} "
            u"\\uc1\\pard\\cf1\\fs20 "_s +
            s + u"\\par "_s;
    const qsizetype headerEnd = s.indexOf(u"\\uc1"_s) + 4;
    const QString header = s.left(headerEnd);
    const QString body = s.mid(headerEnd);
    // Step 7:
    colortable = readColorTable(header);
    // Step 8:
    fonttable = readFontTable(header);
    // Step 9: text after the last "\par " counts as a paragraph only when it holds text.
    QStringList paragraphs = body.split(u"\\par "_s);
    if (rtf::blankOrControlOnly(paragraphs.back()) || paragraphs.back() == u"}"_s)
        paragraphs.removeLast();
    // Step 10:
    rtf::CharState state;
    QString carried;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const rtf::CharState remembered = state;
        state = stateAfter(paragraphs[i], state);
        QString &p = paragraphs[i];
        if (i > 0 && !p.isEmpty())
            p = u"\\f%1\\fs%2\\cf%3"_s.arg(remembered.font)
                    .arg(remembered.size * 2)
                    .arg(remembered.color + 1) +
                (p.startsWith(u'\\') ? QString() : u" "_s) + p;
        const RtfNormalised n = rtfNormalise(p, carried);
        p = n.text;
        carried = n.trailing;
    }
    // Step 11:
    Ccolor = 0;
    // Step 12:
    const int firstNew = int(paragraphen.size());
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        QString p = paragraphs[i];
        Pmaxfontsize = 0;
        rtfNormalise(p, QString());
        Pnummer = int(i + 1);
        int tallestPicture = 0;
        bool hasPicture = false;
        for (qsizetype at = p.indexOf(u"\\pic"_s); at >= 0; at = p.indexOf(u"\\pic"_s, at + 4)) {
            qsizetype end = at + 4;
            while (end < p.size() && !rtf::endsControlWord(p[end]))
                ++end;
            const int n = rtf::wordNumber(p.mid(at, end - at), 4);
            hasPicture = true;
            if (n >= 0 && n < picturelist.size()) {
                const QString height = picturelist[n].size.section(u';', 1, 1);
                tallestPicture = qMax(tallestPicture, int(std::lround(height.toInt() / 20.0)));
            }
        }
        Pmaxfontsize = quint16(qMax<int>(Pmaxfontsize, tallestPicture));
        if (i == 0 || !hasPicture)
            Pmaxfontsize = quint16(qMax<int>(Pmaxfontsize, Csize));
        if (Csize == 0)
            Csize = quint8(tallestPicture);
        int smallest = Csize;
        int firstSize = -1;
        for (const rtf::Token &t : rtf::tokens(p)) {
            if (t.kind == rtf::Token::Word && t.text.startsWith(u"\\fs"_s)) {
                const int size = rtf::wordNumber(t.text, 3) / 2;
                smallest = qMin(smallest, size);
                if (firstSize < 0)
                    firstSize = size;
            }
        }
        Pminfontsize = quint8(smallest);
        if (Csize == 0 && firstSize >= 0)
            Csize = quint8(firstSize);
        rtfReadParagraphProperties(p);
        // Step 13:
        static const QStringList leftOut[] = {
            {u"ABSENDER"_s, u"DISCLAIMER"_s, u"FUSSZEILE"_s, u"KEINHTML"_s, u"\\pic0"_s},
            {u"KEINHTML"_s, u"BETREFF"_s},
            {u"ABSENDER"_s, u"FUSSZEILE"_s, u"DISCLAIMER"_s, u"KEINHTML"_s, u"\\pic0"_s},
        };
        if (ziel < 0 || ziel > 2)
            continue;
        bool marked = false;
        for (const QString &marker : leftOut[ziel])
            marked = marked || p.contains(marker);
        TRTFAktuell format(Pnummer, Pzeile, Palignment, Pfirstindent, Pleftindent, Plinespacing,
                           Plinespacingrule, Pnumbering, Pnumberingnumber, Prightindent,
                           Pspaceafter, Pspacebefore, Pmaxfontsize, Pminfontsize, Cfont, Csize,
                           Ccolor);
        // The character format starts where the paragraph's text starts, so a list opened in
        // HTML has the size of its text, not 0 points.
        format.setCharfont(Cfont);
        format.setCharsize(Csize);
        format.setCharcolor(Ccolor);
        paragraphen.append({marked ? QString(QChar(char16_t(0x8D))) : p, format});
    }
    // Step 14: the last item of a list is marked.
    for (qsizetype i = firstNew; i < paragraphen.size(); ++i) {
        TRTFAktuell &f = paragraphen[i].format;
        if (f.paranumbering() == 0)
            continue;
        if (i + 1 == paragraphen.size() ||
            paragraphen[i + 1].format.paranumbering() != f.paranumbering())
            f.setParanumberingnumber(quint8((f.paranumberingnumber() + 128) % 256));
    }
}

} // namespace zelto::report
