// Export costs: the BMP encoder against Qt's own BMP writer on the same picture (meant to take at
// most 1.2 times as long), and whole exports, drawing and encoding, of a named chord as a 4x PNG
// (meant to stay within 5 ms), SVG (2 ms) and PDF, and a barre chord in the song-sheet look,
// left-handed, as a 4x PNG (5 ms too) and at the window's size (what the view redraws after every
// press in that look: meant to stay within 1 ms).

#include "diagramexport.h"
#include "imageexport.h"
#include "renderer.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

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

static void BM_ExportSvg(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramSvg(chord));
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

static void BM_ExportPdf(benchmark::State &state)
{
    const ChordDiagram chord = cMajor();
    for (auto _ : state)
        benchmark::DoNotOptimize(diagramPdf(chord));
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
