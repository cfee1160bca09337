// The chord renderer measured from its samples: every string's pitch, muted strings, the strum's
// timing, the levels, the same bytes for the same input, and the WAV form.

#include "chordsound.h"
#include "chordtext.h"
#include "fingeringsound.h"
#include "pitchmeter.h"
#include "wavfile.h"

#include <QStringList>
#include <QTest>

#include <array>

namespace {

// "C#3" or "Bb2" as a MIDI note number, C4 = 60.
int midiOf(const QString &name)
{
    // The position of a letter in this string is its number of semitones above C, with blanks
    // where the sharps lie: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
    static const QString letters = QStringLiteral("C D EF G A B");
    int pitch = static_cast<int>(letters.indexOf(name.at(0)));
    int i = 1;
    // Each sharp adds a semitone and each flat takes one away; i stops at the octave number.
    for (; i < name.size() && (name.at(i) == u'#' || name.at(i) == u'b'); ++i)
        pitch += name.at(i) == u'#' ? 1 : -1;
    // The octave is raised by one because C4 is 60, which is 12 * 5. "C#3" gives 1 + 12 * 4 = 49
    // and "Bb2" gives 11 - 1 + 12 * 3 = 46.
    return pitch + 12 * (name.mid(i).toInt() + 1);
}

// Holds the six names as strings of its own, from which notes() fills the form the sound code
// takes.
struct Tuning
{
    std::array<std::string, 6> names;
    OpenStrings notes() const
    {
        OpenStrings out;
        for (std::size_t s = 0; s < 6; ++s)
            out[s] = names[s];
        return out;
    }
};

// The text must have six names parted by single blanks, lowest string first; with fewer,
// parts.at() would be asked for an index that does not exist.
Tuning tuningFrom(const QString &text)
{
    Tuning tuning;
    const QStringList parts = text.split(u' ');
    for (std::size_t s = 0; s < 6; ++s)
        tuning.names[s] = parts.at(static_cast<qsizetype>(s)).toStdString();
    return tuning;
}

ChordSound chordOf(const char *shape, const QString &tuning = QStringLiteral("E A D G B E"),
                   Strum strum = Strum::Down, int16_t topFret = 1)
{
    ChordSound chord;
    // The temporary Tuning lives until this whole statement ends, so its names are there
    // throughout the call, whether or not OpenStrings copies them. Settings not set here keep
    // their defaults, and the tests change them afterwards.
    chord.strings = soundStrings(fingeringFrom(shape, topFret), tuningFrom(tuning).notes());
    chord.strum = strum;
    return chord;
}

// The first frame at which two renderings differ in any channel; -1 when they do not.
long firstDifference(const std::vector<int16_t> &a, const std::vector<int16_t> &b, int channels)
{
    // Only the common length is compared sample by sample. Samples of all channels lie next to
    // each other, so the index is divided by their number: in stereo, sample 7 belongs to frame 3.
    // If one rendering merely goes on longer, the end of the shorter one is the difference.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i / static_cast<std::size_t>(channels));
    return a.size() == b.size() ? -1 : static_cast<long>(n / static_cast<std::size_t>(channels));
}

} // namespace

// The renderer is a plain function from a ChordSound to samples, so each test builds its chord,
// changes a setting or two and measures the result. The slots ending in _data supply the rows for
// the slots they are named after.
class tst_ChordSound : public QObject
{
    Q_OBJECT

private slots:
    void openStringOctaves_data();
    void openStringOctaves();
    void stringPitches_data();
    void stringPitches();
    void mutedStringsAddNothing();
    void strumTiming_data();
    void strumTiming();
    void levels_data();
    void levels();
    void sameInputSameBytes();
    void silenceAndBadSettings();
    void wavForm();
};

void tst_ChordSound::openStringOctaves_data()
{
    QTest::addColumn<QString>("note");
    // Places count from 0 at the lowest string, while the row names count strings from 1.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("expected");

    QTest::newRow("standard string 1") << "E" << 0 << "E2";
    QTest::newRow("standard string 6") << "E" << 5 << "E4";
    QTest::newRow("standard string 5") << "B" << 4 << "B3";
    QTest::newRow("drop D, down a tone") << "D" << 0 << "D2";
    QTest::newRow("drop G string 2, down a tone") << "G" << 1 << "G2";
    QTest::newRow("open E string 4, up a semitone") << "G#/A-" << 3 << "G#3";
    // A note name has no octave, so the pitch nearest to the standard string is expected. From E2,
    // A2 is 5 semitones up and A1 is 7 down, so A2 is taken.
    QTest::newRow("up five semitones") << "A" << 0 << "A2";
    // A#1 and A#2 both lie 6 semitones from E2. This row fixes the choice, so the shift from
    // standard runs from 6 down to 5 up.
    QTest::newRow("a tritone either way takes the lower") << "A#/B-" << 0 << "A#1";
    QTest::newRow("down five semitones") << "B" << 5 << "B3";
    QTest::newRow("up to the next octave") << "C" << 3 << "C4";
}

void tst_ChordSound::openStringOctaves()
{
    QFETCH(QString, note);
    QFETCH(int, place);
    QFETCH(QString, expected);
    const std::optional<int> pitch =
        openStringPitch(GetNoteIndex(note.toStdString()), static_cast<std::size_t>(place));
    // The value is read on the next line, so an empty result has to end the test here.
    QVERIFY(pitch);
    QCOMPARE(*pitch, midiOf(expected));
    // The indexes 0 and 13, just outside the twelve notes, must give no pitch rather than some
    // wrong one.
    QVERIFY(!openStringPitch(0, 0));
    QVERIFY(!openStringPitch(13, 0));
}

void tst_ChordSound::stringPitches_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<QString>("notes"); // what each string sounds, "x" muted
    QTest::addColumn<int>("strum");

    const QString standard = QStringLiteral("E A D G B E");
    const int down = static_cast<int>(Strum::Down);
    QTest::newRow("C x32010") << "x32010" << 1 << standard << "x C3 E3 G3 C4 E4" << down;
    QTest::newRow("G 320003") << "320003" << 1 << standard << "G2 B2 D3 G3 B3 G4" << down;
    QTest::newRow("E 022100") << "022100" << 1 << standard << "E2 B2 E3 G#3 B3 E4" << down;
    QTest::newRow("D xx0232") << "xx0232" << 1 << standard << "x x D3 A3 D4 F#4" << down;
    QTest::newRow("F 133211") << "133211" << 1 << standard << "F2 C3 F3 A3 C4 F4" << down;
    QTest::newRow("Am x02210 up") << "x02210" << 1 << standard << "x A2 E3 A3 C4 E4"
                                  << static_cast<int>(Strum::Up);
    // Rows count from the top fret, so row 1 is fret 12 and row 3 is fret 14: the A string sounds
    // A3 and the D string E4.
    QTest::newRow("Am at 12 x13321 arpeggio")
        << "x13321" << 12 << standard << "x A3 E4 A4 C5 E5" << static_cast<int>(Strum::Arpeggio);
    QTest::newRow("Eb at 6 x13331") << "x13331" << 6 << standard << "x D#3 A#3 D#4 G4 A#4" << down;
    // Row 5 of a box that starts at fret 20 is fret 20 + 5 - 1 = 24, two octaves above the open
    // E4.
    QTest::newRow("highest fret, 24") << "xxxxx5" << 20 << standard << "x x x x x E6" << down;
    QTest::newRow("drop D 000232") << "000232" << 1 << "D A D G B E"
                                   << "D2 A2 D3 A3 D4 F#4" << down;
    QTest::newRow("drop G open") << "000000" << 1 << "D G D G B D"
                                 << "D2 G2 D3 G3 B3 D4" << down;
    // The top fret moves the fretted strings in a changed tuning too: each sounds 5 semitones
    // above its open note, the lowest E2 becoming A2.
    QTest::newRow("open E barre at 5") << "111111" << 5 << "E B E G#/A- B E"
                                       << "A2 E3 A3 C#4 E4 A4" << down;
}

// Each sounding string's fundamental is within 2 cents of its note. The string is heard alone
// as the chord less the chord with that string muted: other strings' partials that lie a few
// cents from it (F2's third partial beside C4) would pull a peak found in the whole chord.
void tst_ChordSound::stringPitches()
{
    QFETCH(QString, shape);
    QFETCH(int, topFret);
    QFETCH(QString, tuning);
    QFETCH(QString, notes);
    QFETCH(int, strum);

    ChordSound chord = chordOf(qPrintable(shape), tuning, static_cast<Strum>(strum),
                               static_cast<int16_t>(topFret));
    // With one channel a sample index is also a frame index, so times turn into positions by the
    // sample rate alone.
    chord.channels = 1;
    const std::vector<int16_t> samples = renderChord(chord);
    // A second from just after the last string's start (an arpeggio's is 0.75 s in), while even
    // the highest fret still rings well above the 16-bit floor.
    const double last = (chord.strum == Strum::Arpeggio ? 0.75 : 0.1) + 0.05;
    const auto from = static_cast<std::size_t>(last * chord.sampleRate);
    const auto length = static_cast<std::size_t>(1.0 * chord.sampleRate);

    const QStringList expected = notes.split(u' ');
    QCOMPARE(expected.size(), 6);
    for (int s = 0; s < 6; ++s) {
        if (expected.at(s) == u"x") {
            // A string marked "x" must be muted in the chord itself; there is no pitch to measure,
            // so the loop goes on.
            QCOMPARE(chord.strings[static_cast<std::size_t>(s)].fret, SoundString::Muted);
            continue;
        }
        ChordSound without = chord;
        without.strings[static_cast<std::size_t>(s)].fret = SoundString::Muted;
        const std::vector<int16_t> others = renderChord(without);
        std::vector<double> alone(samples.size());
        // The subtraction is done in int, so two 16-bit samples of opposite sign cannot overflow.
        // Dividing by 32768 brings full scale to 1.0.
        for (std::size_t n = 0; n < samples.size(); ++n)
            alone[n] = (samples[n] - others[n]) / 32768.0;

        const double target = noteFrequency(midiOf(expected.at(s)));
        const SpectralPeak peak = peakNear(alone, chord.sampleRate, target, from, length);
        const double cents = centsBetween(peak.frequency, target);
        // The deviation can go either way, hence the absolute value. Two cents are a factor of
        // about 1.0012, which is some 0.1 Hz at E2 (82.4 Hz) and 1.5 Hz at E6 (1318.5 Hz).
        if (std::abs(cents) > 2.0)
            QFAIL(qPrintable(QStringLiteral("string %1 (%2): %3 Hz is %4 cents from %5 Hz")
                                 .arg(s + 1)
                                 .arg(expected.at(s))
                                 .arg(peak.frequency, 0, 'f', 3)
                                 .arg(cents, 0, 'f', 2)
                                 .arg(target, 0, 'f', 3)));
    }
}

// A muted string leaves every sample as it was, whatever its tuning, and its note is not heard.
void tst_ChordSound::mutedStringsAddNothing()
{
    const std::vector<int16_t> standard = renderChord(chordOf("x32010"));
    // The two tunings differ in the lowest string only, which this shape mutes, so the samples
    // must be equal to the last bit.
    QCOMPARE(renderChord(chordOf("x32010", QStringLiteral("D A D G B E"))), standard);

    ChordSound mono = chordOf("x32010");
    mono.channels = 1;
    const std::vector<double> x = channelOf(renderChord(mono), 1);
    // The five sounding strings have all started by 0.08 s, so the two seconds measured from 0.2 s
    // on hold the whole chord and end before the 3 s are over.
    const auto from = static_cast<std::size_t>(0.2 * mono.sampleRate);
    const auto length = static_cast<std::size_t>(2.0 * mono.sampleRate);
    // Note 40 is E2, the open note of the muted string, and 48 is C3, the lowest note that does
    // sound. Comparing the two levels makes the limit independent of how loud the chord is.
    const double lowE = peakNear(x, mono.sampleRate, noteFrequency(40), from, length, 20).level;
    const double c3 = peakNear(x, mono.sampleRate, noteFrequency(48), from, length).level;
    QVERIFY2(lowE < c3 / 300.0, qPrintable(QStringLiteral("E2 %1, C3 %2").arg(lowE).arg(c3)));
}

void tst_ChordSound::strumTiming_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("withOneMuted"); // the same shape with one sounding string muted
    QTest::addColumn<int>("strum");
    QTest::addColumn<double>("gap"); // seconds; below 0 the strum's usual gap
    // The start is the number of sounding strings played before this one, times the gap. In x32010
    // strummed down, the highest string has four before it: 4 * 0.020 = 0.080 s.
    QTest::addColumn<double>("expected"); // seconds until that string starts

    const int down = static_cast<int>(Strum::Down);
    const int up = static_cast<int>(Strum::Up);
    const int arpeggio = static_cast<int>(Strum::Arpeggio);
    QTest::newRow("down, highest string fifth") << "x32010"
                                                << "x3201x" << down << -1.0 << 0.080;
    QTest::newRow("down, second string second") << "x32010"
                                                << "x3x010" << down << -1.0 << 0.020;
    QTest::newRow("down, lowest string first") << "320003"
                                               << "x20003" << down << -1.0 << 0.0;
    // With a gap given, all six strings sounding and the highest one muted, five gaps pass: 5 *
    // 0.015 = 0.075 s.
    QTest::newRow("down, 15 ms apart") << "320003"
                                       << "32000x" << down << 0.015 << 0.075;
    QTest::newRow("down, 30 ms apart") << "320003"
                                       << "3200x3" << down << 0.030 << 0.120;
    // An up strum starts at the highest string, so the A string is now the last of five and starts
    // after four gaps.
    QTest::newRow("up, lowest string last") << "x32010"
                                            << "xx2010" << up << -1.0 << 0.080;
    QTest::newRow("up, highest string first") << "x32010"
                                              << "x3201x" << up << -1.0 << 0.0;
    // The G string is the third to sound, since the low E is muted, so it starts after two gaps of
    // 0.15 s.
    QTest::newRow("arpeggio, fourth string") << "x32010"
                                             << "x32x10" << arpeggio << -1.0 << 0.300;
    // Two strings are muted here. If they took a turn, the highest string would start at 0.100 s
    // instead of 0.060 s.
    QTest::newRow("muted strings take no turn") << "xx0232"
                                                << "xx023x" << down << -1.0 << 0.060;
}

// Muting one string changes the samples from that string's start on, and not a frame earlier.
void tst_ChordSound::strumTiming()
{
    QFETCH(QString, shape);
    QFETCH(QString, withOneMuted);
    QFETCH(int, strum);
    QFETCH(double, gap);
    QFETCH(double, expected);

    ChordSound all =
        chordOf(qPrintable(shape), QStringLiteral("E A D G B E"), static_cast<Strum>(strum));
    all.gapSeconds = gap;
    ChordSound fewer =
        chordOf(qPrintable(withOneMuted), QStringLiteral("E A D G B E"), static_cast<Strum>(strum));
    // Both chords need the same gap, or the first difference would come from the timing of the
    // other strings.
    fewer.gapSeconds = gap;
    // The times must agree to the frame: 0.080 s at 44100 frames a second is frame 3528. So a
    // string has to change the sound in the very first frame of its start.
    QCOMPARE(firstDifference(renderChord(all), renderChord(fewer), all.channels),
             std::lround(expected * all.sampleRate));
}

void tst_ChordSound::levels_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("strum");
    QTest::addColumn<int>("channels");

    // Full chords try the upper limit of the peak, and the single strings further down the lower
    // one.
    QTest::newRow("G down stereo") << "320003" << static_cast<int>(Strum::Down) << 2;
    QTest::newRow("E down mono") << "022100" << static_cast<int>(Strum::Down) << 1;
    QTest::newRow("six open strings up") << "000000" << static_cast<int>(Strum::Up) << 2;
    QTest::newRow("F barre arpeggio") << "133211" << static_cast<int>(Strum::Arpeggio) << 2;
    QTest::newRow("one high string") << "xxxxx5" << static_cast<int>(Strum::Down) << 1;
    QTest::newRow("one low string") << "0xxxxx" << static_cast<int>(Strum::Down) << 2;
}

// Loud enough to hear, never at full scale, and centred on zero in every channel.
void tst_ChordSound::levels()
{
    QFETCH(QString, shape);
    QFETCH(int, strum);
    QFETCH(int, channels);

    ChordSound chord =
        chordOf(qPrintable(shape), QStringLiteral("E A D G B E"), static_cast<Strum>(strum));
    chord.channels = channels;
    const std::vector<int16_t> samples = renderChord(chord);
    // The default length is 3 s at 44100 frames a second. Checking it first also makes sure that
    // no channel is empty, which the mean and x.back() below rely on.
    QCOMPARE(samples.size(), static_cast<std::size_t>(3 * 44100 * channels));
    for (int c = 0; c < channels; ++c) {
        // Each channel is measured by itself, so a silent or shifted side cannot hide behind the
        // other one.
        const std::vector<double> x = channelOf(samples, channels, c);
        double peak = 0.0, sum = 0.0;
        for (double v : x) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        const double mean = sum / static_cast<double>(x.size());
        QVERIFY2(peak < 0.9 && peak > 0.05, qPrintable(QStringLiteral("peak %1").arg(peak)));
        // A mean away from zero would be a constant offset, which takes up level without being
        // heard as a tone.
        QVERIFY2(std::abs(mean) < 0.001, qPrintable(QStringLiteral("mean %1").arg(mean)));
        // The fade leaves silence at the very end, not a click.
        QVERIFY(std::abs(x.back()) < 1e-3);
    }
}

void tst_ChordSound::sameInputSameBytes()
{
    ChordSound chord = chordOf("x32010");
    const std::string first = wavBytes(renderChord(chord), chord.sampleRate, chord.channels);
    // The second rendering follows the first in the same process, so this also fails if one call
    // leaves something behind that alters the next.
    QCOMPARE(wavBytes(renderChord(chord), chord.sampleRate, chord.channels), first);
    // The seed must have an effect. This relies on the default seed being a different number from
    // 2.
    chord.seed = 2;
    QVERIFY(wavBytes(renderChord(chord), chord.sampleRate, chord.channels) != first);
}

void tst_ChordSound::silenceAndBadSettings()
{
    ChordSound silent = chordOf("xxxxxx");
    QVERIFY(!hasSoundingString(silent));
    const std::vector<int16_t> samples = renderChord(silent);
    // A chord with no sounding string is still rendered at full length, as zeros, and not as an
    // empty result; empty is what bad settings give.
    QCOMPARE(samples.size(), static_cast<std::size_t>(3 * 44100 * 2));
    QVERIFY(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; }));

    // A tuning box that holds no note name leaves its string silent.
    const OpenStrings odd {"E", "A", "D", "G", "B", "?"};
    const std::vector<SoundString> strings = soundStrings(fingeringFrom("000000"), odd);
    // Only the string with the unknown note is muted. The first one, open in the same shape, keeps
    // its fret 0.
    QCOMPARE(strings.back().fret, SoundString::Muted);
    QCOMPARE(strings.front().fret, 0);

    ChordSound bad = chordOf("x32010");
    bad.sampleRate = 0;
    QVERIFY(renderChord(bad).empty());
    // The chord is built anew for each case, so one bad setting at a time is tested and none is
    // left over from the case before.
    bad = chordOf("x32010");
    bad.channels = 3;
    QVERIFY(renderChord(bad).empty());
    bad = chordOf("x32010");
    bad.seconds = -1.0;
    QVERIFY(renderChord(bad).empty());
    // These settings are valid despite the variable's name: 0.5 s * 48000 frames * 1 channel gives
    // 24000 samples, so length, rate and channels all count.
    bad = chordOf("x32010");
    bad.seconds = 0.5;
    bad.sampleRate = 48000;
    bad.channels = 1;
    QCOMPARE(renderChord(bad).size(), static_cast<std::size_t>(24000));
}

void tst_ChordSound::wavForm()
{
    const std::string bytes = wavBytes({1, -2, 0x1234, -32768}, 22050, 2);
    // The lengths are given because the literals contain zero bytes, at which a plain C string
    // would end. Four samples of 2 bytes make 8 bytes of data, so the RIFF size is 36 + 8 = 44, or
    // 0x2c. Numbers stand low byte first: 22050 is 0x5622, written 22 56, and 22050 * 4 = 88200
    // bytes a second is 0x15888, written 88 58 01 00.
    const std::string expected = std::string("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0", 24)
        + std::string("\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\x08\0\0\0", 20)
        + std::string("\x01\0\xfe\xff\x34\x12\0\x80", 8);
    QCOMPARE(bytes, expected);
    // A rate or channel count of 0 gives no bytes at all, while no samples with valid settings
    // give a complete header of 44 bytes.
    QVERIFY(wavBytes({}, 0, 1).empty());
    QVERIFY(wavBytes({}, 44100, 0).empty());
    QCOMPARE(wavBytes({}, 44100, 1).size(), std::size_t(44));
}

// Rendering and measuring need no application object, so the main function made here creates none.
QTEST_APPLESS_MAIN(tst_ChordSound)
#include "tst_chordsound.moc"
