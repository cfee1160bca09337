// One press on the diagram end to end, as the window runs it: round the position, hit test,
// DrawDot, redraw, name the chord and draw the name into the 88 x 85 picture.

#include "fingering.h"
#include "geometry.h"
#include "naming.h"
#include "renderer.h"
#include "tables.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <array>

static void BM_Press(benchmark::State &state)
{
    const DiagramGeometry geometry = StandardGeometry();
    OpenStrings notes;
    for (int s = 1; s <= 6; ++s)
        notes[s - 1] = Tunings[0][s];
    Fingering fingering;
    fingering.ClearFrets();
    QImage picture;
    SetFrets(picture, geometry, fingering);

    // Press positions in twips cycling over dots, open/muted toggles and presses beside the grid,
    // so every kind of redraw and naming is measured; C, A minor, G and a few marks.
    const std::array<std::pair<double, double>, 12> presses {{
        {435, 750},
        {615, 570},
        {975, 390},
        {795, 150},
        {1155, 150},
        {255, 150},
        {435, 570},
        {615, 570},
        {795, 570},
        {975, 390},
        {75, 600},
        {1155, 1250},
    }};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto [x, y] = presses[next];
        next = (next + 1) % presses.size();
        const int16_t ClickX = RoundHalfEven(x);
        const int16_t ClickY = RoundHalfEven(y);
        const int16_t mFret = SelectedFret(geometry, ClickY);
        const int16_t mString = SelectedString(geometry, ClickX);
        fingering.DrawDot(mString, mFret);
        SetFrets(picture, geometry, fingering);
        const std::string ChordName = NameChord(fingering, notes);
        DrawChordName(picture, QString::fromStdString(ChordName));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_Press)->Unit(benchmark::kMicrosecond);

static void BM_SetFrets(benchmark::State &state)
{
    const DiagramGeometry geometry = StandardGeometry();
    Fingering fingering;
    fingering.ClearFrets();
    fingering.Frets = {0, -1, 3, 2, 0, 1, 0};
    QImage picture;
    for (auto _ : state) {
        SetFrets(picture, geometry, fingering);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_SetFrets)->Unit(benchmark::kMicrosecond);

// The redraw after a press: SetFrets and the name, cycling over chords so every kind of mark,
// disc and name is drawn. Meant to stay within 8 us.
static void BM_SetFretsAndName(benchmark::State &state)
{
    const DiagramGeometry geometry = StandardGeometry();
    const std::array<std::pair<decltype(Fingering::Frets), const char *>, 4> chords {{
        {{0, -1, 3, 2, 0, 1, 0}, "CMaj"},
        {{0, 3, 2, 0, 0, 0, 3}, "GMaj"},
        {{0, -1, 0, 2, 2, 1, 0}, "AMin"},
        {{0, -1, 1, 3, 3, 3, 1}, "A#/B-Maj"},
    }};
    std::array<QString, 4> names;
    for (std::size_t i = 0; i < chords.size(); ++i)
        names[i] = QString::fromLatin1(chords[i].second);
    Fingering fingering;
    fingering.TopFret = 1;
    QImage picture;
    std::size_t next = 0;
    for (auto _ : state) {
        fingering.Frets = chords[next].first;
        SetFrets(picture, geometry, fingering);
        DrawChordName(picture, names[next]);
        next = (next + 1) % chords.size();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_SetFretsAndName)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
