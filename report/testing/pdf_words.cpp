/*
 * Runs the command-line tools of poppler and qpdf as child processes and turns their output into
 * values that tests can compare. One path goes from `readPdfWords` through `referenceText` to
 * `compareWithReference`, which checks or rewrites a stored text file; the other goes from a print
 * callback in `printToPdfText` to `readPdfLayout`. Nothing is cached between calls, so the PDF
 * must be completely written before a reader is called. Failures come back as empty results or as
 * message texts.
 */
#include "report/testing/pdf_words.h"

#include "report/report_works.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report::testing {

namespace {

QString unescapeHtml(QString text)
{
    // `&amp;` has to come last: the escaped text `&amp;lt;` stands for a literal `&lt;`, and
    // decoding the ampersand first would turn it into `<`.
    text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    return text.replace(u"&amp;"_s, u"&"_s);
}

QString referencePath(const QString &referenceName)
{
    return QDir(QStringLiteral(ZELTO_REPORT_REFERENCES)).filePath(referenceName + u".txt"_s);
}

} // namespace

QList<PdfPage> readPdfWords(const QString &pdfFile)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, pdfFile, u"-"_s});
    // `waitForFinished` also returns false when the program could not be started, so a missing
    // tool gives an empty list just as a timeout of 30 seconds does.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());

    static const QRegularExpression pageRe(uR"re(<page width="([\d.]+)" height="([\d.]+)">)re"_s);
    // The text group stops at the next `<`, which works because the tool escapes that character
    // inside words; entities are therefore decoded only after the match.
    static const QRegularExpression wordRe(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<PdfPage> pages;
    // The piece after the last `</page>` holds only closing tags, and the check below drops it.
    for (const QString &chunk : html.split(u"</page>"_s)) {
        const auto page = pageRe.match(chunk);
        if (!page.hasMatch())
            continue;
        PdfPage result{page.captured(1).toDouble(), page.captured(2).toDouble(), {}};
        for (auto it = wordRe.globalMatch(chunk, page.capturedEnd()); it.hasNext();) {
            const auto word = it.next();
            result.words.append(PdfWord{unescapeHtml(word.captured(5)), word.captured(1).toDouble(),
                                        word.captured(2).toDouble(), word.captured(3).toDouble(),
                                        word.captured(4).toDouble()});
        }
        pages.append(result);
    }
    return pages;
}

QString printToPdfText(const QString &pdfFile, const std::function<void(TReportWorks &)> &print)
{
    {
        // The block destroys the component before the file is read back, so nothing it does on
        // destruction comes after the reading.
        TReportWorks rw;
        rw.setDestination(dFile);
        rw.SetFilename(pdfFile);
        print(rw);
    }
    // `\s` matches the form feed too, so a page break ends up as a blank: pages "A\n" and "B\n"
    // give "A B ".
    return readPdfLayout(pdfFile).join(u'\f').replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

QStringList readPdfLayout(const QString &pdfFile)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdfFile, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // The tool ends each page with a form feed, so "a\fb\f" splits into "a", "b" and an empty
    // rest. Only that one rest is removed, which keeps a blank last page in the count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList pageLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(u'\n')) {
        const QString text = line.simplified();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

QString qpdfCheck(const QString &pdfFile)
{
    QProcess qpdf;
    qpdf.start(u"qpdf"_s, {u"--check"_s, pdfFile});
    if (!qpdf.waitForFinished(30000))
        return u"qpdf did not finish"_s;
    // The exit code means something only after a normal exit, hence both conditions.
    if (qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0)
        return {};
    return QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
}

QString referenceText(const QList<PdfPage> &pages)
{
    const auto number = [](double v) { return QString::number(v, 'f', 1); };
    QString text;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        text +=
            u"page %1 %2 x %3\n"_s.arg(p + 1).arg(number(pages[p].width), number(pages[p].height));
        // The texts go into one `arg` call, which fills all places at once; with chained calls a
        // printed word such as "%1" would itself be replaced.
        for (const PdfWord &w : pages[p].words)
            text += u"%1 %2 %3 %4 %5\n"_s.arg(number(w.xMin), number(w.yMin), number(w.xMax),
                                              number(w.yMax), w.text);
    }
    return text;
}

QString compareWithReference(const QList<PdfPage> &pages, const QString &referenceName)
{
    const QString path = referencePath(referenceName);
    const QString actual = referenceText(pages);
    // In this mode the file is overwritten and the result is empty without any comparison. The
    // value must parse as the number 1; "true" reads as 0 and compares.
    if (qEnvironmentVariableIntValue("ZELTO_UPDATE_REFERENCES") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual.toUtf8()) < 0)
            return u"cannot write the reference "_s + path;
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return u"missing reference "_s + path +
               u" (write it with ZELTO_UPDATE_REFERENCES=1 and read its diff)"_s;
    const QString expected = QString::fromUtf8(in.readAll());
    // The comparison is exact, so a box that moves far enough to change its rounded decimal
    // already counts as a difference.
    if (expected == actual)
        return {};
    return u"differs from "_s + path + u":\n--- expected\n"_s + expected + u"--- actual\n"_s +
           actual;
}

namespace {

// The standard output of a poppler tool; none when it cannot run or fails.
std::optional<QString> toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() != 0)
        return std::nullopt;
    return output;
}

} // namespace

QString pdfInfo(const QString &pdfFile, const QString &field)
{
    // A failed tool becomes an empty text here, so callers cannot tell it from a missing field.
    const QString info = toolOutput(u"pdfinfo"_s, {pdfFile}).value_or(QString());
    for (const QString &line : info.split(u'\n')) {
        // The colon keeps "Page" from matching the line "Pages: 3"; for "Pages" the value starts
        // after 5 + 1 characters and is trimmed to "3".
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

} // namespace zelto::report::testing
