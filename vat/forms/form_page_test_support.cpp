#include "vat/forms/form_page_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace zelto::vatforms::testing {

using namespace Qt::Literals::StringLiterals;

void FormPageTest::SetUp()
{
    routines::setTestuhr(heute_);
    OpenClientTest::SetUp();
    module->books().exec(u"DELETE FROM J"_s);
}

void FormPageTest::TearDown()
{
    OpenClientTest::TearDown();
    routines::setTestuhr(std::nullopt);
}

void FormPageTest::buchen(std::initializer_list<Buchung> buchungen)
{
    db::Database &books = module->books();
    for (const Buchung &b : buchungen) {
        const int zaehler =
            books.selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) + 1 FROM J"_s).toInt();
        books.exec(
            u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
            u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
            u" Steuerbetrag, Art, Bmih) VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?)"_s,
            QVariantList{zaehler, b.datum, b.datum, b.soll, b.haben, b.netto, b.brutto, b.satz,
                         b.schluessel, b.brutto - b.netto, b.bmih});
    }
}

void FormPageTest::einstellung(int art, const QString &wert)
{
    module->seteinstellung(art, 0, wert, u"Test"_s);
}

QString FormPageTest::pdf(const std::function<void(report::TReportWorks &)> &zeichnen, int tag)
{
    const QString datei = ordner.filePath(u"formular.pdf"_s);
    QFile::remove(datei);
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.SetFilename(datei);
    rw.setTag(tag);
    rw.StartDoc();
    zeichnen(rw);
    rw.EndDoc();
    EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
    return datei;
}

QImage FormPageTest::vorschau(const std::function<void(report::TReportWorks &)> &zeichnen, int tag)
{
    report::TReportWorks rw;
    rw.setDestination(report::dPreview);
    rw.setTag(tag);
    rw.StartDoc();
    zeichnen(rw);
    rw.EndDoc();
    return rw.pageBitmap().copy();
}

QString endetBei(const PdfPage &seite, double xCm, double yCm)
{
    for (const PdfWord &w : seite.words) {
        if (std::abs(w.xMax - xCm * punkteJeCm) <= 1 && std::abs(w.yMin - yCm * punkteJeCm) <= 1)
            return w.text;
    }
    return {};
}

QString textBei(const PdfPage &seite, double xCm, double yCm, double toleranz)
{
    QList<PdfWord> zeile;
    for (const PdfWord &w : seite.words) {
        if (std::abs(w.yMin - yCm * punkteJeCm) <= toleranz &&
            w.xMin >= xCm * punkteJeCm - toleranz)
            zeile << w;
    }
    std::sort(zeile.begin(), zeile.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    // From the word at x on, as long as the gaps stay those between words.
    QStringList texte;
    double ende = -1;
    for (const PdfWord &w : zeile) {
        if (texte.isEmpty() ? std::abs(w.xMin - xCm * punkteJeCm) > toleranz
                            : w.xMin - ende > 0.5 * punkteJeCm)
            break;
        texte << w.text;
        ende = w.xMax;
    }
    return texte.join(u' ');
}

std::optional<PdfWord> wort(const PdfPage &seite, const QString &text)
{
    for (const PdfWord &w : seite.words) {
        if (w.text == text)
            return w;
    }
    return std::nullopt;
}

QString zeileBei(const PdfPage &seite, double yCm)
{
    QList<PdfWord> treffer;
    for (const PdfWord &w : seite.words) {
        if (yCm * punkteJeCm >= w.yMin - 3 && yCm * punkteJeCm <= w.yMax + 3 &&
            std::abs((w.yMin + w.yMax) / 2 - yCm * punkteJeCm) < 4)
            treffer << w;
    }
    std::sort(treffer.begin(), treffer.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    QStringList texte;
    for (const PdfWord &w : treffer)
        texte << w.text;
    return texte.join(u' ');
}

int grauflaeche(const QImage &bild)
{
    const QRgb grau = qRgb(0xEF, 0xEF, 0xEF);
    const auto istGrau = [&](int x, int y) { return (bild.pixel(x, y) | 0xff000000) == grau; };
    int n = 0;
    for (int y = 1; y + 1 < bild.height(); ++y) {
        for (int x = 1; x + 1 < bild.width(); ++x) {
            bool alle = true;
            for (int dy = -1; dy <= 1 && alle; ++dy) {
                for (int dx = -1; dx <= 1 && alle; ++dx)
                    alle = istGrau(x + dx, y + dy);
            }
            n += alle ? 1 : 0;
        }
    }
    return n;
}

} // namespace zelto::vatforms::testing
