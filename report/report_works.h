// TReportWorks: the page-layout component through which every list, form and letter is printed.
//
// A print routine drives it step by step (StartDoc, units, margins, fonts, tab stops, positions,
// text, NewPage ..., EndDoc) and never branches on the destination: the same calls render into the
// preview bitmap, onto the selected printer (report_printer.h) or into a PDF file
// (pdf_document.h), all through one QPainter canvas (report_canvas.h).
//
// Representation: the print position, the margin lines, the tab stops and the page size are
// integer device pixels from the sheet's corner; report units (inch, centimetre for uMM, point)
// appear only at the interface and in the four margin properties. Rounding to pixels is `rnd`
// (nearest, halves to even); `ZoomScale` and the tenth-line step of PreviousLine use `mulDiv`
// (halves away from zero). The page filter (`pageDrawn`) decides for every drawing call whether
// the current page is rendered: the preview renders only `CurrentPage`, printer and PDF only
// `PrintPageFirst`..`PrintPageLast`; positioning works on every page, so all pages lay out alike.
// To show another preview page the caller sets `CurrentPage` and runs its whole routine again.
//
// Device failures never reach the caller: each device step is `guarded` (report_error.h).
//
// The implementation is split by topic: report_works.cpp (properties, units, margins, position,
// lines), report_document.cpp (document cycle and destinations), report_text.cpp (text and tab
// stops), report_fonts.cpp (the report font), report_wrapped.cpp (wrapped text), report_drawing.cpp
// (lines, shapes and pictures), report_rtf_structure.cpp, report_rtf_links.cpp,
// report_rtf_print.cpp and report_rtf_html.cpp (rich-text letters, rtf_format.h) and
// html_glyphs.cpp (symbol fonts in HTML).
#pragma once

#include "report/pdf_document.h"
#include "report/report_canvas.h"
#include "report/report_types.h"
#include "report/rtf_format.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelto::report {

class ReportPrinter;

class TReportWorks : public QObject {
    Q_OBJECT

public:
    explicit TReportWorks(QObject *parent = nullptr);
    ~TReportWorks() override;

    // --- Properties -------------------------------------------------------------------------
    TDestination Destination() const { return FDestination; }
    void setDestination(TDestination destination);
    QString Title() const { return FTitle; }
    void setTitle(const QString &title) { FTitle = title; }
    QString FileName() const { return FFileName; }
    void SetFilename(const QString &fname) { FFileName = fname; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    void setOrientation(TPrinterOrientation orientation);
    TUnits Units() const { return FUnits; }
    void setUnits(TUnits units);

    double TopMargin() const { return FTopMargin; }
    void setTopMargin(double top);
    double BottomMargin() const { return FBottomMargin; }
    void setBottomMargin(double bottom);
    double LeftMargin() const { return FLeftMargin; }
    void setLeftMargin(double left);
    double RightMargin() const { return FRightMargin; }
    void setRightMargin(double right);

    TLineMeasure LineMeasure() const { return FLineMeasure; }
    void setLineMeasure(TLineMeasure measure) { FLineMeasure = measure; }
    qint32 LinesPerInch() const { return FLinesPerInch; }
    void setLinesPerInch(qint32 lines) { FLinesPerInch = lines; }
    TLineWidth LineWidth() const { return FLineWidth; }
    void setLineWidth(TLineWidth width) { FLineWidth = width; }
    qint32 LineNum() const { return FLineNum + 1; }
    qint32 PageNum() const { return FPageNum; }
    qint32 PageTotal() const { return FPageTotal; }
    qint32 CurrentPage() const { return FCurrentPage; }
    void setCurrentPage(qint32 page);
    qint32 PrintPageFirst() const { return FPrintPageFirst; }
    void setPrintPageFirst(qint32 page) { FPrintPageFirst = page; }
    qint32 PrintPageLast() const { return FPrintPageLast; }
    void setPrintPageLast(qint32 page) { FPrintPageLast = page; }
    bool PageBorder() const { return FPageBorder; }
    void setPageBorder(bool border) { FPageBorder = border; }
    TReportFont ReportFont() const { return FReportFont; }
    void setReportFont(const TReportFont &font);
    TTextStyle TextStyle() const { return FTextStyle; }
    void setTextStyle(TTextStyle style) { FTextStyle = style; }
    qint32 ZoomPercent() const { return FZoomPercent; }
    void setZoomPercent(qint32 percent) { FZoomPercent = percent; }
    qint32 PDFResolution() const { return FPDFResolution; }
    void setPDFResolution(qint32 resolution) { FPDFResolution = resolution; }
    bool PDFautolaunch() const { return FPDFautolaunch; }
    void setPDFautolaunch(bool launch) { FPDFautolaunch = launch; }
    // Fired by StartDoc.
    std::function<void(TReportWorks &sender)> OnPrint;
    bool printing() const { return IsPrinting; }
    // The component's free tag; the engine does not use it.
    qint32 Tag() const { return FTag; }
    void setTag(qint32 tag) { FTag = tag; }

    // --- Document cycle (report_document.cpp) -------------------------------------------------
    void StartDoc();
    void NewPage();
    void EndDoc();
    void FirstPage() { setCurrentPage(1); }
    void NextPage() { setCurrentPage(FCurrentPage + 1); }
    void PreviousPage() { setCurrentPage(FCurrentPage - 1); }
    void LastPage() { setCurrentPage(FPageTotal); }
    void clearpage();
    void Init();

    // --- Position (report units from the margins) ---------------------------------------------
    void GoToXY(double x, double y);
    void GotoY(double y);
    double WhereX() const;
    double WhereY() const;
    qint32 PixX() const;
    qint32 PixY() const;
    void GetXYPos();
    void GoToPageTop();
    void GoToPageBottom();
    void SetPagePosition();
    void ResetPagePosition();
    bool IsPageEnd() const;

    // --- Lines ----------------------------------------------------------------------------------
    void LineStart();
    void LineEnd();
    void LineCenter();
    void NextLine();
    void PreviousLine();
    void SetLineNum(qint32 lnum);

    // --- Text (report_text.cpp) -----------------------------------------------------------------
    void Print(const QString &s);
    void PrintEx(const QString &s, double sp, const QString &zs);
    void PrintLine(const QString &s);
    void PrintLeft(const QString &s);
    void PrintCenter(const QString &s);
    void PrintRight(const QString &s);
    void PrintParagraph(const QString &pgraph);
    void PrintMemo(const QStringList &mlLines);
    double GetTextLength(const QString &s) const;

    // --- Tab stops (report_text.cpp) ------------------------------------------------------------
    void ClearTabs() { TabList.clear(); }
    int SetTab(double tpos, TJustify tjus);
    void Savetabs() { OldTabList = TabList; }
    void RestoreTabs();
    void PrintTab(int tTab, const QString &s);

    // --- Fonts (report_fonts.cpp) ---------------------------------------------------------------
    void SetFont(const QString &fontname, int fontsize);
    void SetFontEx(const QString &fontname, int fontsize, const QColor &FontColor,
                   TFontStyles fontstyle);
    void SetFontName(const QString &fontname);
    void SetFontSize(int fontsize);
    void SetFontColor(const QColor &FontColor);
    void SetFontStyle(TFontStyles fontstyle);
    void FontBold();
    void FontItalic();
    void FontUnderline();
    void FontStrikeout();
    void FontRegular();
    QString GetFontName() const { return FReportFont.name; }
    int GetFontSize() const;
    bool GetFontBold() const { return FReportFont.style.testFlag(fsBold); }
    TFontStyles GetFontStyle() const { return FReportFont.style; }
    int GetFontCharset() const { return FReportFont.charset; }
    QColor getFontColor() const { return FReportFont.color; }

    // --- Pen and brush ----------------------------------------------------------------------
    void SetPenDefault();
    void SetBrushDefault();

    // --- Wrapped text (report_wrapped.cpp) ------------------------------------------------------
    // Positions and widths in report units: `left` from the left margin, `start` and the limit
    // `lz` from the top margin. The `new` family advances like the old 8-bit operations: its
    // lastY is the y of the last printed line, not of the line below it.
    QString printwrapped(QString s, double left, double width, double start, double steps,
                         double &lastY, double lz);
    QString newprintwrapped(QString s, double left, double width, double start, double steps,
                            double &lastY, double lz);
    QString printwrappedbp(const QString &s, double left, double width, double start, double steps,
                           double &lastY, double lz);
    QString newprintwrappedbp(const QString &s, double left, double width, double start,
                              double steps, double &lastY, double lz);
    QString simulateprintwrapped(QString s, double left, double width, double start, double steps,
                                 double lz);
    QString newsimulateprintwrapped(QString s, double left, double width, double start,
                                    double steps, double lz);
    double getwrappedheight(QString s, double width, double steps) const;
    double newgetwrappedheight(const QString &s, double width, double steps) const;
    // The next line of `text` at `width`; `rest` receives the text after it.
    QString SplitWrappedLine(const QString &text, double width, QString &rest) const;
    // Whether the character at `i` (counted from 1) is a full stop that allows a break.
    static bool IsPointBreak(const QString &text, qsizetype i);

    // --- Lines, shapes and pictures (report_drawing.cpp) ----------------------------------------
    void SetPen(const QColor &pColor, int pWidth, Qt::PenStyle pStyle);
    void SetBrush(const QColor &bColor, Qt::BrushStyle bStyle);
    void DrawLine();
    void ShadeLine(const QColor &bColor);
    void LineTo(double x, double y);
    void Rectangle(double x1, double y1, double x2, double y2);
    void Ellipse(double x1, double y1, double x2, double y2);
    void DrawGraphic(const QImage &APicture);
    void PositionGraphic(TJustify AJustify, const QImage &APicture);
    void StretchGraphic(double x1, double y1, double x2, double y2, const QImage &APicture);
    // The pen width of a DrawLine width class at `r` dots per inch; lwDefault keeps `current`.
    static qint32 lineWidthPixels(TLineWidth width, qint32 r, qint32 current);

    // --- Rich-text letters (report_rtf_*.cpp; texts as in rtf_format.h) ---------------------
    // Fills `paragraphen` with the paragraphs of the letter `s`; `ziel` chooses the paragraphs
    // left out: 0 and 2 those with "ABSENDER", "DISCLAIMER", "FUSSZEILE", "KEINHTML" or the
    // letterhead "\pic0", 1 those with "KEINHTML" or "BETREFF"; any other: none appended.
    // Throws RtfConversionError for a format word without its number.
    void strukturierertf(QString s, TRtfParagraphs &paragraphen, int ziel,
                         const TPictureList &picturelist);
    QString MakeLinkList(const QString &instring);
    QString killlinks(const QString &instring);
    QString LinksDruck(const QString &instring) const;
    QString Linkshtml(const QString &instring) const;
    // p1..p3: letterhead, stamp or signature, photo (null: none); sizes in twips.
    QString MakePictureList(const QString &instring, TPictureList &picturelist, const QImage &p1,
                            int w1, int h1, const QImage &p2, int w2, int h2, const QImage &p3,
                            int w3, int h3);
    // One paragraph as an HTML fragment with inline styles; pictures as "cid:pic_" + artstr +
    // id + "_" + n + ".jpg". Throws RtfConversionError (a document started for measuring is
    // ended first) and refuses to run while another document is under way.
    QString RtfToHtml(int id, QString instring, TRTFAktuell &rtfa, const QString &artstr,
                      int &geerbt, const TPictureList &picturelist);
    // Prints the paragraph `s` from y = lastY in the column from x = left of `width` (report
    // units, which must be uMM, from the margins) down to the limit `lz`; lastY ends below what
    // was printed; the result is what did not fit. Throws RtfConversionError like the HTML.
    QString printrtf(QString s, TRTFAktuell &rtfa, double left, double width, double &lastY,
                     double lz, const TPictureList &picturelist);
    double getrtfheight(const QString &s, double width, double steps);
    // A font's ascent, descent, internal and external leading at `size` points, in cm.
    struct RtfFontMetrics {
        double ascent = 0;
        double descent = 0;
        double internalLeading = 0;
        double externalLeading = 0;
    };
    static RtfFontMetrics GetFontMetrics(const QString &fontName, int size);
    // The HTML text of one character `s` written in the font `afont`.
    static QString htmlersatz(const QString &afont, const QString &s);
    // Plain "http://" and "www." addresses of an HTML text made links.
    static QString linkersatz(const QString &text);

    // The rich-text state: font n is fonttable[n]; "\cf" n is colortable[n - 1], each
    // red + green * 256 + blue * 65536; the links in the order of the letter.
    QStringList fonttable;
    QList<quint32> colortable;
    TLinkArray linklist;

    // --- Read-only views of the page model, for the preview widget, later drawing operations
    // and tests.
    const QImage &pageBitmap() const { return PageBitMap; }
    QSize pageSize() const { return {PageWidth, PageHeight}; }
    QPoint printPosition() const { return {XPos, YPos}; }
    QPointF unitScale() const { return {FUnitX, FUnitY}; }
    QPoint dotsPerInch() const { return {IX, IY}; }
    QPoint pageDotsPerInch() const { return {internX, internY}; }
    QPoint physicalPageSize() const { return PhysPageSize; }
    QPoint printingOffset() const { return PrintingOffset; }
    // Left, top, right and bottom margin lines in device pixels.
    QRect marginLines() const
    {
        return QRect(QPoint(FMarginLP, FMarginTP), QPoint(FMarginRP, FMarginBP));
    }
    const QList<ATab> &tabList() const { return TabList; }
    const ReportCanvas &canvas() const { return ReportPage; }

    // value × ZoomPercent / 100, rounded.
    qint32 ZoomScale(qint32 value) const;
    // The screen's pixels per inch, as the preview measures it.
    static qint32 screenPixelsPerInch();

Q_SIGNALS:
    // The preview page took a new size (the control follows it).
    void pageResized(QSize size);
    // A preview document ended: the control repaints.
    void pageFinished();

private:
    // Whether drawing calls render on the current page.
    bool pageDrawn() const;
    // Moves the canvas pen to the print position (canvas coordinates).
    void SyncPenPos();
    void setMarginsFromUnits();
    void applyUnits();
    // Device steps of the destinations (report_document.cpp).
    void initPrinterPage(ReportPrinter &printer);
    void openDestination();
    void clearPreviewPage();
    qint32 pdfDotsPerInch() const;
    ReportPrinter &selectedPrinter() const;
    // Font application (report_fonts.cpp).
    void ReportFontChange();
    void ApplyReportFont();
    int storedFontSize(int fontsize) const;
    // Text helpers (report_text.cpp).
    void drawUnderline(QPoint from, QPoint to, int width);
    void lineAdvanceBy(qint32 counter);
    // Wrapped text (report_wrapped.cpp): the loop of the printwrapped family.
    enum class WrapAdvance { AfterEveryLine, WhenTextLeft };
    QString wrapLines(QString s, double left, double width, double start, double steps,
                      double &lastY, double lz, WrapAdvance advance, bool draw);
    QString wrapWithMark(const QString &s, double left, double width, double start, double steps,
                         double &lastY, double lz, WrapAdvance advance);
    // Drawing (report_drawing.cpp): a picture's size on the destination.
    QSize pictureSize(const QImage &picture) const;
    QRect canvasBox(double x1, double y1, double x2, double y2);

    // Rich-text letters (report_rtf_structure.cpp).
    struct RtfNormalised {
        QString text;
        QString plain;
        QString trailing;
    };
    RtfNormalised rtfNormalise(QString p, const QString &carried);
    void rtfReadParagraphProperties(QString &p);
    // Printing rich-text paragraphs (report_rtf_print.cpp).
    struct RtfLinePass {
        QString line;
        QString rest;
        QString lineText;
        double width = 0;
    };
    void PrintRtfLine(const QString &text, QString &rest, const TPictureList &picturelist,
                      TRTFAktuell &rtfa, double width);
    void layOutRtfLine(const QString &text, QString &rest, const TPictureList &picturelist,
                       TRTFAktuell &rtfa, double width, double x0, double baseline);
    RtfLinePass rtfLinePass(const QString &text, int pass, TRTFAktuell &rtfa,
                            const TPictureList &picturelist, double available, double x0,
                            double baseline, const QString &wholeLine, double extra);
    int ApplyRtfControlWord(const QString &word, TRTFAktuell &rtfa);
    void PlaceInlinePicture(int n, const TPictureList &picturelist, double available,
                            double baseline, double &lineWidth, bool print);
    static QString rtfPrintedCharacter(const QString &font, QChar c);
    QString rtfFontName(int n) const;
    QColor rtfColor(int n) const;
    void rtfSetRunFont(const TRTFAktuell &format);

    TDestination FDestination = dPreview;
    QString FTitle;
    QString FFileName;
    TPrinterOrientation FOrientation = poPortrait;
    TUnits FUnits = uInch;
    double FTopMargin = 1.0;
    double FBottomMargin = 1.0;
    double FLeftMargin = 1.0;
    double FRightMargin = 1.0;
    TLineMeasure FLineMeasure = lmTextHeight;
    qint32 FLinesPerInch = 0;
    TLineWidth FLineWidth = lwDefault;
    qint32 FPageNum = 1;
    qint32 FPageTotal = 1;
    qint32 FCurrentPage = 1;
    qint32 FPrintPageFirst = 1;
    qint32 FPrintPageLast = 999;
    bool FPageBorder = false;
    TReportFont FReportFont;
    TTextStyle FTextStyle = tsTransparent;
    qint32 FZoomPercent = 100;
    qint32 FPDFResolution = 300;
    bool FPDFautolaunch = false;
    qint32 FTag = 0;

    double FUnitX = 1.0;
    double FUnitY = 1.0;
    qint32 FMarginTP = 0;
    qint32 FMarginBP = 0;
    qint32 FMarginLP = 0;
    qint32 FMarginRP = 0;
    qint32 FLineNum = 0;
    bool IsPrinting = false;
    QImage PageBitMap;
    std::unique_ptr<PdfDocument> HPDF;
    QPoint PhysPageSize;
    QPoint PrintingOffset;
    QList<ATab> TabList;
    QList<ATab> OldTabList;
    qint32 XPosMem = 0;
    qint32 YPosMem = 0;
    qint32 IX = 96;
    qint32 IY = 96;
    qint32 internX = 96;
    qint32 internY = 96;
    qint32 PageWidth = 100;
    qint32 PageHeight = 100;
    qint32 XPos = 0;
    qint32 YPos = 0;
    ReportCanvas ReportPage{&PageBitMap};

    // The paragraph and character format while a letter is structured.
    int Pnummer = 0;
    int Pzeile = 0;
    quint8 Palignment = 0;
    double Pfirstindent = 0;
    double Pleftindent = 0;
    double Plinespacing = 0;
    quint8 Plinespacingrule = 0;
    quint8 Pnumbering = 0;
    quint8 Pnumberingnumber = 0;
    double Prightindent = 0;
    double Pspaceafter = 0;
    double Pspacebefore = 0;
    quint16 Pmaxfontsize = 0;
    quint8 Pminfontsize = 0;
    quint8 Cfont = 0;
    quint8 Csize = 0;
    quint8 Ccolor = 0;
    int FRtfBulletCounter = 0;
    bool FRtfUtf8 = false;
};

// Nearest integer, halves to even.
qint32 rnd(double value);
// a × b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
qint32 mulDiv(qint32 a, qint32 b, qint32 c);

} // namespace zelto::report
