// The drawing surface of the report component (`ReportPage`): a QPainter on the current device
// with the canvas model the component is written against.
//
// Representation: the canvas keeps a pen position in device pixels that text output advances by
// each text's width (text is placed by its top edge, not its baseline), and its own pen, brush and
// font, which survive a change of device. Widths are integer pixels, as the page model is. When
// no painter is active (idle component, or a device that failed to open) drawing does nothing,
// so one failed device gives one message, not one per character; measuring then uses the idle
// device (the preview bitmap).
#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QStringView>

#include <optional>

namespace zelto::report {

class ReportCanvas {
public:
    explicit ReportCanvas(QPaintDevice *idleDevice) : idleDevice_(idleDevice) {}

    // Begins painting on `device`; throws ReportError when the device refuses.
    void begin(QPaintDevice *device);
    // Ends painting (for a printer: ends the job); throws ReportError when the device fails.
    void end();
    bool isActive() const { return painter_.isActive(); }
    QPaintDevice *device() const;

    QPoint penPos() const { return penPos_; }
    void moveTo(QPoint position) { penPos_ = position; }

    const QFont &font() const { return font_; }
    void setFont(const QFont &font);
    void setFontColor(const QColor &color);
    const QPen &pen() const { return pen_; }
    void setPen(const QPen &pen);
    const QBrush &brush() const { return brush_; }
    void setBrush(const QBrush &brush);

    // Width of a text as `textOut` covers it: the sum of its characters' advances.
    int textWidth(QStringView text) const;
    // Ascent plus descent of the font (the height of a text line).
    int textHeight() const;
    // The font's em size in device pixels, the text height without internal leading.
    int fontHeight() const;
    // The thickness of the font's underline in device pixels.
    int underlineWidth() const;

    // Writes one character (one code point) with its top at the pen; the pen advances by its width.
    // `opaque`: the brush fills the background behind it.
    void textOut(QStringView character, bool opaque);
    // A line with the pen from the pen position to `to`, which becomes the pen position.
    void lineTo(QPoint to);
    // Fills `rect` with the brush and outlines it with the pen, as a rectangle of the canvas.
    void rectangle(const QRect &rect);
    // The ellipse inside `rect`, filled with the brush and outlined with the pen.
    void ellipse(const QRect &rect);
    // Fills `rect` with a colour, without outline.
    void fill(const QRect &rect, const QColor &color);
    // Draws `picture` stretched into `target`.
    void stretchDraw(const QRect &target, const QImage &picture);

private:
    // The font's metrics on the current device, kept until the font or the device changes.
    const QFontMetrics &metrics() const;

    QPaintDevice *idleDevice_;
    QPainter painter_;
    QPoint penPos_;
    QFont font_;
    QColor fontColor_{Qt::black};
    QPen pen_{Qt::black};
    QBrush brush_{Qt::white};
    mutable std::optional<QFontMetrics> metrics_;
};

// Splits a text into the pieces the canvas writes one at a time (code points, so a surrogate
// pair stays together).
QList<QStringView> characters(QStringView text);

} // namespace zelto::report
