// Drawing steps the official form pages share: the two background modes, pens and brushes,
// boxes and lines, and texts placed at a point (left, right-justified or centred, with bold parts).
//
// Positions are report units (centimetres, `uMM`) from the margins the page has set. All form
// text is Arial. The report component's `Tag` chooses the background: 0 the grey page with white
// entry boxes of the paper form, 1 a white page with frame, texts and values only.
#pragma once

#include <QColor>
#include <QString>

namespace zelto::report {
class TReportWorks;
}

namespace zelto::vatforms {

// The grey of the paper forms.
inline const QColor formulargrau{0xEF, 0xEF, 0xEF};

// Centimetre units and the page's margins: left `links`, top `oben`, right and bottom 0.
void seitenraender(report::TReportWorks &rw, double links, double oben);

// Whether the page draws the grey background with its white boxes (`Tag` 0).
bool mitHintergrund(const report::TReportWorks &rw);

// Pen and brush of one colour: filled boxes of the background.
void flaeche(report::TReportWorks &rw, const QColor &farbe);
// A black pen of `breite` pixels and a clear brush: outlines and lines.
void umriss(report::TReportWorks &rw, int breite);
// `breite` pixels of a 96 dpi page at the destination's density (at least 1), so that a rule
// keeps its physical width on preview, printer and PDF.
int stiftbreite(const report::TReportWorks &rw, int breite);
// A black pen of one pixel and a black brush: bars and marks.
void schwarzFlaeche(report::TReportWorks &rw);

void kasten(report::TReportWorks &rw, double x1, double y1, double x2, double y2);
void linie(report::TReportWorks &rw, double x1, double y1, double x2, double y2);

// Arial of `groesse` points, bold or regular.
void schrift(report::TReportWorks &rw, int groesse, bool fett = false);

// `zeile` from (x, y); each "*" in it switches bold on or off, and the font is as before after it.
void text(report::TReportWorks &rw, double x, double y, const QString &zeile);
// `s` ending at x, or centred on x.
void rechtsbuendig(report::TReportWorks &rw, double x, double y, const QString &s);
void zentriert(report::TReportWorks &rw, double x, double y, const QString &s);

} // namespace zelto::vatforms
