// Chord sheet export costs: a song's 24 diagrams, each with its name, drawn and encoded as one
// file, from the sheet as the window holds it. The PDF on A4 in four columns is meant to stay
// within 100 ms; the SVG and the 2x PNG are measured beside it.

#include "chordsheet.h"
#include "sheetexport.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

static ChordSheet song()
{
    const char *const names[] = {"Am7", "C/G", "Dsus4", "F#m7b5", "G", "Em"};
    ChordSheet sheet;
    sheet.setTitle("A Song of Twenty-Four Chords");
    for (int i = 0; i < 24; ++i) {
        SheetDiagram diagram;
        diagram.fingering.Frets = {0, -1, 3, 2, 0, 1, 0};
        diagram.fingering.TopFret = int16_t(1 + i % 5);
        diagram.name = names[i % 6];
        sheet.add(diagram);
    }
    return sheet;
}

static void exportSheet(benchmark::State &state, ImageFormat format)
{
    const ChordSheet sheet = song();
    SheetExportChoice choice;
    choice.format = format;
    choice.columns = 4;
    choice.scale = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(sheetFile(sheetDrawing(sheet), choice));
}

static void BM_SheetPdf24(benchmark::State &state)
{
    exportSheet(state, ImageFormat::Pdf);
}
BENCHMARK(BM_SheetPdf24)->Unit(benchmark::kMillisecond);

static void BM_SheetSvg24(benchmark::State &state)
{
    exportSheet(state, ImageFormat::Svg);
}
BENCHMARK(BM_SheetSvg24)->Unit(benchmark::kMillisecond);

static void BM_SheetPng24(benchmark::State &state)
{
    exportSheet(state, ImageFormat::Png);
}
BENCHMARK(BM_SheetPng24)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
