/*
 * Writes the sound of one fingering as a WAV file. runWavCommand checks the options, reads the
 * fingering, turns it into sounding strings, renders them and writes the bytes in one go. It
 * expects --wav to be set; withoutWav answers for the case where --strum is given without it.
 */
#include "wavcommand.h"

#include "chordsound.h"
#include "fingeringsound.h"
#include "modechecks.h"
#include "safewrite.h"
#include "toolmessages.h"
#include "wavfile.h"

#include <QCommandLineParser>

#include <ostream>

namespace {

const QString Wav = QStringLiteral("wav");
const QString StrumOption = QStringLiteral("strum");

} // namespace

void addWavOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {Wav, QStringLiteral("Write the chord's sound into FILE (WAV)."), QStringLiteral("FILE")});
    parser.addOption({StrumOption,
                      QStringLiteral("With --wav: down (the default), up or arpeggio."),
                      QStringLiteral("down|up|arpeggio")});
}

// Unlike the drawing, sheet and song modes, this one is selected by its main option alone. A stray
// --strum does not make it true, so the caller has to ask withoutWav to catch that.
bool isWavCommand(const QCommandLineParser &parser)
{
    return parser.isSet(Wav);
}

// Empty means there is nothing to refuse.
QString withoutWav(const QCommandLineParser &parser)
{
    return parser.isSet(StrumOption) && !parser.isSet(Wav)
        ? QStringLiteral("--strum goes with --wav")
        : QString();
}

int runWavCommand(const QCommandLineParser &parser, const ChordOptions &options,
                  const QStringList &fingerings, std::ostream &err)
{
    if (options.json)
        return badInput(err, QStringLiteral("--json does not go with --wav"));
    if (fingerings.size() != 1)
        return badInput(err,
                        QStringLiteral("--wav plays one fingering, not %1").arg(fingerings.size()));
    // Stands when --strum is absent; an unknown word is refused and does not fall back to it.
    Strum strum = Strum::Down;
    if (parser.isSet(StrumOption)) {
        const QString kind = parser.value(StrumOption);
        if (kind == u"down")
            strum = Strum::Down;
        else if (kind == u"up")
            strum = Strum::Up;
        else if (kind == u"arpeggio")
            strum = Strum::Arpeggio;
        else
            return badInput(
                err, QStringLiteral("--strum: \"%1\" is not down, up or arpeggio").arg(kind));
    }

    const std::string text = fingerings.constFirst().toStdString();
    std::string error;
    const auto fingering = readFingering(text, options, error);
    if (!fingering) {
        reportBadFingering(err, text, error);
        return 2;
    }
    ChordSound chord;
    chord.strings = soundStrings(*fingering, options.strings);
    chord.strum = strum;
    // A fingering can be readable and still leave every string silent; it is refused before
    // rendering, so no file is written for it. The text is quoted through quotedArgument, which
    // cuts long input short.
    if (!hasSoundingString(chord))
        return badInput(err,
                        QStringLiteral("%1: no string sounds, there is nothing to play")
                            .arg(QString::fromStdString(quotedArgument(text))));

    // The rate and channel count come from the same ChordSound that was rendered, since the WAV
    // header must describe those very samples.
    const std::string bytes = wavBytes(renderChord(chord), chord.sampleRate, chord.channels);
    const QString path = parser.value(Wav);
    QString reason;
    // The length is passed explicitly because WAV data contains zero bytes, and QByteArray would
    // otherwise stop at the first one.
    if (!writeFileSafely(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                         &reason)) {
        reportError(err,
                    QStringLiteral("could not write \"%1\": %2").arg(path, reason).toStdString());
        // Status 1 marks a failed write, as against 2 for input that could not be used.
        return 1;
    }
    return 0;
}
