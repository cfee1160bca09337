/*
 * Checks how a fingering becomes a chord name, from fixed tables and by brute force. The two data
 * tables feed NameChord and the MatchPattern step, whose cases pin the row, the rotation and the
 * text left behind. A third test replaces open strings with texts that are no notes. The last one
 * sweeps fingerings over four presets and 24 positions, and has pitchClassesOf turn each name back
 * into pitch classes to compare with what sounds.
 */
#include "chordtext.h"
#include "naming.h"
#include "tables.h"

#include <QTest>

#include <bitset>
#include <string>

class tst_Naming : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void matchPattern_data();
    void matchPattern();
    void textsThatAreNoNotes();
    void everyFingeringIsNamedByItsNotes();
};

void tst_Naming::names_data()
{
    // Fingerings list string 1 first: x is muted, 0 open, and a digit is a row counted from
    // topFret. Row v lies at fret topFret - 1 + v, so row 1 at topFret 5 is fret 5, which turns an
    // open E into A.
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");
    QTest::newRow("C major") << "x32010" << 1 << "CMaj";
    QTest::newRow("E minor") << "022000" << 1 << "EMin";
    QTest::newRow("A7, dominant seventh") << "x02020" << 1 << "A7";
    QTest::newRow("Am7, minor seventh") << "x02010" << 1 << "Am7";
    QTest::newRow("D major") << "xx0232" << 1 << "DMaj";
    QTest::newRow("power chord A5 fits major") << "x02xxx" << 1 << "AMaj";
    // Read from E, these two notes span 7 semitones, just as in the A5 case above, yet the name
    // expected is built on B, 5 semitones below E.
    QTest::newRow("B E fits sus") << "xxxx00" << 1 << "Bsus";
    QTest::newRow("G B E is E minor") << "xxx000" << 1 << "EMin";
    QTest::newRow("C over E is C major") << "032010" << 1 << "CMaj";
    QTest::newRow("one pitch class") << "0xxxx0" << 1 << "E";
    QTest::newRow("nothing sounds") << "xxxxxx" << 1 << "";
    QTest::newRow("G B F# fits nothing") << "xxx002" << 1 << "";
    QTest::newRow("barre at fret 5 is A major") << "133211" << 5 << "AMaj";
    QTest::newRow("sharp root") << "xx1343" << 1 << "D#/E-Maj";
    QTest::newRow("fret 24 is two octaves up") << "1xxxxx" << 24 << "E";
}

void tst_Naming::names()
{
    QFETCH(QString, fingering);
    QFETCH(int, topFret);
    QFETCH(QString, name);
    const Fingering f = fingeringFrom(qPrintable(fingering), static_cast<int16_t>(topFret));
    QCOMPARE(QString::fromStdString(NameChord(f, standardTuning)), name);
}

void tst_Naming::matchPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<QString>("after");
    // The inversion counts the ones a rotation can start from, not places shifted. In the next row
    // the ones stand at 0, 3 and 8; starting from the third, they move to 0, 4 and 7, which is row
    // 1.
    QTest::newRow("row 1 as given") << "100010010000" << 1 << 1 << "100010010000";
    QTest::newRow("exact in rotation 3") << "100100001000" << 1 << 3 << "100010010000";
    QTest::newRow("exact beats subset") << "100010000100" << 2 << 3 << "100100010000";
    QTest::newRow("subset, rotation 1") << "100000010000" << 1 << 1 << "100000010000";
    QTest::newRow("fits nothing: back to start") << "100010000001" << -1 << 0 << "100010000001";
    QTest::newRow("no ones") << "000000000000" << 0 << 0 << "000000000000";
    QTest::newRow("wrong length") << "10001001" << -1 << 0 << "10001001";
}

void tst_Naming::matchPattern()
{
    QFETCH(QString, pattern);
    QFETCH(int, row);
    QFETCH(int, inversion);
    QFETCH(QString, after);
    std::string mInterval = pattern.toStdString();
    // A start value no case expects, so a call that leaves Inversion unset fails, even where 0 is
    // the answer.
    int16_t Inversion = 99;
    QCOMPARE(MatchPattern(mInterval, Inversion), row);
    QCOMPARE(Inversion, inversion);
    QCOMPARE(QString::fromStdString(mInterval), after);
}

void tst_Naming::textsThatAreNoNotes()
{
    // An open string whose text is no note name takes no part in the naming.
    OpenStrings notes = standardTuning;
    notes[0] = "H";
    QCOMPARE(NameChord(fingeringFrom("032010"), notes), "CMaj");
    QCOMPARE(NameChord(fingeringFrom("0xxxxx"), notes), "");
    notes = {"??", "", "x", "G#", "e", "B-"};
    QCOMPARE(NameChord(fingeringFrom("000000"), notes), "");
    // Fretted on such a string, the note counts from index 12 (G#/A-), so it still names.
    QCOMPARE(NameChord(fingeringFrom("1xxxxx"), notes), "A");
}

// What a chord symbol claims to sound: the pitch classes (0 = A) of its root and suffix.
static bool pitchClassesOf(const std::string &name, std::bitset<12> &classes, int &root)
{
    classes.reset();
    // Stays -1 for an empty name, which counts as well formed with no classes; callers must not
    // use it as a bit index then.
    root = -1;
    if (name.empty())
        return true;
    for (int n = 12; n >= 1; --n) { // longest names first: "A#/B-" before "A"
        if (!name.starts_with(Notes[n]))
            continue;
        const std::string suffix = name.substr(Notes[n].size());
        root = n - 1;
        if (suffix.empty()) {
            classes.set(n - 1);
            return true;
        }
        for (int row = 1; row <= 13; ++row) {
            if (suffix != ChordTypes[row])
                continue;
            for (int c = 0; c < 12; ++c) {
                // Column c is the distance from the root. For CMaj, n is 4 and the ones at 0, 4
                // and 7 set 3, 7 and 10: C, E and G.
                if (Patterns[row][c] == '1')
                    classes.set((n - 1 + c) % 12);
            }
            return true;
        }
        return false;
    }
    return false;
}

void tst_Naming::everyFingeringIsNamedByItsNotes()
{
    // Every name must be well formed and hold every pitch class that sounds: a symbol that leaves
    // out a sounding note, or is built on a note that does not sound, is wrong.
    long named = 0;
    for (int preset = 0; preset <= 3; ++preset) {
        const OpenStrings notes = presetNotes(preset);
        Fingering f;
        for (int top = 1; top <= 24; ++top) {
            f.TopFret = static_cast<int16_t>(top);
            // Each code is six base-7 digits, string 1 lowest. Digit 0 is muted, 1 open and 2 to 6
            // are rows 1 to 5, so a code in a failure message can be decoded by hand.
            for (int code = 0; code < 7 * 7 * 7 * 7 * 7 * 7; ++code) {
                std::bitset<12> sounding;
                for (int s = 1, c = code; s <= 6; ++s, c /= 7) {
                    const int v = c % 7 - 1;
                    f.Frets[s] = static_cast<int16_t>(v);
                    if (v >= 0) {
                        const int open = GetNoteIndex(notes[s - 1]) - 1;
                        sounding.set((open + (v > 0 ? top - 1 + v : 0)) % 12);
                    }
                }
                const std::string name = NameChord(f, notes);
                std::bitset<12> claimed;
                int root = -1;
                if (!pitchClassesOf(name, claimed, root))
                    QFAIL(qPrintable(QStringLiteral("malformed name '%1'").arg(name.c_str())));
                if (sounding.count() >= 2 && name.empty())
                    continue; // no row fits: no name is an honest answer
                // A name may claim more than sounds, as A with E is called AMaj, but a single
                // pitch class must be named exactly. An empty name for one class fails here too,
                // since it claims nothing.
                if ((sounding & ~claimed).any() || (sounding.count() == 1 && claimed != sounding)) {
                    QFAIL(qPrintable(QStringLiteral("preset %1 top %2 code %3: '%4' leaves out a "
                                                    "sounding note")
                                         .arg(preset)
                                         .arg(top)
                                         .arg(code)
                                         .arg(name.c_str())));
                }
                // The root of a chord symbol always sounds.
                if (!name.empty())
                    QVERIFY(sounding.test(root));
                ++named;
            }
        }
    }
    QVERIFY(named > 0);
}

QTEST_APPLESS_MAIN(tst_Naming)
#include "tst_naming.moc"
