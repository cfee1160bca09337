#pragma once

// Playing rendered chords through the default audio output, a thin wrapper around Qt Multimedia:
// the samples of the chord renderer (chordsound.h) go into a stream that a QAudioSink pulls from.
// The main window owns one player and lends it to the Find Chord dialog and the sheet window, so
// that a new play anywhere stops the one before. Starting never waits for the sound: play()
// returns at once. Where there is no audio output (no sound server, no device) or the device
// fails later, the player says so through the `tell` function of the play that found it, the
// first time only; every later play returns NoOutput quietly.

#include "chordsound.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAudioSink;
class SampleStream;

class ChordPlayer : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Playing,
        NothingToPlay, // no string sounds
        NoOutput,
    };
    using Tell = std::function<void(const QString &message)>;

    explicit ChordPlayer(QObject *parent = nullptr);
    ~ChordPlayer() override;

    // Renders the chord and plays it, after stopping what was playing.
    Outcome play(const ChordSound &chord, const Tell &tell = {});
    // The chords one after another, each `each` seconds long.
    Outcome playAll(const std::vector<ChordSound> &chords, double each, const Tell &tell = {});
    // Samples already rendered: frames of `channels` interleaved 16-bit samples.
    Outcome playSamples(std::vector<int16_t> samples, int sampleRate, int channels,
                        const Tell &tell = {});
    void stop();
    bool isPlaying() const;

    static QString noOutputText();
    static QString nothingToPlayText();

signals:
    // The audio device has taken the first samples of a play.
    void firstSamplesTaken();
    // A play ended, by reaching its end, being stopped or failing.
    void finished();

private:
    void noOutput(const Tell &tell);
    void stateChanged();

    QAudioSink *m_sink = nullptr;
    SampleStream *m_stream = nullptr;
    Tell m_tell;
    bool m_told = false;
};
