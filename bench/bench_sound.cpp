// Sound: rendering a 3-second six-string strum (target: within 10 ms), and from Play to the first
// samples the audio device takes (target: within 30 ms). The second needs an audio output;
// ./velvane.sh bench runs this benchmark beside a private PulseAudio server with a null sink
// (tests/with-pulseaudio.sh), and without one it is reported as skipped.
//
// Play to first samples is measured as the user's Play runs: render the chord, open a sink on the
// default device and start it; the clock stops when the player's first write to the sink's device
// has gone through (firstSamplesTaken), that is when the first samples are handed to the device.

#include "benchmain.h"
#include "chordplayer.h"
#include "chordsound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

ChordSound sixStrings(Strum strum, int channels)
{
    ChordSound chord;
    // G major, 320003: G2 B2 D3 G3 B3 G4.
    const double open[6] = {40, 45, 50, 55, 59, 64};
    const int frets[6] = {3, 2, 0, 0, 0, 3};
    for (int s = 0; s < 6; ++s)
        chord.strings.push_back({open[s], frets[s]});
    chord.strum = strum;
    chord.channels = channels;
    return chord;
}

void renderStrum(benchmark::State &state, Strum strum, int channels)
{
    const ChordSound chord = sixStrings(strum, channels);
    for (auto _ : state) {
        const std::vector<int16_t> samples = renderChord(chord);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["target_ms"] = 10;
}

void playToFirstSamples(benchmark::State &state)
{
    ChordPlayer player;
    const ChordSound chord = sixStrings(Strum::Down, 2);
    bool noOutput = false;
    // One play before the clock runs: the first connection to the sound server is made once
    // per program run, and is not what each Play costs.
    {
        QEventLoop loop;
        QObject::connect(&player, &ChordPlayer::firstSamplesTaken, &loop, &QEventLoop::quit);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        if (player.play(chord) != ChordPlayer::Outcome::Playing)
            noOutput = true;
        else
            loop.exec();
    }
    if (noOutput) {
        state.SkipWithError("no audio output (run beside tests/with-pulseaudio.sh)");
        return;
    }
    for (auto _ : state) {
        QEventLoop loop;
        bool taken = false;
        QElapsedTimer clock;
        const auto connection =
            QObject::connect(&player, &ChordPlayer::firstSamplesTaken, &loop, [&] {
                if (!taken)
                    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
                taken = true;
                loop.quit();
            });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        clock.start();
        player.play(chord);
        if (!taken)
            loop.exec();
        QObject::disconnect(connection);
        if (!taken) {
            state.SkipWithError("the device took no samples within 3 s");
            break;
        }
        player.stop();
    }
    state.counters["target_ms"] = 30;
}

} // namespace

BENCHMARK_CAPTURE(renderStrum, down_stereo, Strum::Down, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderStrum, down_mono, Strum::Down, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderStrum, arpeggio_stereo, Strum::Arpeggio, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(playToFirstSamples)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
