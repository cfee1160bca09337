// Song costs: a 300-line song that uses 12 chords, two of them defined, opened as the sheet
// window opens it (read, the missing voicings found, the page laid out) within 20 ms, and
// printed as a PDF on A4 within 100 ms.

#include "songpage.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

static std::string songText()
{
    const char *const chords[] = {"G", "D/F#", "Em7",   "Cadd9", "Am", "Bm",
                                  "C", "D",    "Fmaj7", "E7",    "A7", "Dsus4"};
    std::string text = "{title: Three Hundred Lines}\n{artist: Benchmark}\n{key: G}\n"
                       "{define: Em7 base-fret 1 frets 0 2 2 0 3 3}\n"
                       "{define: Bm base-fret 2 frets x 1 3 3 2 1}\n";
    for (int line = 0; line < 295; ++line) {
        if (line % 20 == 0)
            text += line % 40 == 0 ? "{soc}\n" : "{eoc}\n";
        else if (line % 10 == 5)
            text += "{c: Again, softly}\n";
        else
            text += "[" + std::string(chords[line % 12]) + "]Words of the ["
                + chords[(line + 5) % 12] + "]song on the line [" + chords[(line + 7) % 12]
                + "]number " + std::to_string(line) + "\n";
    }
    return text;
}

static void BM_SongOpen300(benchmark::State &state)
{
    const std::string text = songText();
    for (auto _ : state) {
        const Song song = readSong(text);
        const SongChords chords = songChords(song, {songCapo(song)});
        const SongDrawing drawing = songDrawing(song, chords, songCapo(song));
        benchmark::DoNotOptimize(songLayout(drawing, Paper::A4));
    }
}
BENCHMARK(BM_SongOpen300)->Unit(benchmark::kMillisecond);

static void BM_SongPdf300(benchmark::State &state)
{
    const Song song = readSong(songText());
    const SongChords chords = songChords(song);
    const SongDrawing drawing = songDrawing(song, chords, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(songPdf(drawing, Paper::A4));
}
BENCHMARK(BM_SongPdf300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
