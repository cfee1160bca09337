#pragma once

// An SVG drawing written as it is painted: a paint device for QPainter that turns each thing
// drawn into its SVG element at once (rectangles as <rect>, discs as <circle> or <ellipse>,
// outlines as <path>, texts as <text>, pictures as <image>) and writes the bytes to a QIODevice in
// blocks, so that a drawing of any size costs the memory of one block. diagramSvg and the SVG
// sheet paint on it with drawDiagram, as any other device; the sheet streams it into its file
// (SafeFile), a single diagram into a buffer.
//
// Solid colours only: a gradient or pattern brush is written as its colour. Clipping is not
// written, as Qt's own SVG generator does not write it either: every drawing of a diagram stays
// inside the picture where it clips.

#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class SvgPaintEngine;

class SvgWriter : public QPaintDevice
{
public:
    // `size` in pixels at `resolution` dots per inch, which also gives the drawing's size in
    // millimetres; title and description are plain text (escaped here).
    SvgWriter(QIODevice *out, QSize size, const QString &title, const QString &description,
              int resolution = 96);
    ~SvgWriter() override;

    QPaintEngine *paintEngine() const override;
    // Whether every byte written so far reached the device.
    bool ok() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_resolution;
    std::unique_ptr<SvgPaintEngine> m_engine;
};
