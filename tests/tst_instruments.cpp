/*
 * Takes instruments through the chain from fret text to chord names: the text is parsed, placed in
 * a box, joined with the instrument's tuning and read as chords. The finder is run the other way,
 * from a chord symbol to shapes, and the two directions are checked against each other. Helpers in
 * the unnamed namespace join these steps, so that a table row needs little more than an instrument
 * id and short texts. Other tests cover the instrument table, tunings given as text, the pitches
 * handed to the sound and the messages for wrong counts.
 */
#include "chordsymbol.h"
#include "fingeringtext.h"
#include "fingers.h"
#include "fingeringsound.h"
#include "instrument.h"
#include "readings.h"
#include "voicings.h"

#include <QTest>

#include <algorithm>
#include <cstring>

// Chord-book shapes of the instruments other than the six-string guitar, from string 1 (the
// leftmost string of a diagram: the ukulele's G string, the banjo's short fifth string), as their
// chord books print them (written from our own knowledge of those books), named as the books name
// them and found by the finder among its first three.
class tst_Instruments : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void bookShapes_data();
    void bookShapes();
    void bassIsTheLowestPitch_data();
    void bassIsTheLowestPitch();
    void shortFifthString();
    void soundsAtItsPitches();
    void tunings_data();
    void tunings();
    void wrongCounts();
    void voicingsSoundTheChord_data();
    void voicingsSoundTheChord();
};

namespace {

// Ends the whole run on an unknown id, so that a typo in a table row cannot pass for a result. The
// reference leads to the very object that findInstrument found.
const Instrument &instrument(const char *id)
{
    const Instrument *found = findInstrument(id);
    if (!found)
        qFatal("no instrument %s", id);
    return *found;
}

Fingering placed(const Instrument &on, const QString &frets)
{
    // The fret text has to fit the instrument's number of strings; no error text is asked for, as
    // the message below shows the frets.
    const auto absolute = parseFrets(frets.toStdString(), on.strings(), nullptr);
    if (!absolute)
        qFatal("unreadable frets %s", qPrintable(frets));
    // The box needs a top fret, and naturalTopFret derives it from the same frets; a shape that
    // fits no box ends the run like an unreadable one.
    const auto fingering = placeFrets(*absolute, naturalTopFret(*absolute));
    if (!fingering)
        qFatal("frets %s do not fit a box", qPrintable(frets));
    return *fingering;
}

QStringList readingsOf(const Instrument &on, const QString &frets)
{
    // The order of readChord is kept, because the tests take the front entry as the preferred
    // name.
    QStringList names;
    for (const Reading &r : readChord(soundingOf(placed(on, frets), defaultTuning(on))))
        names << QString::fromStdString(symbol(r, Spelling::Charts));
    return names;
}

QStringList firstVoicings(const Instrument &on, const QString &chord, std::size_t count)
{
    // The finder's order is kept too, so count works as a rank: bookShapes asks for 3 and wants
    // the book's shape among them. An unreadable chord gives an empty list, on which that check
    // fails.
    QStringList shown;
    const auto asked = parseChordSymbol(chord.toStdString());
    if (!asked)
        return shown;
    const auto voicings = findVoicings(*asked, defaultTuning(on));
    for (std::size_t i = 0; i < voicings.size() && i < count; ++i)
        shown << QString::fromStdString(formatFrets(voicings[i].frets));
    return shown;
}

} // namespace

void tst_Instruments::table()
{
    // Every row: 4 to 8 strings, each tuning as many pitches, a unique id; the guitar first and
    // in the four presets of the Tuning menu.
    QStringList ids;
    for (const Instrument &i : instruments()) {
        QVERIFY(i.strings() >= MinStrings && i.strings() <= MaxStrings);
        // Without this an instrument with no tuning would pass, since the loop below would have
        // nothing to compare.
        QVERIFY(!i.tunings.empty());
        for (const InstrumentTuning &t : i.tunings)
            QCOMPARE(t.pitches.size(), std::size_t(i.strings()));
        // The length goes along with the data, so the conversion does not rely on a terminating
        // zero.
        QVERIFY(!ids.contains(QString::fromUtf8(i.id.data(), int(i.id.size()))));
        ids << QString::fromUtf8(i.id.data(), int(i.id.size()));
        QVERIFY(i.scaleLength > 300 && i.scaleLength < 900);
    }
    // Addresses are compared, not values: guitar() has to be the first row of the table itself,
    // not an equal copy.
    QCOMPARE(&instruments().front(), &guitar());
    QCOMPARE(guitar().tunings.size(), std::size_t(4));
    for (std::size_t p = 0; p < 4; ++p) {
        // Column 0 of a preset is its caption and the six notes follow, hence s + 1 below. The
        // presets hold note names without octaves, so the pitches are reduced to pitch classes
        // first.
        QCOMPARE(guitar().tunings[p].caption, Tunings[p][0]);
        for (std::size_t s = 0; s < 6; ++s)
            QCOMPARE(noteText(pitchClassOf(guitar().tunings[p].pitches[s])), Tunings[p][s + 1]);
    }
    // Ids are matched by exact case; the table's own is "ukulele".
    QVERIFY(!findInstrument("Ukulele"));
    // The 12th fret halves the string.
    QCOMPARE(fretDistance(648, 12), 324.0);
}

void tst_Instruments::bookShapes_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("frets");
    QTest::addColumn<QString>("name");
    // The tag holds id, name and frets, as the same frets come back on other instruments under
    // other names.
    const auto row = [](const char *id, const char *frets, const char *name) {
        QTest::addRow("%s %s %s", id, name, frets) << id << frets << name;
    };
    row("ukulele", "0003", "C");
    row("ukulele", "0232", "G");
    row("ukulele", "2000", "Am");
    row("ukulele", "2010", "F");
    row("ukulele", "2220", "D");
    row("ukulele", "2100", "A");
    row("ukulele", "0432", "Em");
    row("ukulele", "0212", "G7");
    row("ukulele-low-g", "0003", "C");
    row("ukulele-low-g", "2010", "F");
    // The ukulele's shapes sound a fourth lower here: 0003 is C there and G here, 2010 is F there
    // and C here.
    row("baritone-ukulele", "0003", "G");
    row("baritone-ukulele", "2010", "C");
    // On the strings G, D, A and E the frets 0, 0, 2 and 3 give G, D, B and G.
    row("mandolin", "0023", "G");
    row("mandolin", "0230", "C");
    row("mandolin", "2002", "D");
    row("banjo", "00000", "G");
    row("banjo", "02012", "C");
    row("banjo", "02002", "Em");
    row("tenor-banjo", "0023", "C");
    // The first x mutes the added low string; what follows is the six-string shape x02210.
    row("7-string-guitar", "xx02210", "Am");
    row("7-string-guitar", "x320003", "G");
    row("8-string-guitar", "xx022100", "E");
    // The guitar's C shape names G here and its D shape names A, both a fourth lower.
    row("baritone-guitar", "x32010", "G");
    row("baritone-guitar", "xx0232", "A");
    // E, B and E: without a third the chord is the bare fifth E5.
    row("bass", "022x", "E5");
    row("5-string-bass", "x022x", "E5");
}

void tst_Instruments::bookShapes()
{
    QFETCH(QString, instrument);
    QFETCH(QString, frets);
    QFETCH(QString, name);
    // The :: is needed because QFETCH has declared a local QString called instrument, which hides
    // the helper function.
    const Instrument &on = ::instrument(instrument.toLatin1().constData());
    const QStringList names = readingsOf(on, frets);
    // The two directions are held to different standards: the book's name has to be the first
    // reading, while the shape may be any of the finder's first three.
    QVERIFY2(!names.isEmpty() && names.front() == name, qPrintable(names.join(", ")));
    const QStringList found = firstVoicings(on, name, 3);
    QVERIFY2(found.contains(frets), qPrintable(found.join(", ")));
}

void tst_Instruments::bassIsTheLowestPitch_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("frets");
    QTest::addColumn<QString>("slash"); // the slash form kept after the plain chord, or the name
    // The re-entrant G4 string is not the bass: C4 is, and the books name the chord alone.
    QTest::newRow("ukulele A over C#") << "ukulele"
                                       << "2100"
                                       << "A/C#";
    QTest::newRow("ukulele C6 has C lowest") << "ukulele"
                                             << "0000"
                                             << "C6";
    // With the string an octave down, the notes are G3, C4, E4 and C5, and the G is now the
    // lowest.
    QTest::newRow("low G ukulele C over G") << "ukulele-low-g"
                                            << "0003"
                                            << "C/G";
    // The notes are E3, G3, C4 and E4, so the chord C stands on its third.
    QTest::newRow("baritone ukulele C over E") << "baritone-ukulele"
                                               << "2010"
                                               << "C/E";
    QTest::newRow("bass names its bass") << "bass"
                                         << "x320"
                                         << "C";
}

void tst_Instruments::bassIsTheLowestPitch()
{
    QFETCH(QString, instrument);
    QFETCH(QString, frets);
    QFETCH(QString, slash);
    const QStringList names = readingsOf(::instrument(instrument.toLatin1().constData()), frets);
    QVERIFY2(names.contains(slash), qPrintable(names.join(", ")));
    // Where namesBass is false the plain chord comes first and the slash form later: for "A/C#"
    // the front has to be "A". A name without a slash, such as C6, has to be the front itself.
    if (!::instrument(instrument.toLatin1().constData()).namesBass && slash.contains('/'))
        QCOMPARE(names.front(), slash.section('/', 0, 0));
    else
        QCOMPARE(names.front(), slash);
}

void tst_Instruments::shortFifthString()
{
    // Index 0 is the short string. Pitches are numbered with C4 as 60, so its open G4 is 67.
    const StringTuning banjo = defaultTuning(instrument("banjo"));
    QCOMPARE(soundingPitch(banjo, 0, 0), std::optional<int>(67)); // g4 open
    QCOMPARE(soundingPitch(banjo, 0, 3), std::optional<int>()); // no fret 3 on it
    // Frets are counted from the nut but the string starts at fret 5, so the pitch is 67 + (7 - 5)
    // = 69.
    QCOMPARE(soundingPitch(banjo, 0, 7), std::optional<int>(69)); // fret 7 sounds A4
    // A full-length string counts from the nut: the open D3 is 50, and three frets up is 53.
    QCOMPARE(soundingPitch(banjo, 1, 3), std::optional<int>(53));
    // Pressed at fret 7 it is an A in a D chord: D F# A over D.
    QCOMPARE(readingsOf(instrument("banjo"), "7 x 7 7 7").front(), QStringLiteral("D"));
    // The finder never presses it below its start.
    const auto d = parseChordSymbol("D");
    // Values up to 0 mean the string is not pressed; fret 5 is excluded because there the string
    // is simply open.
    for (const Voicing &v : findVoicings(*d, banjo))
        QVERIFY2(v.frets[0] <= 0 || v.frets[0] > 5, formatFrets(v.frets).c_str());
}

void tst_Instruments::soundsAtItsPitches()
{
    // The synthesiser plays each string at its exact pitch: the ukulele's G string above its C
    // string, the banjo's short string pressed at fret 7 two semitones above its open G4.
    const auto pitches = [](const char *id, const char *frets) {
        QList<double> sounded;
        const Instrument &on = instrument(id);
        // A muted string is kept as -1, so each pitch stays at its string's place in the list.
        for (const SoundString &s : soundStrings(placed(on, frets), defaultTuning(on)))
            sounded << (s.fret == SoundString::Muted ? -1 : s.openPitch + s.fret);
        return sounded;
    };
    // The open strings are 67, 60, 64 and 69; only the last is pressed, giving 69 + 3 = 72.
    QCOMPARE(pitches("ukulele", "0003"), (QList<double> {67, 60, 64, 72}));
    // For the short string openPitch and fret have to add up to 69, not to 67 + 7 = 74. The long
    // ones simply add 7: 55, 59 and 62 become 62, 66 and 69.
    QCOMPARE(pitches("banjo", "7x777"), (QList<double> {69, -1, 62, 66, 69}));
    QCOMPARE(pitches("guitar", "x32010"), (QList<double> {-1, 48, 52, 55, 60, 64}));
}

void tst_Instruments::tunings_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pitches");
    QTest::newRow("ukulele by octave") << "ukulele"
                                       << "G4 C4 E4 A4"
                                       << "G4 C4 E4 A4";
    // A written octave wins over the instrument's usual one, G4 on this string; commas separate as
    // well as spaces.
    QTest::newRow("low G given by octave") << "ukulele"
                                           << "G3,C4,E4,A4"
                                           << "G3 C4 E4 A4";
    QTest::newRow("ukulele without octaves") << "ukulele"
                                             << "GCEA"
                                             << "G4 C4 E4 A4";
    // Without octaves the expected pitch is the one nearest the string's usual pitch: the A on the
    // G4 string is A4, two semitones up, not A3, ten down.
    QTest::newRow("ukulele D tuning") << "ukulele"
                                      << "A D F# B"
                                      << "A4 D4 F#4 B4";
    // The small g still means G4. The first C belongs to the D3 string and becomes C3, the second
    // to the B3 string and becomes C4.
    QTest::newRow("banjo double C") << "banjo"
                                    << "gCGCD"
                                    << "G4 C3 G3 C4 D4";
    QTest::newRow("8-string") << "8-string-guitar"
                              << "F#1 B1 E2 A2 D3 G3 B3 E4"
                              << "F#1 B1 E2 A2 D3 G3 B3 E4";
    // The same letter lands in two octaves: D1 on the E1 string, D2 on the D2 string.
    QTest::newRow("drop D bass") << "bass"
                                 << "D A D G"
                                 << "D1 A1 D2 G2";
    QTest::newRow("guitar in flats") << "guitar"
                                     << "Eb Ab Db Gb Bb Eb"
                                     << "Eb2 Ab2 Db3 Gb3 Bb3 Eb4";
}

void tst_Instruments::tunings()
{
    QFETCH(QString, instrument);
    QFETCH(QString, text);
    QFETCH(QString, pitches);
    const Instrument &on = ::instrument(instrument.toLatin1().constData());
    std::string error;
    const auto tuning = parseStringTuning(text.toStdString(), on, &error);
    QVERIFY2(tuning, error.c_str());
    QStringList names;
    // The spelling follows the expected text: a small b can only be a flat sign there, as the note
    // B is written as a capital.
    for (Pitch p : tuning->open)
        names << QString::fromStdString(
            pitchName(p, pitches.contains('b') ? Spelling::Flats : Spelling::Sharps));
    QCOMPARE(names.join(' '), pitches);
}

void tst_Instruments::wrongCounts()
{
    // Messages name both counts.
    std::string error;
    QVERIFY(!parseFrets("x32010", 4, &error));
    QVERIFY2(error.find("gives 6 strings, not four") != std::string::npos, error.c_str());
    QVERIFY(!parseStringTuning("E A D G B E", instrument("mandolin"), &error));
    QVERIFY2(error.find("gives 6 strings, not four") != std::string::npos, error.c_str());
    // H is not accepted as a note letter, and the message quotes the whole word, octave included.
    QVERIFY(!parseStringTuning("H4 C4 E4 A4", instrument("ukulele"), &error));
    QVERIFY2(error.find("\"H4\"") != std::string::npos, error.c_str());
    // An octave far past the pitches there are is refused, not wrapped round to one.
    for (const char *far : {"G300000001 C4 E4 A4", "G-2147483648 C4 E4 A4", "G10 C4 E4 A4"}) {
        QVERIFY2(!parseStringTuning(far, instrument("ukulele"), &error), far);
        // The range ends at the first space, so for "G10 C4 E4 A4" the message has to contain
        // "G10".
        QVERIFY2(error.find(std::string(far, std::strchr(far, ' '))) != std::string::npos,
                 error.c_str());
    }
    QVERIFY(!parseFingers("1200", 5, &error));
    QVERIFY2(error.find("gives 4 fingers, not five") != std::string::npos, error.c_str());
}

void tst_Instruments::voicingsSoundTheChord_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("chord");
    // Six instruments and five chords make 30 rows.
    for (const char *id :
         {"ukulele", "mandolin", "banjo", "bass", "7-string-guitar", "8-string-guitar"}) {
        for (const char *chord : {"C", "Gm7", "D7", "Bbmaj7", "F#m"})
            QTest::addRow("%s %s", id, chord) << id << chord;
    }
}

void tst_Instruments::voicingsSoundTheChord()
{
    // Every voicing sounds the chord: the readings name it so first, listed once each, and a
    // short string is pressed only above its start.
    QFETCH(QString, instrument);
    QFETCH(QString, chord);
    const Instrument &on = ::instrument(instrument.toLatin1().constData());
    // The result is used without a check, so a chord added to the table has to be one that
    // parseChordSymbol accepts.
    const auto asked = parseChordSymbol(chord.toStdString());
    const auto voicings = findVoicings(*asked, defaultTuning(on));
    // With no voicings the loop below would check nothing and the test would pass.
    QVERIFY(!voicings.empty());
    std::vector<AbsoluteFrets> seen;
    for (const Voicing &v : voicings) {
        QCOMPARE(v.frets.size(), std::size_t(on.strings()));
        // The voicing's own top fret is used here, not the one placed() derives, so each result
        // has to fit the box the finder chose for it.
        const Fingering f = *placeFrets(v.frets, v.topFret);
        const Readings readings = readChord(soundingOf(f, defaultTuning(on)));
        QVERIFY(!readings.empty());
        // Root and type are compared but not the bass, so a voicing with another chord note lowest
        // still counts.
        QCOMPARE(readings.front().root, asked->root);
        QCOMPARE(readings.front().type, asked->type);
        QVERIFY(std::find(seen.begin(), seen.end(), v.frets) == seen.end());
        seen.push_back(v.frets);
    }
}

// No application object is made; the code under test here needs no event loop.
QTEST_APPLESS_MAIN(tst_Instruments)
#include "tst_instruments.moc"
