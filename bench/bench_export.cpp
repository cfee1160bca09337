// Export costs: the BMP encoder against Qt's own BMP writer on the same picture (meant to take at
// most 1.2 times as long), and whole exports, drawing and encoding, of a named chord as a 4x PNG
// (meant to stay within 5 ms), SVG (2 ms, and at most twice what Qt's own SVG generator takes to
// draw a like-for-like diagram, the peer beside it) and PDF, and a barre chord in the song-sheet
// look, left-handed, as a 4x PNG (5 ms too) and at the window's size (what the view redraws after
// every press in that look: meant to stay within 1 ms and 1.5 times the classic redraw, whose
// cost is measured beside it).

#include "diagramexport.h"
#include "imageexport.h"
#include "renderer.h"

#include "benchratio.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

static ChordDiagram cMajor()
{
    Fingering fingering;
    fingering.Frets = {0, -1, 3, 2, 0, 1, 0};
    return {fingering, QStringLiteral("CMaj")};
}

// The 88 x 85 picture and the 4x one.
static QImage picture(benchmark::State &state)
{
    return renderDiagram(cMajor(), TwipsPerPixel / qreal(state.range(0)));
}

static void BM_EncodeBmp(benchmark::State &state)
{
    const QImage image = picture(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBmp(image));
}
BENCHMARK(BM_EncodeBmp)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

static void BM_QtBmpWriter(benchmark::State &state)
{
    const QImage image = picture(state);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "bmp").write(image);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_QtBmpWriter)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

static void BM_ExportPng4x(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramPng(chord, 4 * MinPictureWidth));
}
BENCHMARK(BM_ExportPng4x)->Unit(benchmark::kMillisecond);

static ChordDiagram songSheetF()
{
    Fingering fingering;
    fingering.Frets = {0, 1, 3, 3, 2, 1, 1};
    ChordDiagram chord {fingering, QStringLiteral("FMaj")};
    chord.style.look = DiagramStyle::Look::SongSheet;
    chord.style.leftHanded = true;
    return chord;
}

static void BM_SongSheetPng4x(benchmark::State &state)
{
    const ChordDiagram chord = songSheetF();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramPng(chord, 4 * MinPictureWidth));
}
BENCHMARK(BM_SongSheetPng4x)->Unit(benchmark::kMillisecond);

static void BM_SongSheetView(benchmark::State &state)
{
    const ChordDiagram chord = songSheetF();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderDiagram(chord, TwipsPerPixel));
}
BENCHMARK(BM_SongSheetView)->Unit(benchmark::kMicrosecond);

// The classic picture the window redraws after every press.
static void BM_ClassicView(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderDiagram(chord, TwipsPerPixel));
}
BENCHMARK(BM_ClassicView)->Unit(benchmark::kMicrosecond);

static void BM_ExportSvg(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramSvg(chord));
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

// The peer: Qt's SVG generator drawing what the C major diagram holds, in the fewest calls: the
// white ground, the grid as one path, three discs, the marks, the top fret and the name as text.
static void BM_QtSvgGenerator(benchmark::State &state)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(88, 85));
        svg.setViewBox(QRect(0, 0, 88, 85));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("CMaj"));
        QPainter painter(&svg);
        painter.fillRect(QRectF(0, 0, 88, 85), Qt::white);
        QPainterPath grid;
        grid.addRect(17, 19, 61, 2);
        for (int fret = 0; fret < 5; ++fret)
            grid.addRect(17, 32 + 12 * fret, 61, 1);
        for (int string = 0; string < 6; ++string)
            grid.addRect(17 + 12 * string, 19, 1, 62);
        painter.fillPath(grid, Qt::black);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const QPointF centre : {QPointF(29.5, 50), QPointF(41.5, 38), QPointF(65.5, 26)})
            painter.drawEllipse(centre, 3.5, 3.5);
        painter.setPen(Qt::black);
        font.setPixelSize(9);
        painter.setFont(font);
        painter.drawText(QPointF(14, 15), QStringLiteral("X"));
        painter.drawText(QPointF(50, 15), QStringLiteral("O"));
        painter.drawText(QPointF(74, 15), QStringLiteral("O"));
        painter.drawText(QPointF(8, 28), QStringLiteral("1"));
        font.setPixelSize(11);
        painter.setFont(font);
        painter.drawText(QPointF(30, 8), QStringLiteral("CMaj"));
        painter.end();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_QtSvgGenerator)->Unit(benchmark::kMillisecond);

static void BM_ExportPdf(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramPdf(chord));
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return runWithRatios(
        argc, argv,
        {{"BM_ExportSvg", "BM_QtSvgGenerator"}, {"BM_SongSheetView", "BM_ClassicView"}});
}
