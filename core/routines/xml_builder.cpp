#include "core/routines/xml_builder.h"

#include "core/routines/sepa_text.h"

#include <algorithm>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString crlf = u"\r\n"_s;

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}

bool isXmlName(const QString &name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), isNameChar);
}

// Characters XML 1.0 allows: tab, line feed, carriage return, and from the blank on, without the
// two non-characters U+FFFE and U+FFFF.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString characterReference(char32_t c)
{
    return u"&#x"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u';';
}

// One pass over the text, so nothing is escaped twice. In attribute values tab and line feed
// become references too, since a parser turns them into blanks there.
QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'"':
            out += u"&quot;"_s;
            continue;
        case U'&':
            out += u"&amp;"_s;
            continue;
        case U'\'':
            out += u"&apos;"_s;
            continue;
        case U'<':
            out += u"&lt;"_s;
            continue;
        case U'>':
            out += u"&gt;"_s;
            continue;
        default:
            break;
        }
        if (!isXmlChar(c))
            continue;
        if (c > 127 || c == 0xD || (attribute && (c == 0x9 || c == 0xA)))
            out += characterReference(c);
        else
            out += QChar(char16_t(c));
    }
    return out;
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Inserting an element:
//   1. check the names; the attribute part is " name="value"" per attribute, values escaped;
//   2. parent "New": the element goes to the end of the document, on a new line;
//   3. otherwise just before the last "</parent>", on a new line; without that closing tag the
//      document stays unchanged and the call fails;
//   4. a name ending in "/" makes an empty element and ignores the text.
bool insertElement(QString &doc, const QString &parent, const QString &name,
                   const XmlAttributes &attributes, const QString &text, QString *error)
{
    // Step 1:
    const bool empty = name.endsWith(u'/');
    const QString tag = empty ? name.chopped(1) : name;
    if (!isXmlName(tag))
        return fail(error, u"\"%1\" ist kein gültiger XML-Elementname."_s.arg(tag));
    QString attributePart;
    for (const auto &[attribute, value] : attributes) {
        if (!isXmlName(attribute))
            return fail(error, u"\"%1\" ist kein gültiger XML-Attributname."_s.arg(attribute));
        attributePart += u' ' + attribute + u"=\""_s + escaped(value, true) + u'"';
    }
    // Step 4:
    const QString element =
        empty ? QString(crlf + u'<' + tag + attributePart + u"/>"_s)
              : QString(crlf + u'<' + tag + attributePart + u'>' + text + u"</"_s + tag + u'>');
    // Step 2:
    if (parent == u"New"_s) {
        doc += element;
        return true;
    }
    // Step 3:
    const qsizetype at = doc.lastIndexOf(u"</"_s + parent + u'>');
    if (at < 0)
        return fail(error, u"Das XML-Element \"%1\" kann nicht eingefügt werden: das übergeordnete "
                           u"Element \"%2\" fehlt."_s.arg(tag, parent));
    doc.insert(at, element);
    return true;
}

bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.unicode() < 0x20;
}

} // namespace

bool AddElement(QString &doc, const QString &parent, const QString &name,
                const XmlAttributes &attributes, const QString &value, QString *error)
{
    return insertElement(doc, parent, name, attributes, EscapeXml(value), error);
}

// The SEPA set holds no markup character but the apostrophe, which element text may carry as
// it is: the transliterated text needs no further escaping.
bool AddSepaElement(QString &doc, const QString &parent, const QString &name,
                    const XmlAttributes &attributes, const QString &value, QString *error)
{
    return insertElement(doc, parent, name, attributes, SepaText(value), error);
}

QString EscapeXml(const QString &text)
{
    return escaped(text, false);
}

int LastPos(const QString &sub, const QString &text)
{
    return int(text.lastIndexOf(sub) + 1);
}

QString GetElement(const QString &doc, const QString &name, ElementPart part)
{
    const QString open = u'<' + name + u'>';
    const qsizetype withAttributes = doc.indexOf(u'<' + name + u' ');
    const qsizetype plain = doc.indexOf(open);
    if (withAttributes < 0 && plain < 0)
        return part == ElementPart::Head ? doc : QString();
    qsizetype tagEnd = plain + open.size();
    if (withAttributes >= 0) {
        const qsizetype close = doc.indexOf(u'>', withAttributes);
        tagEnd = close < 0 ? doc.size() : close + 1;
    }
    const qsizetype closing = doc.indexOf(u"</"_s + name + u'>', tagEnd);
    switch (part) {
    case ElementPart::Head:
        return doc.left(tagEnd);
    case ElementPart::Text: {
        if (closing < 0)
            return {};
        qsizetype from = tagEnd;
        qsizetype to = closing;
        while (from < to && isBlankOrControl(doc[from]))
            ++from;
        while (to > from && isBlankOrControl(doc[to - 1]))
            --to;
        return doc.mid(from, to - from);
    }
    case ElementPart::Tail:
        return closing < 0 ? doc : doc.mid(closing);
    }
    return {};
}

QString RemoveTestMarkers(const QString &doc, const QString &tag)
{
    QString result = doc;
    for (const QString &marker : {u"700000004"_s, u"639771488"_s, u"220002000"_s})
        result.remove(u'<' + tag + u'>' + marker + u"</"_s + tag + u'>');
    return result;
}

QString RemoveEmptyElements(const QString &doc, const QString &start)
{
    if (start.isEmpty())
        return doc;
    QString result = doc;
    qsizetype from = 0;
    while ((from = result.indexOf(start, from)) >= 0) {
        const qsizetype close = result.indexOf(u'>', from);
        if (close < 0)
            break;
        // Only a tag of its own that ends in "/>" is an empty element.
        if (close == from || result[close - 1] != u'/') {
            from = close;
            continue;
        }
        qsizetype end = close + 1;
        if (QStringView(result).mid(end, 2) == crlf)
            end += 2;
        result.remove(from, end - from);
    }
    return result;
}

QString BreakAfterEndTags(const QString &doc)
{
    QString out;
    out.reserve(doc.size() + doc.size() / 8);
    bool inClosingTag = false;
    for (qsizetype i = 0; i < doc.size(); ++i) {
        const QChar c = doc[i];
        if (!inClosingTag) {
            out += c;
            inClosingTag = c == u'/' && i > 0 && doc[i - 1] == u'<';
            continue;
        }
        if (c == u'>') {
            out += u'>' + crlf;
            inClosingTag = false;
        } else if (c == u' ') {
            out += crlf;
            inClosingTag = false;
        } else if (c == u'\r' || c == u'\n') {
            out += c;
            inClosingTag = false;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace zelto::routines
