// The reading of rich text that the letter operations share: control words, their numbers and
// small text replacements.
//
// A paragraph is read as tokens: plain characters, escaped characters ("\\", "\{", "\}" stand
// for the character itself), braces and control words. A control word begins with a backslash
// and ends at a blank (which it swallows), at the next backslash, at a brace, at a control
// character (a line break of the letter) or at a character of code 128 or more.
#pragma once

#include <QList>
#include <QString>

namespace zelto::report::rtf {

struct Token {
    enum Kind { Text, Word, Brace };
    Kind kind = Text;
    // Text: the character (an escaped one without its backslash); Word: the word with its
    // backslash, without the blank; Brace: the brace.
    QString text;
    qsizetype begin = 0; // index of the first character in the paragraph
    qsizetype end = 0;   // index after the last character, a swallowed blank included
};

QList<Token> tokens(const QString &text);

// Whether the word ends a control word at depth 0 (blank, backslash, brace, control character,
// code 128 or more); the blank is the only ender that is swallowed.
bool endsControlWord(QChar c);

// The whole number after the first `prefix` characters of a control word ("\fs24" with 3 gives
// 24). Throws RtfConversionError when the rest is not a whole number.
int wordNumber(const QString &word, qsizetype prefix);

// The character format that control words change while text is read.
struct CharState {
    int font = 0;
    int size = 0;  // points
    int color = 0; // colour number counted from 0: "\cf" n gives n - 1
    bool bold = false, italic = false, underline = false;
    int subsuper = 0; // 0 normal, 1 subscript, 2 superscript
};

// Applies one control word to `state`; returns whether the word is one of the format words.
// "\f" n (not "\fs", "\fi"), "\fs" n and "\cf" n throw RtfConversionError without a number.
bool applyFormatWord(const QString &word, CharState &state);

// The number that stands at `from` (an optional sign and digits); `length` receives how many
// characters it takes, 0 when none can be read.
int leadingNumber(const QString &text, qsizetype from, qsizetype &length, bool sign = true);

QString replaceFirst(QString text, const QString &what, const QString &with);
QString replaceAllInsensitive(QString text, const QString &what, const QString &with);

// Whether the text holds nothing but blanks and control characters.
bool blankOrControlOnly(const QString &text);

} // namespace zelto::report::rtf
