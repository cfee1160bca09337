#include "chordplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <cstring>

// The rendered samples as a device the sink reads from, which notes the first read.
class SampleStream : public QIODevice
{
    Q_OBJECT

public:
    SampleStream(std::vector<int16_t> samples, QObject *parent)
        : QIODevice(parent)
        , m_samples(std::move(samples))
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return static_cast<qint64>(size() - m_position) + QIODevice::bytesAvailable();
    }
    qint64 size() const override { return static_cast<qint64>(m_samples.size() * 2); }

signals:
    void firstRead();

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_read) {
            m_read = true;
            emit firstRead();
        }
        const qint64 left = size() - static_cast<qint64>(m_position);
        const qint64 count = std::min(maxSize, left);
        if (count <= 0)
            return 0;
        std::memcpy(data, reinterpret_cast<const char *>(m_samples.data()) + m_position,
                    static_cast<std::size_t>(count));
        m_position += static_cast<std::size_t>(count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::vector<int16_t> m_samples;
    std::size_t m_position = 0;
    bool m_read = false;
};

ChordPlayer::ChordPlayer(QObject *parent)
    : QObject(parent)
{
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
    m_stream = new SampleStream(std::move(samples), this);
    m_stream->open(QIODevice::ReadOnly);
    connect(m_stream, &SampleStream::firstRead, this, &ChordPlayer::firstSamplesTaken);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, &ChordPlayer::stateChanged);
    m_sink->start(m_stream);
    if (m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError) {
        stop();
        noOutput(tell);
        return Outcome::NoOutput;
    }
    return Outcome::Playing;
}

void ChordPlayer::stop()
{
    if (!m_sink)
        return;
    // Deleted later: stop() may run inside the sink's own signal.
    QAudioSink *sink = std::exchange(m_sink, nullptr);
    SampleStream *stream = std::exchange(m_stream, nullptr);
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
    stream->deleteLater();
    emit finished();
}

bool ChordPlayer::isPlaying() const
{
    return m_sink && m_sink->state() == QAudio::ActiveState;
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
    if (!m_sink)
        return;
    const QAudio::Error error = m_sink->error();
    if (m_sink->state() == QAudio::IdleState && m_stream->bytesAvailable() == 0) {
        stop();
    } else if (m_sink->state() == QAudio::StoppedState && error != QAudio::NoError) {
        const Tell tell = m_tell;
        stop();
        if (error == QAudio::OpenError || error == QAudio::FatalError)
            noOutput(tell);
    }
}

#include "chordplayer.moc"
