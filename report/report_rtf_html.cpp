// Rich-text letters: one structured paragraph as an HTML fragment (`RtfToHtml`), and plain
// addresses made links (`linkersatz`).
//
// The fragment is meant for an HTML message whose pictures travel as parts referenced by content
// ID. Every style stands inline: the paragraph's alignment, indents, spacing and line height as
// a P (or a list item), the character format as spans and b/i/u/sub/sup tags. Tabs are imitated
// by runs of 4-point blanks as wide as the way to the next 1.27 cm stop of a 16 cm line, which
// is why the text is measured in a document of the component.
#include "report/report_works.h"

#include "report/rtf_scan.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

constexpr double tabStep = 1.27;
constexpr double lineWidth = 16.0;
// Stands in the output for a tab until `replaceTabMarkers` swaps it for blanks. It has the form of
// a tag, so scans that skip tags must test for it first.
const QString tabMarker = u"<tab>"_s;
const QString tabSpanOpening =
    u"<span style=\"font-size:4pt;color:#000000;font-family:'Arial'\">"_s;

QString cm(double value)
{
    // QString::number ignores the locale, so the decimal sign is a point, as CSS needs: 0.1 gives
    // "0.100". The line height, a plain factor, is formatted here too.
    return QString::number(value, 'f', 3);
}

// Matches part of the name, so "Wingdings 2" counts as well. The test is case-sensitive.
bool isSymbolFont(const QString &name)
{
    return name.contains(u"Wingdings"_s) || name.contains(u"Webdings"_s) ||
           name.contains(u"Symbol"_s);
}

// Outside tags, the first blank of a series stays and every further one becomes "&nbsp;".
QString treatBlanks(const QString &run)
{
    QString out;
    bool inTag = false;
    // HTML shows a series of blanks as one, hence the replacement: three blanks become "
    // &nbsp;&nbsp;". A tag ends the series, so the first blank after it is a plain one again.
    bool afterBlank = false;
    for (const QChar c : run) {
        if (inTag) {
            out += c;
            inTag = c != u'>';
            continue;
        }
        if (c == u'<') {
            inTag = true;
            afterBlank = false;
            out += c;
        } else if (c == u' ') {
            out += afterBlank ? u"&nbsp;"_s : u" "_s;
            afterBlank = true;
        } else {
            afterBlank = false;
            out += c;
        }
    }
    return out;
}

int count(const QString &text, const QString &what)
{
    return int(text.count(what));
}

// One pass can create a new match, so it repeats until none is left: moving a closing tag before S
// turns "S</b></b>" first into "</b>S</b>", then into "</b></b>S". `with` must not contain `what`,
// or the loop would not end.
QString replaceRepeatedly(QString text, const QString &what, const QString &with)
{
    while (text.contains(what))
        text.replace(what, with);
    return text;
}

// Whether the text holds a character outside tags (a tab marker counts: it becomes blanks).
bool hasContent(QStringView text)
{
    bool inTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // This test must come before the one for "<", which would take the marker for a tag; a
        // span holding just a tab would then count as empty and be removed.
        if (!inTag && text.mid(i).startsWith(tabMarker))
            return true;
        if (text[i] == u'<')
            inTag = true;
        else if (text[i] == u'>')
            inTag = false;
        else if (!inTag)
            return true;
    }
    return false;
}

// Removes span pairs without content but keeps the tags between them: a span around a lone "<b>"
// leaves "<b>". Each opening is paired with the next "</span>", which is right because
// `stateDifference` closes a span before it opens another.
QString removeEmptySpans(QString html)
{
    qsizetype from = 0;
    for (qsizetype at = html.indexOf(u"<span"_s, from); at >= 0;
         at = html.indexOf(u"<span"_s, from)) {
        const qsizetype openEnd = html.indexOf(u'>', at);
        const qsizetype close = html.indexOf(u"</span>"_s, openEnd);
        if (openEnd < 0 || close < 0)
            break;
        if (hasContent(QStringView(html).mid(openEnd + 1, close - openEnd - 1))) {
            from = close + 7;
        } else {
            // The closing tag goes first, so that `at` and `openEnd` still fit the string. The
            // search then resumes at `at`, where the next span may now begin.
            html.remove(close, 7);
            html.remove(at, openEnd + 1 - at);
            from = at;
        }
    }
    return html;
}

// One record for each marker, in the order of the tabs: the number of blanks, and the text span to
// open again behind them.
struct TabRecord {
    int blanks = 1;
    QString span;
};

// The first blank is plain and the others are "&nbsp;", so that all of them show: 3 gives "
// &nbsp;&nbsp;". A number below 1 still gives one blank.
QString blanks(int n)
{
    QString text = u" "_s;
    for (int i = 1; i < n; ++i)
        text += u"&nbsp;"_s;
    return text;
}

// Pairs markers and records by order alone, so no earlier step may drop or reorder a marker.
// Adjacent tabs share one 4-point span: the first closes the text span and opens the small one,
// the middle ones add blanks, and the last closes the small span and opens its recorded text span
// again.
QString replaceTabMarkers(QString html, const QList<TabRecord> &tabs)
{
    qsizetype from = 0;
    bool previousJoined = false;
    qsizetype previousEnd = -1;
    for (const TabRecord &tab : tabs) {
        const qsizetype at = html.indexOf(tabMarker, from);
        if (at < 0)
            break;
        // `previousEnd` is the position behind the text just inserted, so it equals `at` only if
        // nothing stands between the two markers.
        const bool joined = previousJoined && at == previousEnd;
        const bool nextJoined = html.mid(at + tabMarker.size()).startsWith(tabMarker);
        QString with;
        if (!joined && !nextJoined)
            with = u"</span>"_s + tabSpanOpening + blanks(tab.blanks) + u"</span>"_s + tab.span;
        else if (!joined)
            with = u"</span>"_s + tabSpanOpening + blanks(tab.blanks);
        else if (!nextJoined)
            with = blanks(tab.blanks) + u"</span>"_s + tab.span;
        else
            with = blanks(tab.blanks);
        html.replace(at, tabMarker.size(), with);
        from = at + with.size();
        previousEnd = from;
        previousJoined = true;
    }
    return html;
}

// Moves closing format tags out of the span that follows their text. With S as an opening from
// `spans`, "x</span>S</b>" becomes "x</span></b>S" in the first loop and "x</b></span>S" in the
// last one. The first loop must run first, since it brings the tag next to the "</span>". The
// openings must match those in the text exactly.
QString fixNesting(QString html, const QStringList &spans)
{
    const QString closings[] = {u"</b>"_s, u"</i>"_s, u"</u>"_s, u"</sup>"_s, u"</sub>"_s};
    for (const QString &closing : closings) {
        for (const QString &span : spans)
            html = replaceRepeatedly(html, span + closing, closing + span);
    }
    for (const QString &closing : closings)
        html = replaceRepeatedly(html, u"</span> "_s + closing, closing + u"</span> "_s);
    for (const QString &closing : closings)
        html = replaceRepeatedly(html, u"</span>"_s + closing, closing + u"</span>"_s);
    return html;
}

// Ends the document started for measuring on every path.
class MeasuringDocument {
public:
    explicit MeasuringDocument(TReportWorks &works) : works_(works) { works_.StartDoc(); }
    ~MeasuringDocument() { end(); }
    // A copy would end the same document a second time.
    MeasuringDocument(const MeasuringDocument &) = delete;
    MeasuringDocument &operator=(const MeasuringDocument &) = delete;
    // `RtfToHtml` calls this before its last step; the destructor then finds `ended_` set and does
    // nothing. If an exception leaves the conversion earlier, the destructor ends the document.
    void end()
    {
        if (!ended_)
            works_.EndDoc();
        ended_ = true;
    }

private:
    TReportWorks &works_;
    bool ended_ = false;
};

} // namespace

QString TReportWorks::linkersatz(const QString &text)
{
    QString s = text;
    const auto pass = [&s](const QString &start, const QString &scheme) {
        qsizetype from = 0;
        for (qsizetype at = s.indexOf(start, from, Qt::CaseInsensitive); at >= 0;
             at = s.indexOf(start, from, Qt::CaseInsensitive)) {
            // The address runs to a blank, line end, backslash, quote or "<", so tags and tab
            // markers stay outside. One last character that is no ASCII letter or digit, such as
            // the full stop of a sentence, is left out of the link.
            qsizetype end = at;
            while (end < s.size() && !QStringView(u" <\r\n\\\"").contains(s[end]))
                ++end;
            QString address = s.mid(at, end - at);
            const QChar last = address.back();
            if (!(last.unicode() < 128 && last.isLetterOrNumber()))
                address.chop(1);
            if (s.contains(u"a href=\""_s + scheme + address + u"\">"_s)) {
                from = at + 1;
                continue;
            }
            const QString link =
                u"<a href=\""_s + scheme + address + u"\">"_s + address + u"</a>"_s;
            s.replace(at, address.size(), link);
            // Continues behind the new link, so its own text is not linked again.
            from = at + link.size();
        }
    };
    pass(u"http://"_s, QString());
    pass(u"www."_s, u"http://"_s);
    return s;
}

// Steps as numbered in the comments; the character state starts at `rtfa`'s.
QString TReportWorks::RtfToHtml(int id, QString instring, TRTFAktuell &rtfa, const QString &artstr,
                                int &geerbt, const TPictureList &picturelist)
{
    // Measuring starts a document on this same component, so a running one is refused here, before
    // any state is changed.
    if (IsPrinting)
        throw RtfConversionError(
            u"Der Bericht hat noch ein Dokument in Arbeit; die Umwandlung in HTML wartet, bis es "
            u"beendet ist."_s);
    const auto fontName = [this](int n) -> QString {
        if (n < 0 || n >= fonttable.size())
            throw RtfConversionError(u"Listenindex überschreitet das Maximum (%1)."_s.arg(n));
        return fonttable[n];
    };
    // The table holds red in the lowest byte, HTML wants it first: 0x0000FF gives "FF0000". A
    // number outside the table gives black, whereas `fontName` throws.
    const auto colorText = [this](int n) -> QString {
        const quint32 c = n >= 0 && n < colortable.size() ? colortable[n] : 0;
        return u"%1%2%3"_s.arg(c & 0xFF, 2, 16, QChar(u'0'))
            .arg((c >> 8) & 0xFF, 2, 16, QChar(u'0'))
            .arg((c >> 16) & 0xFF, 2, 16, QChar(u'0'))
            .toUpper();
    };
    const auto colorOf = [this](int n) {
        const quint32 c = n >= 0 && n < colortable.size() ? colortable[n] : 0;
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    // Step 1.1:
    const bool wasEmpty = instring.isEmpty();
    instring.remove(QChar(char16_t(0x8D)));
    // A paragraph of nothing but blanks or control words ends here, with `rtfa` and `geerbt` left
    // as they were. One that came in empty goes on as an empty line.
    if (!wasEmpty && rtf::blankOrControlOnly(instring))
        return {};
    // Step 1.2:
    if (wasEmpty) {
        // The blank counts as content in `removeEmptySpans`, so the empty line keeps its span and
        // thereby its font size.
        instring = u" "_s;
    } else {
        qsizetype lead = 0;
        while (lead < instring.size() && instring[lead].unicode() <= 32)
            ++lead;
        instring.remove(0, lead);
    }
    // Step 1.3:
    if (rtfa.paraspacebefore() < 0.05)
        rtfa.setParaspacebefore(0.1);
    // Both minimums are written into the caller's `rtfa` and so outlast this call.
    if (rtfa.paraspaceafter() < 0.05)
        rtfa.setParaspaceafter(0.1);
    // Step 1.4:
    const double L = rtfa.paraleftindent();
    const double R = rtfa.pararightindent();
    const double B = rtfa.paraspacebefore();
    const double A = rtfa.paraspaceafter();
    // Spacing rule 0 gives line height 1, rule 1 gives 1.5 and rule 2 gives 2.
    const double H = (rtfa.paralinespacingrule() + 2) / 2.0;
    const QString startFont = fontName(rtfa.charfont());
    const auto listStart = [&](const QString &tag, const QString &margin) -> QString {
        return u"<"_s + tag + u" style=\"margin-left:"_s + margin + u"cm; font-size:"_s +
               QString::number(rtfa.charsize()) + u"pt; color:#000000; font-family:'"_s +
               startFont + u"'\">"_s;
    };
    // The item starts 0.7 cm left of the paragraph's indent: an indent of 1.27 gives "0.570cm".
    // Indents and spacing stand on the item, so the P inside it has zero margins and padding.
    const QString item = u"<LI style=\"margin-left:"_s + cm(L - 0.7) + u"cm; margin-right:"_s +
                         cm(R) + u"cm; margin-top:0cm; margin-bottom:0cm; padding-top:"_s + cm(B) +
                         u"cm; padding-bottom:"_s + cm(A) + u"cm\">"_s;
    const QString inner = u"<P style=\"text-align:left; margin-top:0cm; margin-bottom:0cm; "
                          u"padding-top:0cm; padding-bottom:0cm; line-height:"_s +
                          cm(H) + u"\">"_s;
    QString opening, closing;
    // Number 1 opens the list and leaves it open, 129 opens and closes it, other numbers from 128
    // up close it, and the rest add an item. The list tags therefore balance only when the
    // fragments of a list are joined in order. A numbering kind other than 0, 1 or 2 leaves
    // `opening` and `closing` empty.
    const int number = rtfa.paranumberingnumber();
    if (rtfa.paranumbering() == 1 || rtfa.paranumbering() == 2) {
        const QString list = rtfa.paranumbering() == 2 ? u"OL"_s : u"UL"_s;
        const QString listEnd = u"</LI></"_s + list + u'>';
        if (number == 1 || number == 129) {
            opening =
                listStart(list, rtfa.paranumbering() == 2 ? u"-0.3"_s : u"-0.4"_s) + item + inner;
            closing = number == 1 ? u"</LI>"_s : listEnd;
        } else {
            opening = item + inner;
            closing = number >= 128 ? listEnd : u"</P></LI>"_s;
        }
    } else if (rtfa.paranumbering() == 0) {
        // Alignment values above 3 are treated as justified.
        static const QString alignments[] = {u"left"_s, u"center"_s, u"right"_s, u"justify"_s};
        opening = u"<P style=\"text-align:"_s + alignments[qMin<int>(rtfa.paraalignment(), 3)] +
                  u"; margin-top:0cm; padding-bottom:0cm; padding-top:"_s + cm(B) +
                  u"cm; margin-bottom:"_s + cm(A) + u"cm; line-height:"_s + cm(H);
        if (L != 0)
            opening += u"; margin-left:"_s + cm(L) + u"cm"_s;
        if (R != 0)
            opening += u"; margin-right:"_s + cm(R) + u"cm"_s;
        opening += u"\">"_s;
        closing = u"</P>"_s;
    }
    // Step 1.5:
    setUnits(uMM);
    // Without a running document `ApplyReportFont` returns early, and the fonts set for measuring
    // would not reach the canvas. From here on, a throw, for example for an unknown font number,
    // ends the document through the destructor.
    MeasuringDocument document(*this);
    // Step 1.6:
    rtf::CharState cur;
    cur.font = rtfa.charfont();
    cur.size = rtfa.charsize();
    cur.color = rtfa.charcolor();
    cur.bold = rtfa.charstyle().testFlag(csBold);
    cur.italic = rtfa.charstyle().testFlag(csItalic);
    cur.underline = rtfa.charstyle().testFlag(csUnderline);
    cur.subsuper = rtfa.charsubsuper();
    rtf::CharState last = cur;
    // The font by which `htmlersatz` converts characters. It differs from `cur.font` while a
    // symbol font is selected.
    QString glyphFont = startFont;
    QString output = opening;
    // The text span now open, which a tab needs to open again. `spans` collects each distinct
    // opening for `fixNesting`.
    QString currentSpan;
    QStringList spans;
    // Step 4: the state difference.
    const auto stateDifference = [&](bool atStart) {
        if (atStart || cur.font != last.font || cur.size != last.size || cur.color != last.color) {
            // Spans are not nested: the open one is closed before the next begins. Only at the
            // start is there none to close. Format tags may run on across this border, which
            // `fixNesting` deals with at the end.
            if (output.contains(u"<span"_s))
                output += u"</span>"_s;
            currentSpan = u"<span style=\"font-size:"_s + QString::number(cur.size) +
                          u"pt; color:#"_s + colorText(cur.color) + u"; font-family:'"_s +
                          fontName(cur.font) + u"'\">"_s;
            if (!spans.contains(currentSpan))
                spans.append(currentSpan);
            output += currentSpan;
        }
        const auto flag = [&](bool now, bool before, const QString &tag) {
            // At the start nothing is open, so only the styles that are set get a tag; later only
            // changes do.
            if (atStart ? now : now != before)
                output += (now ? u"<"_s : u"</"_s) + tag + u'>';
        };
        flag(cur.bold, last.bold, u"b"_s);
        flag(cur.italic, last.italic, u"i"_s);
        flag(cur.underline, last.underline, u"u"_s);
        // 1 is subscript, 2 superscript, 0 neither. The old tag is closed before the new one
        // opens, so a change from 1 to 2 writes "</sub><sup>".
        const int from = atStart ? 0 : last.subsuper;
        if (from != cur.subsuper) {
            if (from == 1)
                output += u"</sub>"_s;
            if (from == 2)
                output += u"</sup>"_s;
            if (cur.subsuper == 1)
                output += u"<sub>"_s;
            if (cur.subsuper == 2)
                output += u"<sup>"_s;
        }
    };
    stateDifference(true);

    // The same text twice: `run` as HTML for the output, `runText` as plain characters for
    // measuring, so that entities and tags do not add to the width.
    QString run, runText;
    double position = 0;
    QList<TabRecord> tabs;
    const auto styles = [&] {
        TFontStyles s;
        if (cur.bold)
            s |= fsBold;
        if (cur.italic)
            s |= fsItalic;
        if (cur.underline)
            s |= fsUnderline;
        return s;
    };
    // Must run before a control word changes `cur`, because the pending text is measured in the
    // font it was written in. It sets that font each time, as `tab` leaves its own one selected.
    const auto flush = [&] {
        SetFontEx(fontName(cur.font), cur.size, colorOf(cur.color), styles());
        position += GetTextLength(runText);
        output += treatBlanks(run);
        run.clear();
        runText.clear();
    };
    // The size entry is "width;height" in twips. 1440 twips are 2.54 cm, and 16 cm correspond to
    // 590 pixels, so this gives 93.66 before rounding. A number outside the list gives width 0. No
    // height is written, so the picture keeps its proportions.
    const auto pictureTag = [&](int n) -> QString {
        int twips = 0;
        if (n >= 0 && n < picturelist.size())
            twips = picturelist[n].size.section(u';', 0, 0).toInt();
        const qint32 width = rnd(twips * 2.54 / 1440 / 16 * 590);
        return u"<img width=\""_s + QString::number(width) + u"\" src=\"cid:pic_"_s + artstr +
               QString::number(id) + u'_' + QString::number(n) + u".jpg\"/>"_s;
    };
    // Step 3 for a word inside a link text: the state changes, no tags are written.
    const auto applyWord = [&](const QString &word, QString *pictureOut) {
        if (word.startsWith(u"\\f"_s) && !word.startsWith(u"\\fs"_s) &&
            !word.startsWith(u"\\fi"_s)) {
            const int previous = cur.font;
            cur.font = rtf::wordNumber(word, 2);
            glyphFont = fontName(cur.font);
            // The symbol font is kept for converting characters only. `cur.font` goes back to the
            // previous font, so no new span names the symbol font.
            if (isSymbolFont(glyphFont))
                cur.font = previous;
        } else if (word.startsWith(u"\\pic"_s)) {
            const int n = rtf::wordNumber(word, 4);
            if (pictureOut)
                *pictureOut = pictureTag(n);
        } else {
            rtf::applyFormatWord(word, cur);
        }
    };
    // Step 8: a link.
    const auto linkHtml = [&](const QString &word) {
        // The word has the form `Linkshtml` writes, "\href{address;text}". The first semicolon
        // separates the two, and the last brace ends the text, which may hold braces itself.
        // Without a semicolon all of it is the address and the link has no text.
        const qsizetype open = word.indexOf(u'{');
        const qsizetype semicolon = word.indexOf(u';', open);
        const qsizetype close = word.lastIndexOf(u'}');
        const QString address = semicolon < 0 ? word.mid(open + 1, close - open - 1)
                                              : word.mid(open + 1, semicolon - open - 1);
        const QString text =
            semicolon < 0 ? QString() : word.mid(semicolon + 1, close - semicolon - 1);
        QString html;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c == u'\\' && i + 1 < text.size() &&
                (text[i + 1] == u'\\' || text[i + 1] == u'{' || text[i + 1] == u'}')) {
                html += htmlersatz(glyphFont, QString(text[i + 1]));
                i += 2;
            } else if (c == u'\\') {
                qsizetype j = i + 1;
                while (j < text.size() && text[j] != u' ' && text[j] != u'\\' &&
                       text[j].unicode() < 128)
                    ++j;
                const QString w = text.mid(i, j - i);
                // Tabs and further links inside a link text are dropped; a picture is placed right
                // in the link.
                if (w != u"\\tab"_s && !w.startsWith(u"\\href"_s)) {
                    QString picture;
                    applyWord(w, &picture);
                    html += picture;
                }
                // The blank that ends a control word belongs to the word and is not shown.
                i = j < text.size() && text[j] == u' ' ? j + 1 : j;
            } else {
                html += htmlersatz(glyphFont, QString(c));
                ++i;
            }
        }
        output += u"<a href=\""_s + address + u"\">"_s + html + u"</a>"_s;
    };
    // Step 5: a tab.
    const auto tab = [&] {
        // Brings the position back into one line: 17.5 becomes 1.5. The next stop is then 1.27 -
        // (1.5 - 1.27) = 1.04 away. Exactly on a stop, the distance is a full 1.27.
        while (position >= lineWidth)
            position -= lineWidth;
        double distance = tabStep - (position - std::floor(position / tabStep) * tabStep);
        // The font must match that of `tabSpanOpening`, in which the blanks will be shown.
        SetFontEx(u"Arial"_s, 4, Qt::black, {});
        const double w = GetTextLength(u" "_s);
        int n = 1;
        // Takes the first count that reaches at least half a blank beyond the stop. For a distance
        // of 1.04 and a blank of 0.1 that is 11, since 1.1 reaches 1.09. The position thus lies
        // past the stop, and a following tab goes to the next one.
        while (n * w < distance + w / 2)
            ++n;
        distance = n * w;
        tabs.append({n, currentSpan});
        output += tabMarker;
        position += distance;
    };
    // Step 3: a control word.
    const auto controlWord = [&](const QString &word) {
        if (word == u"\\tab"_s) {
            tab();
            return;
        }
        // Must be saved before the word is applied, since `stateDifference` compares the two.
        // Formats changed inside a link text get their tags after the link's "</a>".
        last = cur;
        QString picture;
        if (word.startsWith(u"\\href"_s))
            linkHtml(word);
        else
            applyWord(word, &picture);
        stateDifference(false);
        // `run` is empty here, because the backslash that began the word flushed it. The picture
        // tag goes out with the text that follows; `treatBlanks` leaves the blanks inside the tag
        // alone.
        run = picture;
    };
    // Step 2:
    bool inWord = false;
    // Set by the backslash of an escaped backslash or brace; the character after it is then text.
    bool escapePending = false;
    int depth = 0;
    QString word;
    for (qsizetype i = 0; i < instring.size(); ++i) {
        const QChar c = instring[i];
        if (inWord) {
            // Inside braces nothing but the matching brace ends the word, so a link with blanks
            // and control words in its text arrives at `controlWord` as one word.
            const bool endsHere = depth == 0 && (c == u' ' || c == u'\\' || c == u'}' ||
                                                 c.unicode() >= 128 || c.unicode() < 32);
            if (c == u'{') {
                ++depth;
                word += c;
                continue;
            }
            if (c == u'}' && depth > 0) {
                word += c;
                if (--depth == 0) {
                    inWord = false;
                    controlWord(word);
                }
                continue;
            }
            if (!endsHere) {
                word += c;
                continue;
            }
            inWord = false;
            controlWord(word);
            // The blank merely delimits the word and the brace is dropped. A character below 32,
            // such as a carriage return, falls through as text and can become a line break in Step
            // 9.2.
            if (c == u' ' || c == u'}')
                continue;
            // a backslash begins the next word, a character of code 128 or more is text
        }
        // Must come first: the second backslash of an escaped pair could otherwise be taken for
        // the start of another escape or word.
        if (c == u'\\' && escapePending) {
            run += c;
            runText += c;
            escapePending = false;
        } else if (c == u'\\' && i + 1 < instring.size() &&
                   (instring[i + 1] == u'\\' || instring[i + 1] == u'{' ||
                    instring[i + 1] == u'}')) {
            escapePending = true;
        } else if (c == u'\\') {
            if (!run.isEmpty())
                flush();
            inWord = true;
            depth = 0;
            word = c;
        } else if ((c == u'{' || c == u'}') && escapePending) {
            run += htmlersatz(glyphFont, QString(c));
            runText += c;
            escapePending = false;
        } else if (c == u'{' || c == u'}') {
            continue;
        } else {
            runText += c;
            run += htmlersatz(glyphFont, QString(c));
        }
    }
    // A word at the very end has no delimiter and is handled here. A final tab is left out, as no
    // text follows it.
    if (inWord && word != u"\\tab"_s)
        controlWord(word);
    // The last run needs no measuring, since no tab comes after it.
    output += treatBlanks(run);
    // Step 9.1:
    geerbt = 0;
    // The bits tell the caller which styles were still open at the end: bold and underline give 4
    // + 1 = 5. The tags are closed here, and the next paragraph opens them again from the state
    // kept in `rtfa`.
    const std::pair<QString, int> openStyles[] = {
        {u"u"_s, 1}, {u"i"_s, 2}, {u"b"_s, 4}, {u"sup"_s, 8}, {u"sub"_s, 16}};
    for (const auto &[tag, bit] : openStyles) {
        if (count(output, u"<"_s + tag + u'>') > count(output, u"</"_s + tag + u'>')) {
            geerbt |= bit;
            output += u"</"_s + tag + u'>';
        }
    }
    // Step 9.2:
    output.replace(u" \r "_s, u"<br>"_s);
    // The longer patterns go first; otherwise the blanks beside the return would remain.
    output.replace(u" \r"_s, u"<br>"_s);
    output.replace(u"\r"_s, u"<br>"_s);
    // Step 9.3:
    output = linkersatz(output);
    // Step 9.4:
    output += u"</span>"_s + closing;
    // Step 9.5:
    output = removeEmptySpans(output);
    // Step 9.6:
    for (const QString &tag : {u"</b>"_s, u"</i>"_s, u"</u>"_s, u"</sup>"_s, u"</sub>"_s})
        output = replaceRepeatedly(output, tabMarker + tag, tag + tabMarker);
    // Step 9.7:
    output = replaceTabMarkers(output, tabs);
    // Step 9.8:
    document.end();
    // Step 9.9:
    output = fixNesting(output, spans);
    // The state at the end of the paragraph goes back into `rtfa`, so that a call with the same
    // object for the next paragraph continues from it.
    rtfa.setCharfont(quint8(cur.font));
    rtfa.setCharsize(quint8(cur.size));
    rtfa.setCharcolor(quint8(cur.color));
    TRtfCharStyles charStyle;
    charStyle.setFlag(csBold, cur.bold);
    charStyle.setFlag(csItalic, cur.italic);
    charStyle.setFlag(csUnderline, cur.underline);
    rtfa.setCharstyle(charStyle);
    rtfa.setCharsubsuper(quint8(cur.subsuper));
    return output;
}

} // namespace zelto::report
