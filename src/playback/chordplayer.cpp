/*
 * Plays one block of 16-bit samples at a time. play and playAll render chords and hand the result
 * to playSamples, which stops the earlier sound, opens the sink and pushes the first bytes; a
 * timer then calls feed until everything is written. The sink's state changes end the play once it
 * has drained or failed. m_playing guards these steps: a callback that arrives after stop() finds
 * it false and does nothing.
 */
#include "chordplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace {

// Often enough that the sink's buffer (well over 50 ms) never runs dry.
constexpr int FeedMilliseconds = 10;

} // namespace

ChordPlayer::ChordPlayer(QObject *parent)
    : QObject(parent)
{
    m_feeder.setInterval(FeedMilliseconds);
    connect(&m_feeder, &QTimer::timeout, this, &ChordPlayer::feed);
}

ChordPlayer::~ChordPlayer()
{
    stop();
}

QString ChordPlayer::noOutputText()
{
    return QStringLiteral("No audio output is available: the chord cannot be played.");
}

QString ChordPlayer::nothingToPlayText()
{
    return QStringLiteral("Nothing to play: every string is muted.");
}

ChordPlayer::Outcome ChordPlayer::play(const ChordSound &chord, const Tell &tell)
{
    // A chord without a sounding string still silences the earlier play; the caller learns of it
    // from the outcome, not through tell.
    if (!hasSoundingString(chord)) {
        stop();
        return Outcome::NothingToPlay;
    }
    return playSamples(renderChord(chord), chord.sampleRate, chord.channels, tell);
}

ChordPlayer::Outcome ChordPlayer::playAll(const std::vector<ChordSound> &chords, double each,
                                          const Tell &tell)
{
    std::vector<int16_t> samples;
    int sampleRate = 44100, channels = 2;
    bool any = false;
    // Taken by value so that its length can be overridden. The last chord's rate and channel count
    // serve for the whole joined block, so the chords must agree on both.
    for (ChordSound chord : chords) {
        chord.seconds = each;
        sampleRate = chord.sampleRate;
        channels = chord.channels;
        any = any || hasSoundingString(chord);
        const std::vector<int16_t> one = renderChord(chord);
        samples.insert(samples.end(), one.begin(), one.end());
    }
    if (!any) {
        stop();
        return Outcome::NothingToPlay;
    }
    return playSamples(std::move(samples), sampleRate, channels, tell);
}

ChordPlayer::Outcome ChordPlayer::playSamples(std::vector<int16_t> samples, int sampleRate,
                                              int channels, const Tell &tell)
{
    // Must come before m_samples is replaced, since stop() clears it. Listeners get finished() for
    // the earlier play here, before the new one starts.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        noOutput(tell);
        return Outcome::NoOutput;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);

    m_tell = tell;
    m_samples = std::move(samples);
    m_written = 0;
    // One sink for as long as the device and the format stay the same: opened and closed for
    // each play, never deleted while the sound server may still call it back.
    if (!m_sink || m_sinkDevice != device || m_sink->format() != format) {
        delete m_sink;
        m_sink = new QAudioSink(device, format, this);
        m_sinkDevice = device;
        connect(m_sink, &QAudioSink::stateChanged, this, &ChordPlayer::stateChanged);
    }
    // Pushed rather than pulled: the first samples go to the device as soon as it is open,
    // not at the sink's first timer tick.
    m_playing = true;
    // Without an argument start() returns the device to write to. m_playing is already set because
    // stop() does nothing without it, and the failure branch relies on stop() to close the sink.
    m_device = m_sink->start();
    if (!m_device || m_sink->error() == QAudio::OpenError
        || m_sink->error() == QAudio::FatalError) {
        stop();
        noOutput(tell);
        return Outcome::NoOutput;
    }
    feed();
    m_feeder.start();
    return Outcome::Playing;
}

void ChordPlayer::stop()
{
    if (!m_playing)
        return;
    // Cleared first: stopping the sink can signal a state change, and stateChanged must then
    // return instead of calling stop() again.
    m_playing = false;
    m_feeder.stop();
    m_device = nullptr;
    m_sink->stop();
    m_samples.clear();
    emit finished();
}

bool ChordPlayer::isPlaying() const
{
    // m_playing is set only after the sink exists, so the pointer can be followed here. A sink
    // that has started but is idle counts as not playing.
    return m_playing && m_sink->state() == QAudio::ActiveState;
}

void ChordPlayer::noOutput(const Tell &tell)
{
    if (m_told)
        return;
    m_told = true;
    if (tell)
        tell(noOutputText());
}

void ChordPlayer::stateChanged()
{
    if (!m_playing)
        return;
    const QAudio::Error error = m_sink->error();
    // Idle alone does not mean the end, as the sink also idles when it runs dry between two feeds.
    // The samples take two bytes each: one second of stereo at 44100 is 88200 samples, 176400
    // bytes.
    if (m_sink->state() == QAudio::IdleState
        && m_written == static_cast<qint64>(m_samples.size() * 2)) {
        stop();
    } else if (m_sink->state() == QAudio::StoppedState && error != QAudio::NoError) {
        // Copied because stop() emits finished(), and a listener may start another play that
        // replaces m_tell.
        const Tell tell = m_tell;
        stop();
        if (error == QAudio::OpenError || error == QAudio::FatalError)
            noOutput(tell);
    }
}

void ChordPlayer::feed()
{
    if (!m_playing || !m_device)
        return;
    const qint64 total = static_cast<qint64>(m_samples.size() * 2);
    // Offers no more than is left: with 8000 bytes free and 3000 to go, count is 3000. A full
    // buffer gives 0 and waits for the next tick.
    const qint64 count = std::min<qint64>(m_sink->bytesFree(), total - m_written);
    if (count <= 0)
        return;
    const qint64 written =
        m_device->write(reinterpret_cast<const char *>(m_samples.data()) + m_written, count);
    if (written <= 0)
        return;
    // Tested before m_written grows, so it holds for the first successful write of a play and not
    // for later ones. The device may take less than it was offered, hence the count advances by
    // what write() returned.
    if (m_written == 0)
        emit firstSamplesTaken();
    m_written += written;
    if (m_written == total)
        m_feeder.stop();
}
