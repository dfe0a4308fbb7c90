#include "core/routines/xml_builder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::routines;

namespace {

// Runs xmllint on the document written as `encoding`; its complaints on failure.
QString xmllintErrors(const QString &doc, const QString &encoding = u"UTF-8"_s)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"doc.xml"_s));
    if (!file.open(QIODevice::WriteOnly))
        return u"cannot write the document"_s;
    // The documents are ASCII, so their bytes are the same under every declared encoding.
    file.write((u"<?xml version=\"1.0\" encoding=\""_s + encoding + u"\"?>"_s + doc).toLatin1());
    file.close();
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--noout"_s, file.fileName()});
    if (!lint.waitForFinished(30000))
        return u"xmllint did not finish"_s;
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(lint.readAllStandardError());
}

// Runs xmllint and gives back the text content of the root as the parser sees it.
QString parsedText(const QString &doc)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"doc.xml"_s));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(doc.toUtf8());
    file.close();
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--xpath"_s, u"string(/*)"_s, file.fileName()});
    lint.waitForFinished(30000);
    // xmllint ends its output with a line feed of its own.
    QString text = QString::fromUtf8(lint.readAllStandardOutput());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

TEST(XmlBuilder, StartsAndFillsADocument)
{
    QString doc;
    ASSERT_TRUE(AddElement(doc, u"New"_s, u"Elster"_s,
                           {{u"xmlns"_s, u"http://www.elster.de/elsterxml/schema/v11"_s}}, {}));
    EXPECT_EQ(doc, u"\r\n<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\"></Elster>"_s);
    ASSERT_TRUE(AddElement(doc, u"Elster"_s, u"TransferHeader"_s, {{u"version"_s, u"11"_s}}, {}));
    ASSERT_TRUE(AddElement(doc, u"TransferHeader"_s, u"Verfahren"_s, {}, u"ElsterAnmeldung"_s));
    ASSERT_TRUE(AddElement(doc, u"TransferHeader"_s, u"Testmerker/"_s, {}, u"ignored"_s));
    EXPECT_EQ(doc, u"\r\n<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
                   u"\r\n<TransferHeader version=\"11\">"
                   u"\r\n<Verfahren>ElsterAnmeldung</Verfahren>"
                   u"\r\n<Testmerker/></TransferHeader></Elster>"_s);
    EXPECT_EQ(xmllintErrors(doc), QString());
}

TEST(XmlBuilder, InsertsBeforeTheLastClosingTagOfTheParent)
{
    QString doc = u"<a><b></b><b></b></a>"_s;
    ASSERT_TRUE(AddElement(doc, u"b"_s, u"c"_s, {}, u"x"_s));
    EXPECT_EQ(doc, u"<a><b></b><b>\r\n<c>x</c></b></a>"_s);
}

TEST(XmlBuilder, MissingParentIsAnErrorAndChangesNothing)
{
    QString doc = u"<a></a>"_s;
    QString error;
    EXPECT_FALSE(AddElement(doc, u"Nutzdaten"_s, u"c"_s, {}, u"x"_s, &error));
    EXPECT_EQ(doc, u"<a></a>"_s);
    EXPECT_EQ(error, u"Das XML-Element \"c\" kann nicht eingefügt werden: das übergeordnete "
                     u"Element \"Nutzdaten\" fehlt."_s);
    EXPECT_FALSE(AddSepaElement(doc, u"b"_s, u"c"_s, {}, u"x"_s, &error));
    EXPECT_FALSE(AddElement(doc, u"a"_s, u"1x"_s, {}, u"x"_s, &error));
    EXPECT_EQ(error, u"\"1x\" ist kein gültiger XML-Elementname."_s);
    EXPECT_FALSE(AddElement(doc, u"a"_s, u"c"_s, {{u"a b"_s, u"1"_s}}, {}, &error));
    EXPECT_EQ(doc, u"<a></a>"_s);
}

TEST(XmlBuilder, TextAndAttributesAreEscapedOnce)
{
    struct Case {
        const char *name;
        QString text;
        QString escaped;
    };
    const Case cases[] = {
        {"markup", u"A & B <c> \"d\" 'e'"_s, u"A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;"_s},
        {"already an entity is text", u"&amp;"_s, u"&amp;amp;"_s},
        {"umlaut", u"Grün"_s, u"Gr&#x00FC;n"_s},
        {"euro sign survives", u"5 €"_s, u"5 &#x20AC;"_s},
        {"outside the basic plane", u"😀"_s, u"&#x1F600;"_s},
        {"carriage return kept, control dropped", u"a\r\nb\x01"_s, u"a&#x000D;\nb"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeXml(c.text), c.escaped);
        QString doc;
        ASSERT_TRUE(AddElement(doc, u"New"_s, u"t"_s, {{u"v"_s, c.text}}, c.text));
        EXPECT_EQ(xmllintErrors(doc), QString());
        EXPECT_EQ(xmllintErrors(doc, u"ISO-8859-15"_s), QString());
        // The parser gives back exactly the text (less what XML cannot carry).
        EXPECT_EQ(parsedText(doc), QString(c.text).remove(QChar(1)));
    }
    QString doc;
    ASSERT_TRUE(AddElement(doc, u"New"_s, u"t"_s, {{u"v"_s, u"\"x\" & <y>\t€"_s}}, {}));
    EXPECT_EQ(doc, u"\r\n<t v=\"&quot;x&quot; &amp; &lt;y&gt;&#x0009;&#x20AC;\"></t>"_s);
}

TEST(XmlBuilder, SepaElementsCarryTransliteratedText)
{
    QString doc;
    ASSERT_TRUE(AddElement(doc, u"New"_s, u"Document"_s,
                           {{u"xmlns"_s, u"urn:iso:std:iso:20022:tech:xsd:pain.001.003.03"_s}},
                           {}));
    ASSERT_TRUE(AddSepaElement(doc, u"Document"_s, u"Nm"_s, {}, u"Müller & Söhne <GmbH> €"_s));
    ASSERT_TRUE(AddSepaElement(doc, u"Document"_s, u"InstdAmt/"_s, {{u"Ccy"_s, u"EUR"_s}}, {}));
    EXPECT_TRUE(doc.contains(u"<Nm>Mueller u. Soehne (GmbH) EUR</Nm>"_s));
    EXPECT_TRUE(doc.contains(u"<InstdAmt Ccy=\"EUR\"/>"_s));
    EXPECT_EQ(xmllintErrors(doc), QString());
}

TEST(XmlBuilder, GetElementCutsPartsOfAnAnswer)
{
    const QString doc =
        u"<Elster><TransferHeader version=\"11\"><TransferTicket>  et123 \r\n</TransferTicket>"
        u"</TransferHeader></Elster>"_s;
    EXPECT_EQ(GetElement(doc, u"TransferTicket"_s, ElementPart::Text), u"et123"_s);
    EXPECT_EQ(GetElement(doc, u"TransferHeader"_s, ElementPart::Head),
              u"<Elster><TransferHeader version=\"11\">"_s);
    EXPECT_EQ(GetElement(doc, u"TransferHeader"_s, ElementPart::Tail),
              u"</TransferHeader></Elster>"_s);
    EXPECT_EQ(GetElement(doc, u"Fehlt"_s, ElementPart::Head), doc);
    EXPECT_EQ(GetElement(doc, u"Fehlt"_s, ElementPart::Text), QString());
    const QString open = u"<a><Ticket>x"_s;
    EXPECT_EQ(GetElement(open, u"Ticket"_s, ElementPart::Text), QString());
    EXPECT_EQ(GetElement(open, u"Ticket"_s, ElementPart::Tail), open);
    EXPECT_EQ(LastPos(u"</b>"_s, u"<b></b><b></b>"_s), 11);
    EXPECT_EQ(LastPos(u"</c>"_s, u"<b></b>"_s), 0);
}

TEST(XmlBuilder, RemovesTestMarkersAndEmptyElements)
{
    EXPECT_EQ(RemoveTestMarkers(u"<a><Testmerker>700000004</Testmerker>"
                                u"<Testmerker>220002000</Testmerker><Testmerker>639771488"
                                u"</Testmerker><Testmerker>700000001</Testmerker></a>"_s,
                                u"Testmerker"_s),
              u"<a><Testmerker>700000001</Testmerker></a>"_s);
    const QString doc = u"<x>\r\n<de-gaap-ci:kke.a contextRef=\"c\">5</de-gaap-ci:kke.a>"
                        u"\r\n<de-gaap-ci:kke.b contextRef=\"c\"/>\r\n<de-gaap-ci:other/>"
                        u"\r\n<de-gaap-ci:kke.c/>\r\n</x>"_s;
    const QString cleaned = RemoveEmptyElements(doc, u"<de-gaap-ci:kke"_s);
    EXPECT_EQ(cleaned, u"<x>\r\n<de-gaap-ci:kke.a contextRef=\"c\">5</de-gaap-ci:kke.a>"
                       u"\r\n<de-gaap-ci:other/>\r\n</x>"_s);
    EXPECT_EQ(xmllintErrors(u"<x xmlns:de-gaap-ci=\"urn:x\">"_s + cleaned.mid(3)), QString());
}

TEST(XmlBuilder, BreaksLinesAfterClosingTagsOnly)
{
    EXPECT_EQ(BreakAfterEndTags(u"<a><b x=\"1\">t</b><c/></a>"_s),
              u"<a><b x=\"1\">t</b>\r\n<c/></a>\r\n"_s);
}

} // namespace
