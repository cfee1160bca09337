#pragma once

// Playing rendered chords through the default audio output, a thin wrapper around Qt Multimedia:
// the samples of the chord renderer (chordsound.h) are written to a QAudioSink as soon as it is
// open, and then every 10 ms as much as it has room for.
// The main window owns one player and lends it to the Find Chord dialog and the sheet window, so
// that a new play anywhere stops the one before. Starting never waits for the sound: play()
// returns at once. Where there is no audio output (no sound server, no device) or the device
// fails later, the player says so through the `tell` function of the play that found it, the
// first time only; every later play returns NoOutput quietly.

#include "chordsound.h"

#include <QAudioDevice>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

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
    // The first samples of a play have been handed to the audio device.
    void firstSamplesTaken();
    // A play ended, by reaching its end, being stopped or failing.
    void finished();

private:
    void noOutput(const Tell &tell);
    void stateChanged();
    void feed();

    QAudioSink *m_sink = nullptr;
    QAudioDevice m_sinkDevice;
    bool m_playing = false;
    QIODevice *m_device = nullptr; // the sink's, while it plays
    std::vector<int16_t> m_samples;
    qint64 m_written = 0; // bytes of m_samples handed to the device
    QTimer m_feeder;
    Tell m_tell;
    bool m_told = false;
};
