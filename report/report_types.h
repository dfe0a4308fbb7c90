// The value types of the report engine: its enumerations, the tab stop and the report font.
//
// Enumerations keep the component's value names (`dPreview`, `uMM`, ...) and their order, since
// print routines and stored settings use them by name and by number.
#pragma once

#include <QColor>
#include <QFlags>
#include <QString>

namespace zelto::report {

enum TDestination { dPreview, dPrinter, dFile };

// uMM is the centimetre: 1 unit = 1/2.54 inch. Every caller relies on that.
enum TUnits { uInch, uMM, uPoint };

enum TLineMeasure { lmTextHeight, lmLinesPerInch };
enum TJustify { jLeft, jRight, jCenter };
enum TLineWidth { lwDefault, lwFine, lwNormal, lwDouble, lwThick, lwHeavy };
enum TTextStyle { tsDefault, tsTransparent };
enum TPrinterOrientation { poPortrait, poLandscape };

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A tab stop: `position` in device pixels from the page edge.
struct ATab {
    qint32 position = 0;
    TJustify justify = jLeft;
};

// The font text is printed in. `size` is in points, except for a PDF document, where the
// component stores it scaled by the page density (see TReportWorks::SetFont).
struct TReportFont {
    QString name = QStringLiteral("Arial");
    int size = 10;
    QColor color = Qt::black;
    TFontStyles style;
    // Kept for callers that copy fonts around; glyph choice is fontconfig's.
    int charset = 1; // DEFAULT_CHARSET

    bool operator==(const TReportFont &) const = default;
};

} // namespace zelto::report
