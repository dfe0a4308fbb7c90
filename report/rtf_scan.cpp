// The shared reading of rich text: tokens, control-word numbers, format words.
#include "report/rtf_scan.h"

#include "report/rtf_format.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report::rtf {

bool endsControlWord(QChar c)
{
    // Digits and the minus sign do not end a word, so "\fi-360" stays whole. Neither does an
    // apostrophe: "\'e4se" would be read as one word, so hexadecimal escapes must be turned into
    // characters before the text is read here.
    return c == u' ' || c == u'\\' || c == u'{' || c == u'}' || c.unicode() < 32 ||
           c.unicode() >= 128;
}

// Each token begins where the one before ended, so a caller can cut or replace parts of the
// paragraph by index without losing characters.
QList<Token> tokens(const QString &text)
{
    QList<Token> result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        // Must come before the control-word branch, which would read "\{" as an empty word
        // followed by a brace. A single backslash at the very end falls through and becomes a word
        // of its own.
        if (c == u'\\' && i + 1 < n &&
            (text[i + 1] == u'\\' || text[i + 1] == u'{' || text[i + 1] == u'}')) {
            result.append({Token::Text, QString(text[i + 1]), i, i + 2});
            i += 2;
        } else if (c == u'\\') {
            qsizetype j = i + 1;
            while (j < n && !endsControlWord(text[j]))
                ++j;
            // For "\b x" the word is "\b" from 0 to 3, the blank included. A second blank would be
            // text.
            Token word{Token::Word, text.mid(i, j - i), i, j};
            if (j < n && text[j] == u' ')
                word.end = j + 1;
            result.append(word);
            i = word.end;
        } else if (c == u'{' || c == u'}') {
            result.append({Token::Brace, QString(c), i, i + 1});
            ++i;
        } else {
            result.append({Token::Text, QString(c), i, i + 1});
            ++i;
        }
    }
    return result;
}

int leadingNumber(const QString &text, qsizetype from, qsizetype &length, bool sign)
{
    qsizetype i = from;
    bool negative = false;
    if (sign && i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsFrom = i;
    qint64 value = 0;
    // Nine digits at most, so the value fits an int. A tenth digit stays unread, which makes
    // wordNumber reject the word.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - digitsFrom < 9) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // A sign without digits counts as no number.
    if (i == digitsFrom) {
        length = 0;
        return 0;
    }
    length = i - from;
    return int(negative ? -value : value);
}

int wordNumber(const QString &word, qsizetype prefix)
{
    qsizetype length = 0;
    const int value = leadingNumber(word, prefix, length);
    // The number must fill the rest of the word: "\fs24" passes with 3 + 2 = 5 characters, while
    // "\fs", "\fsx" and "\fs2x" throw.
    if (length == 0 || prefix + length != word.size())
        throw RtfConversionError(u"„%1“ ist kein gültiger Ganzzahlwert."_s.arg(word.mid(prefix)));
    return value;
}

bool applyFormatWord(const QString &word, CharState &state)
{
    // Switches are compared as whole words, numbered words by their beginning. "\fs" and "\fi"
    // must therefore be tested before "\f", which would match both. "\fi" is a paragraph indent
    // and is left to the caller. Half points are cut off: "\fs21" gives 10.
    if (word == u"\\ulnone"_s || word == u"\\ul0"_s)
        state.underline = false;
    else if (word == u"\\ul"_s)
        state.underline = true;
    else if (word == u"\\b0"_s)
        state.bold = false;
    else if (word == u"\\b"_s)
        state.bold = true;
    else if (word == u"\\i0"_s)
        state.italic = false;
    else if (word == u"\\i"_s)
        state.italic = true;
    else if (word.startsWith(u"\\fs"_s))
        state.size = wordNumber(word, 3) / 2;
    else if (word.startsWith(u"\\fi"_s))
        return false;
    else if (word.startsWith(u"\\f"_s))
        state.font = wordNumber(word, 2);
    else if (word.startsWith(u"\\cf"_s))
        state.color = wordNumber(word, 3) - 1;
    else if (word == u"\\sub"_s)
        state.subsuper = 1;
    else if (word == u"\\super"_s)
        state.subsuper = 2;
    else if (word == u"\\nosupersub"_s)
        state.subsuper = 0;
    else
        return false;
    return true;
}

QString replaceFirst(QString text, const QString &what, const QString &with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

QString replaceAllInsensitive(QString text, const QString &what, const QString &with)
{
    return text.replace(what, with, Qt::CaseInsensitive);
}

bool blankOrControlOnly(const QString &text)
{
    // An empty text gives true. A no-break space or the marker 0x8D lies above 32 and counts as
    // content.
    for (const QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

} // namespace zelto::report::rtf
