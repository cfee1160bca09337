/*
 * Turns the drawing calls of a QPainter into SVG Tiny text. SvgWriter is the paint device; it
 * hands QPainter one SvgPaintEngine, which keeps copies of the pen, brush, transform and opacity
 * and writes them out as attributes on the elements it appends to a byte buffer. Coordinates are
 * written as the painter gave them, with the transform beside them. The buffer goes to the output
 * device between elements once it passes a block, and the rest goes when painting ends, so ok()
 * has the final answer only after the painter's end(). A writer serves one painting, since begin()
 * writes the document's header.
 */
#include "svgwriter.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

// The bytes are handed to the device in blocks of about this size.
constexpr qsizetype BlockSize = 1 << 16;

// Works for element text and for attribute values in double quotes; an apostrophe passes
// unchanged, so a value in single quotes would not be covered.
void appendEscaped(QByteArray &out, const QString &text)
{
    // Going byte by byte cannot split or mistake a character: in UTF-8 the bytes of a multi-byte
    // character are all 0x80 or above, and the four escaped ones are ASCII.
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// At most four decimals, without trailing zeros or an exponent: "17", "9.3333", "-0.5".
void appendNumber(QByteArray &out, qreal value)
{
    // Room for a sign, 42 digits, the point and four decimals. A longer number makes to_chars
    // report an error, and "0" is written in its place.
    char digits[48];
    value = std::round(value * 10000) / 10000;
    // Rounding can leave a negative zero: -0.00001 becomes -0, which would print as "-0". It
    // compares equal to 0 and is replaced here, as are infinities and NaN, which SVG has no number
    // for.
    if (value == 0 || !std::isfinite(value))
        value = 0;
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    // The fixed format has put a point and four decimals in the buffer, so this loop stops at the
    // point at the latest and cannot eat the zeros of a whole number: "100.0000" becomes "100."
    // and then "100".
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    out.append(digits, end - digits);
}

// Writes red, green and blue only; the alpha is left to appendPaint, which writes it as a separate
// opacity attribute. A red of 200 is 0xc8, so its two digits are Hex[12] and Hex[8], "c8".
void appendColour(QByteArray &out, const QColor &colour)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const QRgb rgb = colour.rgb();
    const char text[7] = {'#',
                          Hex[qRed(rgb) >> 4],
                          Hex[qRed(rgb) & 15],
                          Hex[qGreen(rgb) >> 4],
                          Hex[qGreen(rgb) & 15],
                          Hex[qBlue(rgb) >> 4],
                          Hex[qBlue(rgb) & 15]};
    // The array has no terminating null, so the length must be given.
    out.append(text, 7);
}

// ` name="value"`.
void appendAttribute(QByteArray &out, const char *name, qreal value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

} // namespace

// The draw methods share one pattern: open an element, add its geometry, add the style or paint
// and the transform, close it, then call maybeFlush(). The integer overloads convert and pass on
// to the floating-point ones, so the SVG for a shape is written in one place.
class SvgPaintEngine : public QPaintEngine
{
public:
    // QPainter reads these flags to learn what it must emulate before calling the engine.
    // Perspective has to stay excluded, because appendTransform writes only the six affine values.
    SvgPaintEngine(QIODevice *out, QSize size, const QString &title, const QString &description,
                   int resolution)
        : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures)
                       & ~QPaintEngine::PaintEngineFeatures(
                           QPaintEngine::PatternBrush | QPaintEngine::PerspectiveTransform
                           | QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff))
        , m_device(out)
        , m_size(size)
        , m_title(title)
        , m_description(description)
        , m_resolution(resolution)
    {
    }

    // Before end() this speaks only for the blocks already handed over; a failure in the last one
    // is not known yet.
    bool ok() const { return m_ok; }

    bool begin(QPaintDevice *) override
    {
        // The extra 4096 bytes take the element that carries the buffer past BlockSize, so that
        // usual drawings do not make it grow.
        m_bytes.reserve(BlockSize + 4096);
        // The size in millimetres, as Qt's generator gives it, which readers draw it at.
        m_bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
        appendMillimetres(m_size.width());
        m_bytes += "mm\" height=\"";
        appendMillimetres(m_size.height());
        // The view box is in pixels while the width and height are in millimetres, so one SVG unit
        // equals one painter pixel and the shapes need no conversion.
        m_bytes += "mm\"\n viewBox=\"0 0 ";
        m_bytes += QByteArray::number(m_size.width());
        m_bytes += ' ';
        m_bytes += QByteArray::number(m_size.height());
        m_bytes += "\"\n xmlns=\"http://www.w3.org/2000/svg\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.2\" "
                   "baseProfile=\"tiny\">\n<title>";
        appendEscaped(m_bytes, m_title);
        m_bytes += "</title>\n<desc>";
        appendEscaped(m_bytes, m_description);
        m_bytes += "</desc>\n";
        return true;
    }

    bool end() override
    {
        m_bytes += "</svg>\n";
        flush();
        return m_ok;
    }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts flagged as changed are copied; the others keep what an earlier call
        // stored, which is why the engine holds its own pen, brush, transform and opacity.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF &r = rects[i];
            m_bytes += "<rect";
            appendAttribute(m_bytes, "x", r.x());
            appendAttribute(m_bytes, "y", r.y());
            appendAttribute(m_bytes, "width", r.width());
            appendAttribute(m_bytes, "height", r.height());
            appendStyle(true);
            m_bytes += "/>\n";
        }
        maybeFlush();
    }

    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF &r) override
    {
        const QPointF centre = r.center();
        // The comparison is exact, so sides that differ in the least give an ellipse, which draws
        // the same shape. A 16 x 16 frame at (4, 4) becomes a circle with centre 12,12 and radius
        // 8.
        if (r.width() == r.height()) {
            m_bytes += "<circle";
            appendAttribute(m_bytes, "cx", centre.x());
            appendAttribute(m_bytes, "cy", centre.y());
            appendAttribute(m_bytes, "r", r.width() / 2);
        } else {
            m_bytes += "<ellipse";
            appendAttribute(m_bytes, "cx", centre.x());
            appendAttribute(m_bytes, "cy", centre.y());
            appendAttribute(m_bytes, "rx", r.width() / 2);
            appendAttribute(m_bytes, "ry", r.height() / 2);
        }
        appendStyle(true);
        m_bytes += "/>\n";
        maybeFlush();
    }

    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }

    void drawPath(const QPainterPath &path) override
    {
        m_bytes += "<path d=\"";
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element &e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                m_bytes += 'M';
                break;
            case QPainterPath::LineToElement:
                m_bytes += 'L';
                break;
            case QPainterPath::CurveToElement:
                m_bytes += 'C';
                break;
            // Qt stores a cubic curve as one CurveToElement followed by two data elements. A
            // single C with the next two points set off by spaces gives "Cx1,y1 x2,y2 x,y", the
            // form SVG expects.
            case QPainterPath::CurveToDataElement:
                m_bytes += ' ';
                break;
            }
            appendNumber(m_bytes, e.x);
            m_bytes += ',';
            appendNumber(m_bytes, e.y);
        }
        m_bytes += '"';
        // SVG fills by the nonzero rule unless told otherwise, so a winding fill needs no
        // attribute.
        if (path.fillRule() == Qt::OddEvenFill)
            m_bytes += " fill-rule=\"evenodd\"";
        appendStyle(true);
        m_bytes += "/>\n";
        maybeFlush();
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        m_bytes += "<path d=\"";
        for (int i = 0; i < count; ++i) {
            m_bytes += i == 0 ? 'M' : 'L';
            appendNumber(m_bytes, points[i].x());
            m_bytes += ',';
            appendNumber(m_bytes, points[i].y());
        }
        // A polyline stays open and unfilled, while the other modes are closed back to the first
        // point: (0,0), (4,0), (4,3) gives "M0,0L4,0L4,3Z" as a polygon and lacks the Z as a
        // polyline.
        if (mode != PolylineMode)
            m_bytes += 'Z';
        m_bytes += '"';
        if (mode == OddEvenMode)
            m_bytes += " fill-rule=\"evenodd\"";
        appendStyle(mode != PolylineMode);
        m_bytes += "/>\n";
        maybeFlush();
    }

    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QVarLengthArray<QPointF, 16> exact(count);
        for (int i = 0; i < count; ++i)
            exact[i] = points[i];
        drawPolygon(exact.constData(), count, mode);
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Texts are filled with the pen's colour, as QPainter draws them.
        if (m_pen.style() == Qt::NoPen)
            return;
        const QFont font = item.font();
        m_bytes += "<text";
        appendAttribute(m_bytes, "x", p.x());
        appendAttribute(m_bytes, "y", p.y());
        m_bytes += " font-family=\"";
        appendEscaped(m_bytes, font.family());
        m_bytes += '"';
        // A font sized in points has a pixelSize() of -1, so its size is converted at the device's
        // resolution: 9 points at 96 per inch make 12 pixels.
        appendAttribute(m_bytes, "font-size",
                        font.pixelSize() > 0 ? qreal(font.pixelSize())
                                             : font.pointSizeF() * m_resolution / 72);
        if (font.weight() != QFont::Normal)
            appendAttribute(m_bytes, "font-weight", font.weight());
        if (font.italic())
            m_bytes += " font-style=\"italic\"";
        appendPaint("fill", m_pen.color());
        appendTransform();
        // Without this a reader would collapse runs of spaces and drop those at the ends.
        m_bytes += " xml:space=\"preserve\">";
        appendEscaped(m_bytes, item.text());
        m_bytes += "</text>\n";
        maybeFlush();
    }

    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source) override
    {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags) override
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The part of the image that is used goes into the SVG itself as base64 PNG, so the result
        // refers to no other file. It is built in the buffer in one piece, which can grow well
        // past BlockSize.
        image.copy(source.toAlignedRect()).save(&buffer, "PNG");
        m_bytes += "<image";
        appendAttribute(m_bytes, "x", r.x());
        appendAttribute(m_bytes, "y", r.y());
        appendAttribute(m_bytes, "width", r.width());
        appendAttribute(m_bytes, "height", r.height());
        appendTransform();
        // Lets the picture stretch to the target rectangle as QPainter does; by default SVG would
        // keep its proportions and leave margins.
        m_bytes += " preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
        m_bytes += png.toBase64();
        m_bytes += "\"/>\n";
        maybeFlush();
    }

    Type type() const override { return QPaintEngine::SVG; }

private:
    void appendMillimetres(int pixels)
    {
        // Six significant digits, as the width and height have always been written.
        char digits[32];
        // 100 pixels at 96 per inch are 26.458333 mm, written "26.4583". The resolution is a
        // divisor here, so it must not be 0.
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, pixels * 25.4 / m_resolution,
                          std::chars_format::general, 6);
        m_bytes.append(digits, error == std::errc() ? end - digits : 0);
    }

    // ` name="#rrggbb"`, with its opacity when it is not opaque; "none" for no colour.
    void appendPaint(const char *name, const QColor &colour)
    {
        m_bytes += ' ';
        m_bytes += name;
        m_bytes += "=\"";
        // The painter's opacity multiplies the colour's own: half of a colour with alpha 0.5 gives
        // 0.25, written as the name followed by "-opacity".
        const qreal alpha = colour.alphaF() * m_opacity;
        if (alpha <= 0) {
            m_bytes += "none\"";
            return;
        }
        appendColour(m_bytes, colour);
        m_bytes += '"';
        if (alpha < 1) {
            m_bytes += ' ';
            m_bytes += name;
            m_bytes += "-opacity=\"";
            appendNumber(m_bytes, alpha);
            m_bytes += '"';
        }
    }

    // The brush as the fill (SVG's own is black), the pen as the stroke, and the transform.
    void appendStyle(bool filled)
    {
        const QColor fill =
            filled && m_brush.style() != Qt::NoBrush ? m_brush.color() : QColor(Qt::transparent);
        // Only opaque black at full opacity may be left out. An unfilled shape has the transparent
        // colour here, which differs from opaque black in its alpha, so it gets fill="none";
        // without that it would be filled black.
        if (fill.rgba() != qRgb(0, 0, 0) || m_opacity < 1)
            appendPaint("fill", fill);
        if (m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0) {
            appendPaint("stroke", m_pen.color());
            // A pen of width 0 is a one-pixel line in Qt, but a stroke width of 0 draws nothing in
            // SVG.
            appendAttribute(m_bytes, "stroke-width", m_pen.widthF() > 0 ? m_pen.widthF() : 1);
            // Flat caps and mitre joins are SVG's defaults and are not written. Qt's default pen
            // has square caps and bevel joins, so an ordinary pen writes both attributes.
            switch (m_pen.capStyle()) {
            case Qt::SquareCap:
                m_bytes += " stroke-linecap=\"square\"";
                break;
            case Qt::RoundCap:
                m_bytes += " stroke-linecap=\"round\"";
                break;
            default:
                break;
            }
            switch (m_pen.joinStyle()) {
            case Qt::BevelJoin:
                m_bytes += " stroke-linejoin=\"bevel\"";
                break;
            case Qt::RoundJoin:
                m_bytes += " stroke-linejoin=\"round\"";
                break;
            default:
                break;
            }
        }
        appendTransform();
    }

    void appendTransform()
    {
        if (m_transform.isIdentity())
            return;
        const QTransform &t = m_transform;
        m_bytes += " transform=\"matrix(";
        // SVG's matrix takes its values in this order, matching x' = m11 x + m21 y + dx. A move by
        // (10, 5) with a scale of 2 gives "matrix(2,0,0,2,10,5)".
        const qreal values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
        for (int i = 0; i < 6; ++i) {
            if (i)
                m_bytes += ',';
            appendNumber(m_bytes, values[i]);
        }
        m_bytes += ")\"";
    }

    void maybeFlush()
    {
        if (m_bytes.size() >= BlockSize)
            flush();
    }

    void flush()
    {
        if (m_bytes.isEmpty())
            return;
        // A short write counts as a failure. Once one has happened, m_ok stays false and nothing
        // more is written, so the output does not go on after a gap.
        if (m_ok && m_device->write(m_bytes) != m_bytes.size())
            m_ok = false;
        // Emptied even after a failure, so the buffer does not pile up while painting continues;
        // resize(0) keeps the reserved memory for the next block.
        m_bytes.resize(0);
    }

    // Borrowed: it is neither closed nor deleted here, and must stay usable until the painter has
    // ended.
    QIODevice *m_device;
    QSize m_size;
    QString m_title, m_description;
    int m_resolution;
    QByteArray m_bytes;
    bool m_ok = true;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    qreal m_opacity = 1;
};

SvgWriter::SvgWriter(QIODevice *out, QSize size, const QString &title, const QString &description,
                     int resolution)
    : m_size(size)
    , m_resolution(resolution)
    , m_engine(std::make_unique<SvgPaintEngine>(out, size, title, description, resolution))
{
}

// Defined here because the unique_ptr needs the complete SvgPaintEngine to delete it, and that
// class is complete only in this file.
SvgWriter::~SvgWriter() = default;

QPaintEngine *SvgWriter::paintEngine() const
{
    return m_engine.get();
}

bool SvgWriter::ok() const
{
    return m_engine->ok();
}

int SvgWriter::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Whole millimetres, as the metric is an int: 100 pixels at 96 per inch report 26, while
        // the header keeps 26.4583.
        return qRound(m_size.width() * 25.4 / m_resolution);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / m_resolution);
    case PdmNumColors:
        return 0xffffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // The same resolution that drawTextItem converts point sizes with, so text is laid out by
        // the painter at the size the SVG gives it.
        return m_resolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}
