// Chord > Find Chord... as the user meets it: the dialog built on the window's chord, its
// voicings found, shown, its pending events run and the first page of diagrams painted (grab()
// paints the dialog and the list's visible rows, as a first show does). Should stay within 50 ms;
// measured for C (364 voicings) and Em7, the standard-tuning chord with the most voicings (2325).

#include "chordtext.h"
#include "findchorddialog.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPixmap>

namespace {

void openDialog(benchmark::State &state, const char *fingering)
{
    const Fingering current = fingeringFrom(fingering);
    for (auto _ : state) {
        FindChordDialog dialog(standardTuning, current, Spelling::Charts);
        dialog.show();
        QCoreApplication::processEvents(); // the list lays its rows out once it is shown
        const QPixmap shown = dialog.grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        state.counters["voicings"] = dialog.findChild<QListView *>()->model()->rowCount();
        dialog.hide();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(openDialog, C, "x32010")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openDialog, Em7, "020000")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
