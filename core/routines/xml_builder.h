// The XML builder: every XML document the program writes (ELSTER filings, SEPA payment files,
// the description file of the tax-audit export) is one text built element by element. There is
// no tree: an element is inserted just before the last closing tag of its parent. The unit also
// cuts elements out of a received answer, removes test markers and empty elements, and breaks a
// text into lines after its closing tags.
//
// Representation: documents are QString and stay pure ASCII. Element text and attribute values
// are escaped exactly once, here: the five markup characters become entities, every character
// above 127 (the euro sign included) a character reference "&#x20AC;", so a document is valid
// and loses nothing under any ASCII-based encoding its declaration names (UTF-8, ISO-8859-15,
// Windows-1252). Control characters XML cannot carry are dropped; a carriage return is kept as a
// reference, since a parser would otherwise turn it into a line feed.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace zelto::routines {

// Attributes as name and unescaped value, in the order they are written.
using XmlAttributes = QList<std::pair<QString, QString>>;

// Adds element `name` with the escaped text `value` (and escaped attribute values) to `doc`:
// with parent "New" at the end of the document (a new root), otherwise on a new line just before
// the last "</parent>". A name ending in "/" makes an empty element "<name attributes/>" and
// ignores `value`. False, with the document unchanged and a German message in `error`, when the
// parent's closing tag is missing or a name is no XML name.
[[nodiscard]] bool AddElement(QString &doc, const QString &parent, const QString &name,
                              const XmlAttributes &attributes, const QString &value,
                              QString *error = nullptr);
// The same with the text transliterated into the SEPA character set (sepa_text.h).
[[nodiscard]] bool AddSepaElement(QString &doc, const QString &parent, const QString &name,
                                  const XmlAttributes &attributes, const QString &value,
                                  QString *error = nullptr);

// Element text with the markup characters as entities and every character above 127 as a
// character reference (ü gives "&#x00FC;").
QString EscapeXml(const QString &text);

// 1-based position of the last occurrence of `sub` in `text`, 0 for none.
int LastPos(const QString &sub, const QString &text);

// The parts `GetElement` cuts out of a document around the first element `name`.
// Without the element, Head is the whole document and Text and Tail are empty.
enum class ElementPart {
    Head, // from the start through the opening tag
    Text, // between the opening tag and the first closing tag, trimmed (empty without one)
    Tail, // from the first closing tag to the end (the whole document without one)
};
QString GetElement(const QString &doc, const QString &name, ElementPart part);

// The document without the test markers "<tag>700000004</tag>" (ELSTER's test marker, which the
// builders write), "<tag>639771488</tag>" and "<tag>220002000</tag>" (markers of documents built
// before).
QString RemoveTestMarkers(const QString &doc, const QString &tag);
// The document without the empty elements "<start…/>" (and the line break after each); an
// element of that start that has content stays.
QString RemoveEmptyElements(const QString &doc, const QString &start);
// The document with a line break after every closing tag.
QString BreakAfterEndTags(const QString &doc);

} // namespace zelto::routines
