#include "report/report_canvas.h"

#include "report/report_error.h"

#include <QFontMetrics>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

void ReportCanvas::begin(QPaintDevice *device)
{
    if (painter_.isActive())
        end();
    metrics_.reset();
    if (!painter_.begin(device))
        throw ReportError(u"Das Ausgabegerät kann nicht beschrieben werden."_s);
    painter_.setFont(font_);
    // A printer's paint engine outlives its jobs and keeps the pen and brush of the last one,
    // while a new painter only hands on what differs from its own defaults: a job after a green
    // one would print green. Each is set through a different value, so the engine takes it.
    painter_.setPen(pen_.style() == Qt::NoPen ? QPen(Qt::black) : QPen(Qt::NoPen));
    painter_.setPen(pen_);
    painter_.setBrush(brush_.style() == Qt::NoBrush ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter_.setBrush(brush_);
}

void ReportCanvas::end()
{
    // Also called before the idle device (the preview bitmap) is replaced.
    metrics_.reset();
    if (painter_.isActive() && !painter_.end())
        throw ReportError(u"Die Ausgabe konnte nicht abgeschlossen werden."_s);
}

QPaintDevice *ReportCanvas::device() const
{
    return painter_.isActive() ? painter_.device() : idleDevice_;
}

void ReportCanvas::setFont(const QFont &font)
{
    font_ = font;
    metrics_.reset();
    if (painter_.isActive())
        painter_.setFont(font_);
}

void ReportCanvas::setFontColor(const QColor &color)
{
    fontColor_ = color;
}

void ReportCanvas::setPen(const QPen &pen)
{
    pen_ = pen;
    if (painter_.isActive())
        painter_.setPen(pen_);
}

void ReportCanvas::setBrush(const QBrush &brush)
{
    brush_ = brush;
    if (painter_.isActive())
        painter_.setBrush(brush_);
}

const QFontMetrics &ReportCanvas::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_, device());
    return *metrics_;
}

int ReportCanvas::textWidth(QStringView text) const
{
    const QFontMetrics &fm = metrics();
    int width = 0;
    for (QStringView c : characters(text))
        width += fm.horizontalAdvance(c.toString());
    return width;
}

int ReportCanvas::textHeight() const
{
    return metrics().height();
}

int ReportCanvas::fontHeight() const
{
    const QPaintDevice *d = device();
    const double dpi = d ? d->logicalDpiY() : 96.0;
    return qRound(font_.pointSizeF() * dpi / 72.0);
}

int ReportCanvas::underlineWidth() const
{
    return metrics().lineWidth();
}

void ReportCanvas::textOut(QStringView character, bool opaque)
{
    const QFontMetrics &fm = metrics();
    if (painter_.isActive()) {
        painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        if (opaque)
            painter_.setBackground(brush_);
        // Text takes the font colour; the pen keeps its own for lines.
        painter_.setPen(fontColor_);
        painter_.drawText(QPoint(penPos_.x(), penPos_.y() + fm.ascent()), character.toString());
        painter_.setPen(pen_);
    }
    penPos_.rx() += fm.horizontalAdvance(character.toString());
}

void ReportCanvas::lineTo(QPoint to)
{
    if (painter_.isActive())
        painter_.drawLine(penPos_, to);
    penPos_ = to;
}

void ReportCanvas::rectangle(const QRect &rect)
{
    if (!painter_.isActive())
        return;
    painter_.fillRect(rect, brush_);
    if (pen_.style() != Qt::NoPen) {
        // The outline lies inside the rectangle, on its first and last pixel rows and columns.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect.adjusted(0, 0, -1, -1));
        painter_.setBrush(brush_);
    }
}

void ReportCanvas::ellipse(const QRect &rect)
{
    if (painter_.isActive())
        painter_.drawEllipse(rect);
}

void ReportCanvas::fill(const QRect &rect, const QColor &color)
{
    if (painter_.isActive())
        painter_.fillRect(rect, color);
}

void ReportCanvas::stretchDraw(const QRect &target, const QImage &picture)
{
    if (painter_.isActive())
        painter_.drawImage(target, picture);
}

QList<QStringView> characters(QStringView text)
{
    QList<QStringView> result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        result.append(text.mid(i, length));
        i += length - 1;
    }
    return result;
}

} // namespace zelto::report
