// Lays the user manual out as a PDF: manual_pdf <handbuch.md> <zelto.pdf>.
//
// The manual is Markdown (headings, lists, emphasis, pictures relative to its folder); Qt's text
// layout turns it into A4 pages with page numbers, so the build needs no tool beyond Qt. Every
// chapter (a first-level heading) starts on a new page, a list of the chapters stands after the
// introduction, and a picture wider than the text is scaled down to the text's width.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int fehler(const QString &text)
{
    std::fprintf(stderr, "manual_pdf: %s\n", qPrintable(text));
    return 1;
}

// The width of the text column in the document's units at the writer's resolution.
void bilderEinpassen(QTextDocument &doc, qreal breite)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat())
                continue;
            QTextImageFormat bild = f.charFormat().toImageFormat();
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(bild.name())).value<QImage>();
            if (image.isNull() || image.width() <= breite)
                continue;
            bild.setWidth(breite);
            bild.setHeight(breite * image.height() / image.width());
            QTextCursor c(&doc);
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(bild);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fehler(u"Aufruf: manual_pdf <handbuch.md> <zelto.pdf>"_s);
    QFile quelle(args[1]);
    if (!quelle.open(QIODevice::ReadOnly))
        return fehler(args[1] + u" kann nicht gelesen werden."_s);
    const QString text = QString::fromUtf8(quelle.readAll());

    // The pictures are found relative to the working folder, whatever the base address says.
    const QString ziel = QFileInfo(args[2]).absoluteFilePath();
    if (!QDir::setCurrent(QFileInfo(args[1]).absolutePath()))
        return fehler(QFileInfo(args[1]).absolutePath() + u" kann nicht geöffnet werden."_s);
    QPdfWriter pdf(ziel);
    pdf.setTitle(u"ZELTO Finanzbuchhaltung – Handbuch"_s);
    pdf.setCreator(u"ZELTO"_s);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);

    QTextDocument doc;
    QFont schrift(u"Liberation Sans"_s, 10);
    doc.setDefaultFont(schrift);
    // Plain Markdown: an angle bracket in the text is text, not the start of an HTML tag.
    doc.setMarkdown(text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                          QTextDocument::MarkdownNoHTML));

    // Chapters on new pages; their titles collected for the list of chapters.
    QStringList kapitel;
    QTextBlock ersterKapitelblock;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The title, the document's first block, is no chapter.
        if (b.blockFormat().headingLevel() != 1 || b == doc.begin())
            continue;
        if (!ersterKapitelblock.isValid())
            ersterKapitelblock = b;
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
        kapitel << b.text();
    }
    if (kapitel.isEmpty())
        return fehler(args[1] + u" enthält keine Kapitel."_s);
    {
        // After the introduction, on its page: the new blocks take the format of the block
        // before the first chapter, not the chapter's page break.
        QTextCursor c(ersterKapitelblock.previous());
        c.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat ueberschrift;
        ueberschrift.setHeadingLevel(2);
        ueberschrift.setTopMargin(12);
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        fett.setFontPointSize(14);
        c.insertBlock(ueberschrift, fett);
        c.insertText(u"Inhalt"_s);
        for (const QString &titel : kapitel) {
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
            c.insertText(titel);
        }
    }

    const QRectF seite = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // QTextDocument::print leaves 2 cm on each side.
    const qreal rand = 2.0 / 2.54 * pdf.resolution();
    bilderEinpassen(doc, (seite.width() - 2 * rand) * 72.0 / pdf.resolution() * 0.95);
    doc.print(&pdf);
    return 0;
}
