/*
 * Folds UTF-8 text to lower-case base letters, for C++ callers and, once registered on a
 * connection, for SQL statements. A small reader hands out folded code points one at a time. The
 * comparison runs two readers in step and stops at the first difference; the fold function writes
 * the output of one reader back as UTF-8. Collation and fold function therefore share the same
 * folding rules.
 */
#include "platform/db/german_collation.h"

#include "platform/db/db_error.h"

#include <QByteArray>
#include <QChar>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {

// Base letters of U+00C0..U+00FF after folding; 0 keeps the code point, '2' marks a pair.
constexpr char latin1Fold[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', '2', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   '2', // D0
    'a', 'a', 'a', 'a', 'a', 'a', '2', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y', // F0
};

// Yields the folded code points of a UTF-8 text one by one (-1 at the end).
class Folder {
public:
    // Only pointers into the text are kept, so the text has to outlive the reader.
    Folder(const char *text, int length)
        : m_p(reinterpret_cast<const unsigned char *>(text)), m_end(m_p + length)
    {}

    int next()
    {
        // The second letter of a pair goes out before more input is read: "ß" gives 's' now and
        // the pending 's' on the next call. 0 means nothing is pending.
        if (m_pending) {
            const int c = m_pending;
            m_pending = 0;
            return c;
        }
        if (m_p >= m_end)
            return -1;
        const unsigned char c = *m_p;
        if (c < 0x80) {
            ++m_p;
            return (c >= 'A' && c <= 'Z') ? c + 32 : c;
        }
        return fold(decode());
    }

private:
    // Reads the sequence at m_p and moves behind it. next() calls it only with a byte left and
    // that byte at 0x80 or above. Each path advances by at least one byte, so broken input cannot
    // stall the caller.
    char32_t decode()
    {
        const unsigned char c = *m_p;
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            ++m_p; // a stray byte compares as itself
            return c;
        }
        // The lead byte and its continuation bytes must all lie before m_end. With E2 82 at the
        // end of the text, extra is 2 and two bytes are left, so only the lead byte is consumed
        // and nothing is read past the end.
        if (m_end - m_p <= extra) {
            ++m_p;
            return c;
        }
        for (int i = 1; i <= extra; ++i) {
            const unsigned char cc = m_p[i];
            if ((cc & 0xC0) != 0x80) {
                ++m_p;
                return c;
            }
            // Each continuation byte adds six bits: for "ü" (C3 BC), 0x03 shifted left by six plus
            // 0x3C gives 0xFC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        m_p += extra + 1;
        return cp;
    }

    int fold(char32_t cp)
    {
        if (cp >= 0xC0 && cp <= 0xFF) {
            const char base = latin1Fold[cp - 0xC0];
            if (base == '2') {
                if (cp == 0xDF) { // ß
                    m_pending = 's';
                    return 's';
                }
                m_pending = 'e'; // Æ, æ
                return 'a';
            }
            if (base)
                return base;
            return int(cp);
        }
        if (cp == 0x1E9E) { // ẞ
            m_pending = 's';
            return 's';
        }
        // A QChar holds one UTF-16 unit, so only code points up to 0xFFFF can be lowered this way;
        // higher ones keep their value.
        if (cp <= 0xFFFF)
            return QChar(char16_t(cp)).toLower().unicode();
        return int(cp);
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
    int m_pending = 0;
};

void appendUtf8(QByteArray &out, int cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

QByteArray foldUtf8(const char *text, int length)
{
    QByteArray out;
    out.reserve(length + 4);
    Folder folder(text, length);
    // Only -1 ends the loop. A NUL character inside the text folds to 0 and is copied like the
    // others.
    for (int c = folder.next(); c >= 0; c = folder.next())
        appendUtf8(out, c);
    return out;
}

// ZELTO_FOLD(x): NULL stays NULL; numbers are folded as their text.
void fold(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is asked for before its length: the call may convert a number to UTF-8 text, and
    // the byte count has to be that of the converted form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray folded = foldUtf8(text, sqlite3_value_bytes(argv[0]));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the array is gone when this function
    // returns.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

int collate(void *, int aLength, const void *a, int bLength, const void *b)
{
    return compareGerman(static_cast<const char *>(a), aLength, static_cast<const char *>(b),
                         bLength);
}

} // namespace

int compareGerman(const char *a, int aLength, const char *b, int bLength)
{
    Folder fa(a, aLength);
    Folder fb(b, bLength);
    for (;;) {
        const int ca = fa.next();
        const int cb = fb.next();
        // The end of a text counts as -1, below every code point, so a prefix sorts first: "Haus"
        // and "Häuser" agree on h, a, u, s, then -1 meets 'e' and the result is -1.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca < 0)
            return 0;
    }
}

int compareGerman(const QString &a, const QString &b)
{
    // The arrays are held in variables because the readers point into their bytes during the whole
    // comparison.
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareGerman(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

QString foldGerman(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return QString::fromUtf8(foldUtf8(utf8.constData(), int(utf8.size())));
}

void registerGermanCollation(sqlite3 *db)
{
    int rc = sqlite3_create_collation_v2(db, germanCollationName, SQLITE_UTF8, nullptr, collate,
                                         nullptr);
    // The function is registered only after the collation succeeded, so rc keeps the first error.
    // SQLITE_DETERMINISTIC promises equal results for equal input, which SQLite demands of
    // functions used in an index.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, germanFoldFunctionName, 1,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(u"Die Sortierfolge der Datenbank kann nicht eingerichtet werden."_s, rc);
}

} // namespace zelto::db
