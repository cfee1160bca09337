#include "chordsymbol.h"
#include "chordtext.h"
#include "fingeringtext.h"
#include "handmodel.h"
#include "instrument.h"
#include "readings.h"
#include "voicings.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(OpenPitchClasses)

namespace {

OpenPitchClasses presetTuning(int preset)
{
    return *openPitchClasses(presetNotes(static_cast<std::size_t>(preset)));
}

std::vector<Voicing> voicingsOf(const QString &chord, const OpenPitchClasses &tuning)
{
    const auto reading = parseChordSymbol(chord.toStdString());
    return reading ? findVoicings(*reading, tuning) : std::vector<Voicing> {};
}

// Where the fingering stands in the list, or -1.
int indexOf(const std::vector<Voicing> &voicings, const QString &fingering)
{
    const AbsoluteFrets frets = *parseFrets(fingering.toStdString());
    const auto at = std::find_if(voicings.begin(), voicings.end(),
                                 [&](const Voicing &v) { return v.frets == frets; });
    return at == voicings.end() ? -1 : static_cast<int>(at - voicings.begin());
}

QString firstFew(const std::vector<Voicing> &voicings)
{
    QStringList shown;
    for (std::size_t i = 0; i < voicings.size() && i < 6; ++i)
        shown << QString::fromStdString(formatFrets(voicings[i].frets));
    return shown.join(QStringLiteral(", "));
}

// A hand holds the frets: each pressed string gets one of four fingers, each finger presses one
// fret, and a finger numbered higher never presses a lower fret. A finger on several strings is the
// index, with every string between its ends pressed at its fret or higher and every string at its
// fret under it, or the ring or little finger across at most four strings, every string between
// pressed at its fret or higher, no open string beyond it, and not two other fingers lower on the
// neck on both sides of it.
struct HandCheck
{
    const AbsoluteFrets &frets;
    std::vector<int> pressed;
    std::array<int, 5> fretOf {};
    std::array<int, 8> fingerOf {};

    bool valid() const
    {
        const int strings = static_cast<int>(frets.size());
        for (int f = 1; f <= 4; ++f) {
            int first = -1, last = -1, count = 0;
            for (int s = 0; s < strings; ++s) {
                if (fingerOf[s] == f) {
                    first = first < 0 ? s : first;
                    last = s;
                    ++count;
                }
            }
            if (count < 2)
                continue;
            if (f == 2)
                return false;
            for (int s = first; s <= last; ++s) {
                if (frets[s] < fretOf[f])
                    return false;
            }
            if (f == 1) {
                for (int s = 0; s < strings; ++s) {
                    if (frets[s] == fretOf[1] && fingerOf[s] != 1)
                        return false;
                }
                continue;
            }
            if (last - first + 1 > 4)
                return false;
            for (int s = last + 1; s < strings; ++s) {
                if (frets[s] == 0)
                    return false;
            }
            int below = 0, above = 0;
            for (int s = 0; s < strings; ++s) {
                const int g = fingerOf[s];
                if (g == 0 || g == f || fretOf[g] >= fretOf[f])
                    continue;
                if (s < first)
                    below |= 1 << g;
                else if (s > last)
                    above |= 1 << g;
            }
            if (below && above && below != above)
                return false;
        }
        return true;
    }

    bool assign(std::size_t i)
    {
        if (i == pressed.size())
            return valid();
        const int s = pressed[i];
        for (int f = 1; f <= 4; ++f) {
            const int was = fretOf[f];
            if (was != 0 && was != frets[s])
                continue;
            bool ordered = true;
            for (int g = 1; g <= 4; ++g) {
                if (g != f && fretOf[g] != 0)
                    ordered = ordered && (g < f ? fretOf[g] <= frets[s] : fretOf[g] >= frets[s]);
            }
            if (!ordered)
                continue;
            fretOf[f] = frets[s];
            fingerOf[s] = f;
            if (assign(i + 1))
                return true;
            fingerOf[s] = 0;
            fretOf[f] = was;
        }
        return false;
    }
};

bool handHolds(const AbsoluteFrets &frets)
{
    HandCheck check {frets, {}, {}, {}};
    for (int s = 0; s < static_cast<int>(frets.size()); ++s) {
        if (frets[s] > 0)
            check.pressed.push_back(s);
    }
    return check.assign(0);
}

} // namespace

class tst_Voicings : public QObject
{
    Q_OBJECT

private slots:
    void knownShapes_data();
    void knownShapes();
    void ranking_data();
    void ranking();
    void notListed_data();
    void notListed();
    void nothingToList_data();
    void nothingToList();
    void slashOverAnyBass_data();
    void slashOverAnyBass();
    void tuningBoxes();
    void everyQualifyingFingeringListedOnce_data();
    void everyQualifyingFingeringListedOnce();
    void sameAsWorkedOutAfresh_data();
    void sameAsWorkedOutAfresh();
    void keptFactsChangeNothing();
    void handsBeyondWhatIsKept();
    void anOctaveUpAsSearched();
};

void tst_Voicings::knownShapes_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<int>("preset"); // Tunings row
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("within"); // the shape's index is at most this; -1: listed anywhere

    const struct
    {
        const char *chord, *shape;
        int within;
    } standard[] = {
        {"C", "x32010", 0},     {"G", "320003", 0},     {"D", "xx0232", 0},
        {"A", "x02220", 0},     {"E", "022100", 0},     {"Am", "x02210", 0},
        {"Em", "022000", 0},    {"Dm", "xx0231", 0},    {"F", "133211", 0},
        {"Bb", "x13331", 2},    {"F#m", "244222", 2},   {"B", "x24442", 2},
        {"F#", "244322", 2},    {"Fm", "133111", 2},    {"Gm", "355333", 2},
        {"Ab", "466544", 2},    {"Caug", "x32110", 2},  {"B7", "x21202", 2},
        {"C7", "x32310", 2},    {"G7", "320001", 2},    {"D7", "xx0212", 2},
        {"A7", "x02020", 2},    {"E7", "020100", 2},    {"Am7", "x02010", 2},
        {"Dm7", "xx0211", 2},   {"Em7", "020000", 2},   {"Bm7", "x20202", 2},
        {"Cmaj7", "x32000", 2}, {"G6", "320000", 2},    {"Dsus2", "xx0230", 2},
        {"Asus2", "x02200", 2}, {"Asus4", "x02230", 2}, {"Esus4", "022200", 2},
        {"C/E", "032010", 2},   {"D/F#", "200232", 2},  {"G/B", "x20003", 2},
    };
    for (const auto &row : standard)
        QTest::newRow(qPrintable(QStringLiteral("standard %1 %2").arg(row.chord, row.shape)))
            << row.chord << 0 << row.shape << row.within;

    QTest::newRow("Drop D: D") << "D" << 1 << "000232" << -1;
    QTest::newRow("Drop D: D5 on the three low strings") << "D5" << 1 << "000xxx" << -1;
    QTest::newRow("Drop D: Dm") << "Dm" << 1 << "000231" << -1;
    QTest::newRow("Drop D: G") << "G" << 1 << "550003" << -1;
    QTest::newRow("Open E: E, all open") << "E" << 3 << "000000" << -1;
    QTest::newRow("Open E: A, one finger") << "A" << 3 << "555555" << -1;
    QTest::newRow("Open E: B at 7") << "B" << 3 << "777777" << -1;
    QTest::newRow("Open E: E7") << "E7" << 3 << "000030" << -1;
}

void tst_Voicings::knownShapes()
{
    QFETCH(QString, chord);
    QFETCH(int, preset);
    QFETCH(QString, shape);
    QFETCH(int, within);
    const std::vector<Voicing> voicings = voicingsOf(chord, presetTuning(preset));
    const int at = indexOf(voicings, shape);
    QVERIFY2(at >= 0, qPrintable(shape + " not listed; first: " + firstFew(voicings)));
    if (within >= 0)
        QVERIFY2(
            at <= within,
            qPrintable(
                QStringLiteral("%1 at %2; first: %3").arg(shape).arg(at).arg(firstFew(voicings))));
}

void tst_Voicings::ranking_data()
{
    QTest::addColumn<QString>("chord"); // standard tuning
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");

    QTest::newRow("open before barre") << "C"
                                       << "x32010"
                                       << "x35553";
    QTest::newRow("lower on the neck") << "C"
                                       << "x35553"
                                       << "8 10 10 9 8 8";
    QTest::newRow("fewer fingers") << "G"
                                   << "320003"
                                   << "320033";
    QTest::newRow("fewer fingers, even with a string less sounding") << "G"
                                                                     << "320003"
                                                                     << "32000x";
    QTest::newRow("six strings with a barre before four") << "F"
                                                          << "133211"
                                                          << "xx3211";
    QTest::newRow("the open shape before a barre at 2") << "D"
                                                        << "xx0232"
                                                        << "x54232";
    QTest::newRow("the fifth left out when that saves effort") << "C7"
                                                               << "x32310"
                                                               << "x35353";
    // A muted string inside costs points; it no longer puts a voicing below every other.
    QTest::newRow("a muted string inside costs less than the twelfth fret") << "C"
                                                                            << "x3x010"
                                                                            << "x 15 14 12 13 12";
}

void tst_Voicings::ranking()
{
    QFETCH(QString, chord);
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    const std::vector<Voicing> voicings = voicingsOf(chord, presetTuning(0));
    const int first = indexOf(voicings, earlier);
    const int second = indexOf(voicings, later);
    QVERIFY2(first >= 0, qPrintable(earlier + " not listed"));
    QVERIFY2(second >= 0, qPrintable(later + " not listed"));
    QVERIFY2(
        first < second,
        qPrintable(
            QStringLiteral("%1 at %2, %3 at %4").arg(earlier).arg(first).arg(later).arg(second)));
}

// Fingerings that sound the chord but are not listed, and why.
void tst_Voicings::notListed_data()
{
    QTest::addColumn<QString>("chord"); // standard tuning
    QTest::addColumn<QString>("fingering");

    QTest::newRow("two muted strings inside") << "C"
                                              << "x3xx10";
    QTest::newRow("two strings of a triad") << "C"
                                            << "x32xxx";
    QTest::newRow("five fingers, no barre") << "C"
                                            << "x32553";
    QTest::newRow("a muted string under the barre") << "F"
                                                    << "1x3211";
    QTest::newRow("an open string under the barre") << "F"
                                                    << "103211";
    QTest::newRow("C6 without its fifth reads as Am/C") << "C6"
                                                        << "x3221x";
    QTest::newRow("another bass") << "C"
                                  << "032010";
    QTest::newRow("wider than five rows") << "C"
                                          << "x 3 2 0 1 8";
}

void tst_Voicings::notListed()
{
    QFETCH(QString, chord);
    QFETCH(QString, fingering);
    QCOMPARE(indexOf(voicingsOf(chord, presetTuning(0)), fingering), -1);
}

// A chord that the readings never give, or that the tuning cannot voice in the box: an empty
// list, at once, and a reason to show.
void tst_Voicings::nothingToList_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<OpenPitchClasses>("tuning");
    QTest::addColumn<QString>("reason");

    const OpenPitchClasses standard = presetTuning(0);
    const OpenPitchClasses allE {7, 7, 7, 7, 7, 7};
    QTest::newRow("C6/G is Am7/G")
        << "C6/G" << standard << "No fingering is read as C6/G: its notes are read as Am7/G.";
    // C at fret 8 or 20, Eb at 11 or 23 and Gb at 2, 14 or 26 never meet within five rows.
    QTest::newRow("too far apart")
        << "Cdim" << allE
        << "This tuning has no fingering of Cdim within the five rows of a diagram.";
}

void tst_Voicings::nothingToList()
{
    QFETCH(QString, chord);
    QFETCH(OpenPitchClasses, tuning);
    const Reading reading = *parseChordSymbol(chord.toStdString());
    QVERIFY(findVoicings(reading, tuning).empty());
    QTEST(QString::fromStdString(noVoicingsReason(reading, Spelling::Charts)), "reason");
}

// A bass that is no tone of the chord: the chord over that note, as charts print it.
void tst_Voicings::slashOverAnyBass_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QString>("shape");
    QTest::newRow("D/C") << "D/C"
                         << "x30232";
    QTest::newRow("G/F#") << "G/F#"
                          << "2x0003";
    QTest::newRow("Am/G") << "Am/G"
                          << "3x2210";
    QTest::newRow("F/G") << "F/G"
                         << "3x3211";
    QTest::newRow("C/D, once refused") << "C/D"
                                       << "x55553";
}

void tst_Voicings::slashOverAnyBass()
{
    QFETCH(QString, chord);
    QFETCH(QString, shape);
    const std::vector<Voicing> voicings = voicingsOf(chord, presetTuning(0));
    const int at = indexOf(voicings, shape);
    QVERIFY2(at >= 0 && at < 3,
             qPrintable(
                 QStringLiteral("%1 at %2; first: %3").arg(shape).arg(at).arg(firstFew(voicings))));
    // What the window's Name As offers for the shape: the top reading, and the asked symbol.
    const Fingering f = *placeFrets(*parseFrets(shape.toStdString()), 1);
    const std::vector<Reading> readings = readChordOverBass(soundingOf(f, presetNotes(0)));
    const Reading asked = *parseChordSymbol(chord.toStdString());
    QVERIFY(std::find(readings.begin(), readings.end(), asked) != readings.end());
    if (chord == "D/C") {
        QCOMPARE(symbol(readings.front(), Spelling::Charts), "D7/C");
        QCOMPARE(symbol(readings[1], Spelling::Charts), "D/C");
    }
}

void tst_Voicings::tuningBoxes()
{
    QCOMPARE(openPitchClasses(presetNotes(3)), (OpenPitchClasses {7, 2, 7, 11, 2, 7}));
    int bad = 0;
    QVERIFY(!openPitchClasses({"E", "A", "D", "H", "B", "E"}, &bad));
    QCOMPARE(bad, 4);
    // The boxes hold Notes' own texts; "Bb" is not one of them.
    QVERIFY(!openPitchClasses({"E", "A", "D", "G", "B", "Bb"}, &bad));
    QCOMPARE(bad, 6);
    QVERIFY(!openPitchClasses({"", "A", "D", "G", "B", ""}, &bad));
    QCOMPARE(bad, 1);
}

void tst_Voicings::everyQualifyingFingeringListedOnce_data()
{
    QTest::addColumn<int>("preset");
    for (int preset = 0; preset <= 3; ++preset)
        QTest::newRow(Tunings[preset][0].data()) << preset;
}

// Against every fingering the box can show: each one whose top reading is a chord, with enough
// strings sounding, at most one muted string inside and a hand that can hold it, must be a
// voicing of that chord, and each voicing must be such a fingering, shown at its natural top
// fret, listed once. So the smart search misses nothing and lists nothing else, and every
// voicing's top reading is the chord asked for, with the bass asked for.
void tst_Voicings::everyQualifyingFingeringListedOnce()
{
    QFETCH(int, preset);
    const OpenStrings notes = presetNotes(static_cast<std::size_t>(preset));
    const OpenPitchClasses tuning = *openPitchClasses(notes);
    const std::size_t types = ChordVocabulary.size();
    const auto slot = [types](const Reading &r) {
        return (static_cast<std::size_t>(r.root) * types + r.type) * 12
            + static_cast<std::size_t>(r.bass);
    };
    std::vector<std::vector<AbsoluteFrets>> expected(12 * types * 12);

    Fingering f;
    for (int16_t top = 1; top <= Fingering::MaxTopFret; ++top) {
        f.TopFret = top;
        for (int code = 0; code < 7 * 7 * 7 * 7 * 7 * 7; ++code) {
            int sounding = 0, inside = 0, mutedSince = 0;
            for (int s = 1, c = code; s <= 6; ++s, c /= 7) {
                f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
                if (f.Frets[s] == Fingering::Muted) {
                    mutedSince += sounding > 0;
                } else {
                    ++sounding;
                    inside += mutedSince;
                    mutedSince = 0;
                }
            }
            if (sounding < 2 || inside > 1)
                continue;
            const AbsoluteFrets frets = absoluteFrets(f);
            if (naturalTopFret(frets) != top || !handHolds(frets))
                continue;
            const Readings readings = readChord(soundingOf(f, notes));
            if (readings.empty())
                continue;
            const Reading named = readings.front();
            const bool powerChord = ChordVocabulary[named.type].suffix == "5";
            if (sounding >= (powerChord ? 2 : 3))
                expected[slot(named)].push_back(frets);
        }
    }

    for (PitchClass root = 0; root < 12; ++root) {
        for (uint8_t type = 0; type < types; ++type) {
            for (PitchClass bass = 0; bass < 12; ++bass) {
                const Reading chord {root, type, bass, 0};
                const std::vector<Voicing> voicings = findVoicings(chord, tuning);
                if (!(chordTones(root, type) & (1u << bass))) {
                    // The chord over another bass: its readings include the asked symbol.
                    std::vector<AbsoluteFrets> seen;
                    for (const Voicing &v : voicings) {
                        const Fingering f = *placeFrets(v.frets, v.topFret);
                        const std::vector<Reading> readings =
                            readChordOverBass(soundingOf(f, notes));
                        QVERIFY(std::find(readings.begin(), readings.end(), chord)
                                != readings.end());
                        seen.push_back(v.frets);
                    }
                    std::sort(seen.begin(), seen.end());
                    QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
                    continue;
                }
                std::vector<AbsoluteFrets> listed;
                for (const Voicing &v : voicings) {
                    listed.push_back(v.frets);
                    QCOMPARE(v.topFret, naturalTopFret(v.frets));
                }
                std::sort(listed.begin(), listed.end());
                QVERIFY(std::adjacent_find(listed.begin(), listed.end()) == listed.end());
                std::vector<AbsoluteFrets> &want = expected[slot(chord)];
                std::sort(want.begin(), want.end());
                if (listed != want) {
                    const auto missing = std::find_if(want.begin(), want.end(), [&](auto &w) {
                        return !std::binary_search(listed.begin(), listed.end(), w);
                    });
                    const auto extra = std::find_if(listed.begin(), listed.end(), [&](auto &l) {
                        return !std::binary_search(want.begin(), want.end(), l);
                    });
                    QFAIL(
                        qPrintable(QStringLiteral("%1: %2 listed, %3 qualify; missing %4, extra %5")
                                       .arg(QString::fromStdString(symbol(chord, Spelling::Charts)))
                                       .arg(listed.size())
                                       .arg(want.size())
                                       .arg(missing == want.end()
                                                ? QStringLiteral("none")
                                                : QString::fromStdString(formatFrets(*missing)))
                                       .arg(extra == listed.end()
                                                ? QStringLiteral("none")
                                                : QString::fromStdString(formatFrets(*extra)))));
                }
            }
        }
    }
}

void tst_Voicings::sameAsWorkedOutAfresh_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("tuning");
    QTest::addColumn<QString>("chord");
    // The chords with the most voicings, a slash over a chord tone and over another note, and a
    // few on instruments of every string count, a short string and a re-entrant tuning.
    QTest::newRow("guitar C") << "guitar" << 0 << "C";
    QTest::newRow("guitar Em7") << "guitar" << 0 << "Em7";
    QTest::newRow("guitar F#m7b5") << "guitar" << 0 << "F#m7b5";
    QTest::newRow("guitar C/E") << "guitar" << 0 << "C/E";
    QTest::newRow("guitar D/C") << "guitar" << 0 << "D/C";
    QTest::newRow("guitar G13") << "guitar" << 0 << "G13";
    QTest::newRow("drop D D13") << "guitar" << 1 << "D13";
    QTest::newRow("drop G G6/9") << "guitar" << 2 << "G6/9";
    QTest::newRow("open E E") << "guitar" << 3 << "E";
    QTest::newRow("7-string Bm7") << "7-string-guitar" << 0 << "Bm7";
    QTest::newRow("8-string E") << "8-string-guitar" << 0 << "E";
    QTest::newRow("baritone Gmaj7") << "baritone-guitar" << 0 << "Gmaj7";
    QTest::newRow("bass G") << "bass" << 0 << "G";
    QTest::newRow("5-string bass A7") << "5-string-bass" << 0 << "A7";
    QTest::newRow("ukulele G7") << "ukulele" << 0 << "G7";
    QTest::newRow("ukulele C/G") << "ukulele" << 0 << "C/G";
    QTest::newRow("mandolin D") << "mandolin" << 0 << "D";
    QTest::newRow("banjo G") << "banjo" << 0 << "G";
    QTest::newRow("banjo C7") << "banjo" << 0 << "C7";
}

// The finder keeps the ways to hold each pattern of frets from call to call, reads the book
// shapes through a matcher made once per tuning and works in lists it keeps: every voicing must
// still carry what the plain hand model and bookShapeBonus() give its frets, the list must be in
// the ranking's order, and a list filled again after another chord must be the same.
void tst_Voicings::sameAsWorkedOutAfresh()
{
    QFETCH(QString, instrument);
    QFETCH(int, tuning);
    QFETCH(QString, chord);
    const Instrument *on = findInstrument(instrument.toStdString());
    QVERIFY(on);
    const StringTuning strings {on, on->tunings[static_cast<std::size_t>(tuning)].pitches};
    const Reading asked = *parseChordSymbol(chord.toStdString());
    const std::vector<Voicing> voicings = findVoicings(asked, strings);
    QVERIFY(!voicings.empty());
    for (std::size_t i = 0; i < voicings.size(); ++i) {
        const Voicing &v = voicings[i];
        const QString frets = QString::fromStdString(formatFrets(v.frets));
        const HandShape hand = holdFretsAfresh(v.frets, strings);
        QVERIFY2(hand.playable, qPrintable(frets));
        QCOMPARE(QString::fromStdString(formatFingers(v.fingerNumbers)) + ' ' + frets,
                 QString::fromStdString(formatFingers(hand.fingers)) + ' ' + frets);
        QCOMPARE(int {v.handCost}, std::min(hand.cost, 30000));
        QCOMPARE(v.fingers, hand.fingersUsed);
        QCOMPARE(v.barres, hand.barres);
        QCOMPARE(v.barre, hand.indexBarre);
        QCOMPARE(v.difficulty(), difficulty(hand.cost));
        QCOMPARE(int {v.bookBonus}, bookShapeBonus(v.frets, strings, asked.isSlash()));
        if (i > 0)
            QVERIFY2(betterVoicing(voicings[i - 1], v), qPrintable(frets));
    }

    std::vector<Voicing> reused;
    findVoicings(asked, strings, reused);
    QVERIFY(reused == voicings);
    findVoicings(*parseChordSymbol("Am7"), strings, reused);
    findVoicings(asked, strings, reused);
    QVERIFY(reused == voicings);
}

// The finder keeps what it learns of each pattern of frets per tuning, for the last few tunings
// asked. Each list must equal the one a thread that has kept nothing finds, whatever was asked
// before it: the plain chord after its slash form on the same strings, another instrument, more
// tunings than are kept, and the same lists asked again once the others have pushed theirs out.
void tst_Voicings::keptFactsChangeNothing()
{
    struct Ask
    {
        const char *instrument;
        std::size_t tuning;
        const char *chord;
    };
    const std::vector<Ask> asks {
        {"guitar", 0, "D/C"},   {"guitar", 0, "D"},          {"guitar", 0, "Em7"},
        {"guitar", 1, "D13"},   {"guitar", 1, "D"},          {"ukulele", 0, "C/G"},
        {"ukulele", 0, "C"},    {"guitar", 2, "G6/9"},       {"guitar", 3, "E7#9"},
        {"banjo", 0, "C7"},     {"7-string-guitar", 0, "D"}, {"guitar", 0, "F/G"},
        {"guitar", 0, "Fmaj7"},
    };
    const auto find = [](const Ask &ask, std::vector<Voicing> &into) {
        const Instrument &on = *findInstrument(ask.instrument);
        findVoicings(*parseChordSymbol(ask.chord), {&on, on.tunings[ask.tuning].pitches}, into);
    };
    std::vector<std::vector<Voicing>> fresh(asks.size());
    for (std::size_t i = 0; i < asks.size(); ++i)
        std::thread([&, i] { find(asks[i], fresh[i]); }).join();

    std::vector<Voicing> kept;
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::size_t i = 0; i < asks.size(); ++i) {
            QVERIFY(!fresh[i].empty());
            find(asks[i], kept);
            QVERIFY2(kept == fresh[i],
                     qPrintable(QStringLiteral("pass %1: %2 on %3, tuning %4")
                                    .arg(pass)
                                    .arg(asks[i].chord)
                                    .arg(asks[i].instrument)
                                    .arg(asks[i].tuning)));
        }
    }
}

// With room for only a few patterns' hands, most are worked out at every meeting; the lists must
// be the ones found with room for all.
void tst_Voicings::handsBeyondWhatIsKept()
{
    const struct
    {
        const char *instrument, *chord;
    } asks[] = {
        {"guitar", "Em7"}, {"guitar", "D/F#"}, {"ukulele", "C"}, {"8-string-guitar", "Cmaj7"},
        {"banjo", "G7"},   {"guitar", "F"},    {"bass", "E"},
    };
    for (const std::size_t room : {std::size_t {0}, std::size_t {4096}}) {
        for (const auto &ask : asks) {
            const Instrument &on = *findInstrument(ask.instrument);
            const StringTuning tuning = defaultTuning(on);
            const Reading chord = *parseChordSymbol(ask.chord);
            std::vector<Voicing> roomy, tight;
            std::thread([&] { findVoicings(chord, tuning, roomy); }).join();
            std::thread([&] {
                limitKeptHands(room);
                findVoicings(chord, tuning, tight);
            }).join();
            QVERIFY(!roomy.empty());
            QVERIFY2(tight == roomy,
                     qPrintable(QStringLiteral("%1 on %2, room for %3 bytes")
                                    .arg(ask.chord, ask.instrument)
                                    .arg(room)));
        }
    }
}

// Above fret 12 the finder lists what it met an octave down. On every instrument and tuning, for
// every chord type over its root, over another of its tones and over a note outside it, the lists
// must be those of a search at every fret: a short string starts above the lower fret, and where
// the bass is the lowest pitch a pressed bass an octave up can rise above an open string (ukulele
// G 0232 pressed 12 frets up has the open G4 above its lowest pitch no more).
void tst_Voicings::anOctaveUpAsSearched()
{
    for (const Instrument &on : instruments()) {
        // The 7- and 8-string guitars take milliseconds a chord: their own tuning and one root.
        const bool many = on.strings() > 6;
        for (std::size_t t = 0; t < (many ? 1 : on.tunings.size()); ++t) {
            const StringTuning tuning {&on, on.tunings[t].pitches};
            std::vector<Reading> chords;
            for (PitchClass root = 0; root < (many ? 1 : 12); root += 5) {
                for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                    // Over the root, then over the lowest tone above it and the lowest note
                    // outside the chord.
                    const PitchClassSet tones = chordTones(root, type);
                    chords.push_back({root, type, root, 0});
                    bool tone = false, outside = false;
                    for (int step = 1; step < 12; ++step) {
                        const auto bass = static_cast<PitchClass>((root + step) % 12);
                        bool &taken = (tones & (1u << bass)) ? tone : outside;
                        if (!taken)
                            chords.push_back({root, type, bass, 0});
                        taken = true;
                    }
                }
            }
            std::vector<std::vector<Voicing>> searched(chords.size()), repeated(chords.size());
            std::thread([&] {
                searchEveryFret(true);
                for (std::size_t i = 0; i < chords.size(); ++i)
                    findVoicings(chords[i], tuning, searched[i]);
            }).join();
            std::size_t listed = 0;
            for (std::size_t i = 0; i < chords.size(); ++i) {
                findVoicings(chords[i], tuning, repeated[i]);
                listed += repeated[i].size();
                QVERIFY2(
                    repeated[i] == searched[i],
                    qPrintable(
                        QStringLiteral("%1 in %2 tuning %3: %4 listed, %5 searched")
                            .arg(QString::fromStdString(symbol(chords[i], Spelling::Charts)))
                            .arg(QString::fromUtf8(on.id.data(), static_cast<int>(on.id.size())))
                            .arg(t)
                            .arg(repeated[i].size())
                            .arg(searched[i].size())));
            }
            QVERIFY(listed > 0);
        }
    }
}

QTEST_APPLESS_MAIN(tst_Voicings)
#include "tst_voicings.moc"
