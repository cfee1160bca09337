/*
 * Checks the chord diagram's core against expected values: the note, chord and tuning tables,
 * clicks that set dots, the note each string sounds, and finger suggestions with their barres. The
 * table-driven tests get their rows from the matching _data slot, which Qt Test runs first, while
 * other tests loop over whole ranges of shapes. Shapes are mostly written as six characters,
 * string 1 first, and turned into a Fingering by fingeringFrom. Finger tests pass that Fingering
 * to suggestFingers or shownFingers and then read barres back with barresOf, so both views of a
 * barre must agree. No test keeps state for another, so they can run in any order.
 */
#include "chordtext.h"
#include "fingering.h"
#include "fingers.h"
#include "tables.h"

#include <QTest>

#include <string>

Q_DECLARE_METATYPE(Fingering)

class tst_Fingering : public QObject
{
    Q_OBJECT

private slots:
    void noteIndex_data();
    void noteIndex();
    void tables();
    void drawDot_data();
    void drawDot();
    void drawDotSequences();
    void clearFretsKeepsTopFretAndSpare();
    void getNote_data();
    void getNote();
    void getNoteStaysInTable();
    void soundingClassesAsNoteIndexes();
    void suggestedFingers_data();
    void suggestedFingers();
    void everyShapeFingeredOrUnplayable();
    void shownFingersAndBarres_data();
    void shownFingersAndBarres();
    void fingersAsText_data();
    void fingersAsText();
};

// Index 0 means the text is no note name. Names count from A as 1 up to G#/A- as 12, and a black
// key is known only by its full combined spelling, so either half alone gives 0. Case and spaces
// count too.
void tst_Fingering::noteIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("A") << "A" << 1;
    QTest::newRow("E") << "E" << 8;
    QTest::newRow("G#/A-") << "G#/A-" << 12;
    QTest::newRow("C#/D-") << "C#/D-" << 5;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lower case") << "e" << 0;
    QTest::newRow("sharp half alone") << "A#" << 0;
    QTest::newRow("flat half alone") << "B-" << 0;
    QTest::newRow("padded") << " E" << 0;
}

void tst_Fingering::noteIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(GetNoteIndex(name.toStdString()), index);
}

void tst_Fingering::tables()
{
    // Entry 0 of these tables is blank, which lets real entries start at 1 and leaves 0 free as
    // the "no such name" answer of GetNoteIndex.
    QVERIFY(Notes[0].empty() && Patterns[0].empty() && ChordTypes[0].empty());
    for (int p = 1; p <= 13; ++p) {
        // A pattern has one character per semitone above the root. Position 0 is the root itself,
        // so it has to be '1' in every chord type.
        QCOMPARE(int(Patterns[p].size()), 12);
        QCOMPARE(Patterns[p][0], '1');
    }
    // The minor seventh holds semitone 10 and is written "m7"; the dominant seventh is "7".
    QCOMPARE(Patterns[6], "100010010010");
    // The two patterns differ in one place: the dominant seventh sets semitones 0, 4, 7 and 10,
    // the minor seventh 0, 3, 7 and 10. Swapping the names of entries 6 and 7 would label every
    // such chord wrongly.
    QCOMPARE(ChordTypes[6], "7");
    QCOMPARE(Patterns[7], "100100010010");
    QCOMPARE(ChordTypes[7], "m7");
    // Drop G tunes its top string down to D, as its caption says.
    QCOMPARE(Tunings[2][6], "D");
    // Tuning notes need the combined spelling, because GetNoteIndex answers 0 for a bare half such
    // as "A#".
    QCOMPARE(Tunings[3][4], "G#/A-");
    // Presets 4 to 6 are blank in column 0 as well as in the six string columns.
    for (int preset = 4; preset <= 6; ++preset) {
        for (int col = 0; col <= 6; ++col)
            QVERIFY(Tunings[preset][col].empty());
    }
    // Columns 1 to 6 hold the open notes by string number. Column 0 is left out because it is not
    // a string's note.
    for (int preset = 0; preset <= 3; ++preset) {
        for (int s = 1; s <= 6; ++s)
            QVERIFY2(GetNoteIndex(Tunings[preset][s]) > 0, "every preset note is a note name");
    }
}

// Row 0 is the place above the box and works as a switch: muted becomes open, while open or a dot
// becomes muted. Rows 1 to 5 put the dot there whatever was stored before, and pressing the same
// row again does not remove it.
void tst_Fingering::drawDot_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("after");
    QTest::newRow("muted, row 3") << -1 << 3 << 3;
    QTest::newRow("open, row 1") << 0 << 1 << 1;
    QTest::newRow("row 3, row 5 moves the dot") << 3 << 5 << 5;
    QTest::newRow("row 3, row 3 keeps it") << 3 << 3 << 3;
    QTest::newRow("open, above") << 0 << 0 << -1;
    QTest::newRow("muted, above") << -1 << 0 << 0;
    QTest::newRow("dot, above") << 4 << 0 << -1;
    QTest::newRow("row out of range ignored") << 2 << 6 << 2;
    QTest::newRow("negative row ignored") << 2 << -1 << 2;
}

void tst_Fingering::drawDot()
{
    QFETCH(int, before);
    QFETCH(int, row);
    QFETCH(int, after);
    Fingering f;
    // All strings start muted, so a press that spills over to a neighbour shows up in the loop at
    // the end.
    f.ClearFrets();
    f.Frets[2] = static_cast<int16_t>(before);
    f.DrawDot(2, static_cast<int16_t>(row));
    QCOMPARE(f.Frets[2], after);
    // Slot 0 is not compared, since ClearFrets leaves it as it was.
    for (int s : {1, 3, 4, 5, 6})
        QCOMPARE(f.Frets[s], Fingering::Muted);
}

void tst_Fingering::drawDotSequences()
{
    Fingering f;
    // Repeated presses above one string go from a dot in row 2 to muted, then open, then muted
    // again. The dot is not remembered, so a press above the box cannot bring it back.
    f.ClearFrets();
    f.DrawDot(4, 2);
    f.DrawDot(4, 0);
    QCOMPARE(f.Frets[4], -1);
    f.DrawDot(4, 0);
    QCOMPARE(f.Frets[4], 0);
    f.DrawDot(4, 0);
    QCOMPARE(f.Frets[4], -1);

    // Beside every string only the spare slot changes.
    const auto before = f.Frets;
    f.DrawDot(0, 4);
    QCOMPARE(f.Frets[0], 4);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(f.Frets[s], before[s]);

    // Strings outside 0..6 never reach the array.
    f.DrawDot(7, 1);
    f.DrawDot(-1, 1);
    QCOMPARE(f.Frets[0], 4);
}

void tst_Fingering::clearFretsKeepsTopFretAndSpare()
{
    // The shape gives string 1 open and strings 2 to 6 a dot in rows 1 to 5, so each of them has
    // something to lose. Top fret 7 and the 3 in the spare slot are set to values that would
    // reveal a reset.
    Fingering f = fingeringFrom("012345", 7);
    f.Frets[0] = 3;
    f.ClearFrets();
    QCOMPARE(f.TopFret, 7);
    QCOMPARE(f.Frets[0], 3);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(f.Frets[s], Fingering::Muted);
    // A muted string has no note, so a cleared diagram gives empty text for all six strings.
    for (int s = 1; s <= 6; ++s)
        QVERIFY(GetNote(f, standardTuning, s).empty());
}

// The fret is the top fret plus the row minus 1, and the note index is the open note plus that
// fret, wrapped into 1 to 12. Top fret 24 with row 5 is fret 28; G#/A- is 12, and 12 + 28 = 40
// wraps to 4, which is C.
void tst_Fingering::getNote_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("openNote");
    QTest::addColumn<int>("string");
    QTest::addColumn<QString>("note");
    QTest::newRow("A string, row 3") << "x3xxxx" << 1 << "A" << 2 << "C";
    QTest::newRow("E string, row 4 wraps to 12") << "4xxxxx" << 1 << "E" << 1 << "G#/A-";
    QTest::newRow("fret 5 on E") << "1xxxxx" << 5 << "E" << 1 << "A";
    QTest::newRow("top fret 24, row 5, G#/A-") << "xxxxx5" << 24 << "G#/A-" << 6 << "C";
    QTest::newRow("open at fret 1") << "xxx0xx" << 1 << "G" << 4 << "G";
    // Row 0 must be handled apart from the fret sum. With top fret 12 the sum would give fret 11
    // and turn the open G into F#.
    QTest::newRow("open ignores top fret") << "xxx0xx" << 12 << "G" << 4 << "G";
    QTest::newRow("muted") << "xxxxxx" << 1 << "B" << 5 << "";
    // An open string gives back its tuning text unchanged, even when that is no note name. Once
    // fretted, the unknown name has index 0, so row 1 at top fret 1 gives 0 + 1, which is A.
    QTest::newRow("open, not a note name") << "0xxxxx" << 1 << "H" << 1 << "H";
    QTest::newRow("fretted, not a note name counts as 12") << "1xxxxx" << 1 << "H" << 1 << "A";
    QTest::newRow("string 0") << "000000" << 1 << "E" << 0 << "";
    QTest::newRow("string 7") << "000000" << 1 << "E" << 7 << "";
}

void tst_Fingering::getNote()
{
    QFETCH(QString, fingering);
    QFETCH(int, topFret);
    QFETCH(QString, openNote);
    QFETCH(int, string);
    QFETCH(QString, note);
    const Fingering f = fingeringFrom(qPrintable(fingering), static_cast<int16_t>(topFret));
    const std::string open = openNote.toStdString();
    OpenStrings notes = standardTuning;
    // Strings 0 and 7 are passed to GetNote on purpose, but they must not index the tuning here,
    // where string 1 sits at position 0.
    if (string >= 1 && string <= 6)
        notes[string - 1] = open;
    QCOMPARE(QString::fromStdString(std::string(GetNote(f, notes, static_cast<int16_t>(string)))),
             note);
}

void tst_Fingering::getNoteStaysInTable()
{
    // Values no press can store still give one of the twelve names, never a read past Notes.
    Fingering f;
    // The values lie outside -1 to 5, so none of them means muted or open and a name is expected
    // each time. The largest pair gives fret 30000 + 32767 - 1 = 62766, beyond int16_t, and the
    // most negative ones need a wrap that copes with a remainder below zero.
    for (int16_t v : {int16_t(-32768), int16_t(-13), int16_t(6), int16_t(32767)}) {
        for (int16_t top : {int16_t(-100), int16_t(1), int16_t(24), int16_t(30000)}) {
            f.Frets[1] = v;
            f.TopFret = top;
            const auto note = GetNote(f, standardTuning, 1);
            QVERIFY2(GetNoteIndex(note) > 0,
                     qPrintable(QStringLiteral("v=%1 top=%2").arg(v).arg(top)));
        }
    }
}

// The pitch classes that naming reads by table are those that SoundingNoteIndex computes note by
// note, for every fingering of six strings at top frets across the neck, in tunings with a text
// that is no note name, and for values that no press stores (the exact path).
void tst_Fingering::soundingClassesAsNoteIndexes()
{
    // The last tuning mixes real names with texts that are not names, among them a bare "G#" and
    // an empty string, so open and fretted strings with an unknown tuning note are compared too.
    const std::string_view tunings[][6] = {{"E", "A", "D", "G", "B", "E"},
                                           {"D", "A", "D", "G", "B", "E"},
                                           {"D", "G", "D", "G", "B", "D"},
                                           {"E", "A", "?", "G#", "", "Bb"}};
    // The slow reference result. Each sounding string sets bit index - 1 of the mask, and the bass
    // is the class of the first sounding string counted from string 1. In standard tuning at top
    // fret 1, x32010 sounds C, E, G, C, E, which gives bits 3, 7 and 10, mask 0x488, and bass 3.
    const auto expected = [](const Fingering &f, const OpenStrings &notes) {
        SoundingClasses sounding;
        for (int16_t s = 1; s <= f.Strings; ++s) {
            const int index = SoundingNoteIndex(f, notes, s);
            // Index 0 means the string adds no class. Without this skip the shift count below
            // would be -1.
            if (index == 0)
                continue;
            sounding.mask |= 1u << (index - 1);
            if (sounding.bass < 0)
                sounding.bass = index - 1;
        }
        return sounding;
    };
    // Returns a bool rather than using QVERIFY inside, because that macro leaves its function with
    // a plain return, which a lambda returning bool cannot do. The warning names the shape, as the
    // failed QVERIFY in the caller shows only its expression.
    const auto check = [&](const Fingering &f, const OpenStrings &notes,
                           const OpenNoteClasses &open) {
        const SoundingClasses want = expected(f, notes);
        const SoundingClasses got = soundingClasses(f, open);
        if (got.mask == want.mask && got.bass == want.bass)
            return true;
        QString frets;
        for (int s = 1; s <= f.Strings; ++s)
            frets += QString::number(f.Frets[s]) + QLatin1Char(' ');
        qWarning("frets %s top %d: mask %x bass %d, not %x %d", qPrintable(frets), f.TopFret,
                 got.mask, got.bass, want.mask, want.bass);
        return false;
    };
    for (const auto &tuning : tunings) {
        OpenStrings notes;
        for (int s = 0; s < 6; ++s)
            notes[s] = tuning[s];
        // Built once per tuning and used for every fingering below, since it depends on the open
        // notes alone.
        const OpenNoteClasses open(notes);
        for (int16_t top : {1, 2, 7, 12, 17, 24}) {
            // 117649 is 7 to the power 6: six strings with seven states each. The digits of code
            // in base 7, less 1, are the rows from -1 to 5, lowest digit on string 1. Code 9 is 2
            // + 1 * 7, so string 1 has row 1, string 2 is open and the others are muted.
            for (int code = 0; code < 117649; ++code) {
                Fingering f;
                f.TopFret = top;
                for (int s = 1, c = code; s <= 6; ++s, c /= 7)
                    f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
                QVERIFY(check(f, notes, open));
            }
        }
        // First the top fret lies outside the neck, with string 3 holding either an ordinary row
        // or an extreme value. The second check returns the top fret to 5, so the odd string value
        // is tried by itself.
        for (int16_t top : {int16_t(-3), int16_t(0), int16_t(25), int16_t(30000)}) {
            for (int16_t v : {int16_t(-32768), int16_t(-2), int16_t(3), int16_t(6), int16_t(40)}) {
                Fingering f = fingeringFrom("x32010", top);
                f.Frets[3] = v;
                QVERIFY(check(f, notes, open));
                f.TopFret = 5;
                QVERIFY(check(f, notes, open));
            }
        }
    }
}

// Rows written as chart text, fingers as "1 3 4 2 1 1" with "." for none, a barre as
// "row:first-last".
QString fingersText(const Fingers &fingers)
{
    QStringList text;
    for (char f : fingers)
        text << (f == '0' ? QStringLiteral(".") : QString(QLatin1Char(f)));
    return text.join(' ');
}

// No barre gives empty text, which is what the rows put in their barre column for it.
QString barreText(const std::optional<Barre> &barre)
{
    return barre
        ? QStringLiteral("%1:%2-%3").arg(barre->row).arg(barre->firstString).arg(barre->lastString)
        : QString();
}

// Without a chosen finger, numbers are handed out from the lowest row upwards and, within a row,
// from string 1 upwards. For 133211 the index finger takes row 1 on strings 1, 5 and 6, then
// finger 2 takes row 2 on string 4, and fingers 3 and 4 take row 3 on strings 2 and 3.
void tst_Fingering::suggestedFingers_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("fingers"); // "unplayable" when no four fingers do
    QTest::addColumn<QString>("barre");
    QTest::newRow("F, barre over all six") << "133211"
                                           << "1 3 4 2 1 1"
                                           << "1:1-6";
    QTest::newRow("Bb as ChordPro's own example") << "113331"
                                                  << "1 1 2 3 4 1"
                                                  << "1:1-6";
    QTest::newRow("Bm, x24432 from fret 2") << "x13321"
                                            << ". 1 3 4 2 1"
                                            << "1:2-6";
    QTest::newRow("C") << "x32010"
                       << ". 3 2 . 1 ."
                       << "";
    // Of the two usual G fingerings, the one that keeps the fingers in fret order.
    QTest::newRow("G") << "320003"
                       << "2 1 . . . 3"
                       << "";
    QTest::newRow("G with the B string at 3") << "320033"
                                              << "2 1 . . 3 4"
                                              << "";
    QTest::newRow("A: three fingers, not a barre") << "x02220"
                                                   << ". . 1 2 3 ."
                                                   << "";
    QTest::newRow("D: a barre possible but not needed") << "xx0232"
                                                        << ". . . 1 3 2"
                                                        << "";
    QTest::newRow("E") << "022100"
                       << ". 2 3 1 . ."
                       << "";
    QTest::newRow("Am") << "x02210"
                        << ". . 2 3 1 ."
                        << "";
    QTest::newRow("B7 uses the little finger") << "x21202"
                                               << ". 2 1 3 . 4"
                                               << "";
    // Only four strings are pressed, yet the barre is expected here, unlike the three-string A and
    // D shapes above, which give every string its own finger.
    QTest::newRow("small F: the index across the top two strings") << "xx3211"
                                                                   << ". . 3 2 1 1"
                                                                   << "1:5-6";
    QTest::newRow("A-shape barre") << "x13331"
                                   << ". 1 2 3 4 1"
                                   << "1:2-6";
    QTest::newRow("nothing pressed") << "x0x0xx"
                                     << ". . . . . ."
                                     << "";
    // Row 1 holds a single string, so the index finger cannot save a finger and the other four
    // strings would need four more.
    QTest::newRow("five strings, no barre possible") << "x32213"
                                                     << "unplayable"
                                                     << "";
    // The barre covers strings 1 and 6, but the four strings in row 3 still need four fingers
    // beyond the remaining three.
    QTest::newRow("a barre and four more") << "133331"
                                           << "unplayable"
                                           << "";
    // Five strings share row 1, but a barre from string 1 to 6 would also press string 3, which
    // has to ring open.
    QTest::newRow("an open string under the lowest row") << "110111"
                                                         << "unplayable"
                                                         << "";
}

void tst_Fingering::suggestedFingers()
{
    QFETCH(QString, shape);
    QFETCH(QString, fingers);
    QFETCH(QString, barre);
    const FingerSuggestion suggestion = suggestFingers(fingeringFrom(qPrintable(shape)));
    // An unplayable shape is compared as a word, so a row cannot pass merely because its fingers
    // came out blank.
    QCOMPARE(suggestion.playable ? fingersText(suggestion.fingers) : QStringLiteral("unplayable"),
             fingers);
    QCOMPARE(barreText(suggestion.barre), barre);
}

// Every box the window can show: each string muted, open or in one of the five rows.
void tst_Fingering::everyShapeFingeredOrUnplayable()
{
    int shapes = 0, unplayable = 0;
    Fingering f;
    std::array<int, 6> digits {};
    // Counts through all shapes like an odometer, with one digit from 0 to 6 per string. Digit
    // minus 1 is the row, so the first shape is entirely muted.
    for (;;) {
        for (int s = 1; s <= 6; ++s)
            f.Frets[s] = static_cast<int16_t>(digits[s - 1] - 1);
        ++shapes;
        const FingerSuggestion suggestion = suggestFingers(f);
        // Starts one past the last row so that any pressed string lowers it. It keeps that value
        // when nothing is pressed, which is why the check on the index finger's row is skipped
        // then.
        int pressedCount = 0, lowest = Fingering::Rows + 1;
        for (int s = 1; s <= 6; ++s) {
            if (f.Frets[s] >= 1) {
                ++pressedCount;
                lowest = std::min<int>(lowest, f.Frets[s]);
            }
        }
        const QByteArray what = QByteArray("shape ") + QByteArray::number(f.Frets[1]) + ' '
            + QByteArray::number(f.Frets[2]) + ' ' + QByteArray::number(f.Frets[3]) + ' '
            + QByteArray::number(f.Frets[4]) + ' ' + QByteArray::number(f.Frets[5]) + ' '
            + QByteArray::number(f.Frets[6]) + ": " + fingersText(suggestion.fingers).toLatin1();

        if (!suggestion.playable) {
            ++unplayable;
            // Giving up is allowed only when more than four strings are pressed, and it must leave
            // no partial fingering behind.
            QVERIFY2(pressedCount > 4, what.constData());
            QVERIFY2(suggestion.fingers == NoFingers, what.constData());
        } else {
            // Rows start at 1, so 0 can mark a finger that is not in use. Both arrays have a slot
            // 0 that stays idle, letting the finger's digit serve as the index.
            std::array<int, 5> rowOf {}; // by finger 1..4, 0 unused
            std::array<int, 5> strings {};
            for (int s = 1; s <= 6; ++s) {
                const char finger = suggestion.fingers[s - 1];
                const int row = f.Frets[s];
                // Every pressed string gets a finger, the others none.
                QVERIFY2((row >= 1) == (finger >= '1' && finger <= '4'), what.constData());
                if (row < 1)
                    continue;
                // No finger on two frets.
                int &fingerRow = rowOf[finger - '0'];
                QVERIFY2(fingerRow == 0 || fingerRow == row, what.constData());
                fingerRow = row;
                ++strings[finger - '0'];
            }
            // The index finger takes the lowest row; a higher finger never a lower row.
            if (pressedCount > 0)
                QVERIFY2(rowOf[1] == lowest, what.constData());
            for (int a = 1; a <= 4; ++a) {
                // Equal rows are allowed, as in x21202, where fingers 2, 3 and 4 all press row 2.
                // Pairs with an unused finger say nothing about order and pass.
                for (int b = a + 1; b <= 4; ++b)
                    QVERIFY2(!rowOf[a] || !rowOf[b] || rowOf[a] <= rowOf[b], what.constData());
            }
            // Only the barre's finger presses two strings, and the diagram draws that barre.
            const std::vector<Barre> barres = barresOf(f, suggestion.fingers);
            for (int finger = 2; finger <= 4; ++finger)
                QVERIFY2(strings[finger] <= 1, what.constData());
            if (strings[1] > 1) {
                QVERIFY2(suggestion.barre && suggestion.barre->row == lowest, what.constData());
                QVERIFY2(barres.size() == 1 && barres.front() == *suggestion.barre,
                         what.constData());
            } else {
                QVERIFY2(!suggestion.barre && barres.empty(), what.constData());
            }
        }
        if (pressedCount <= 4)
            QVERIFY2(suggestion.playable, what.constData());

        // Adds one to the first digit and carries: 6 becomes 0 and the next string moves on. When
        // the carry runs past string 6, every shape has been seen.
        int i = 0;
        while (i < 6 && ++digits[i] == 7)
            digits[i++] = 0;
        if (i == 6)
            break;
    }
    // Confirms that the counting loop missed no shape, and the next check that its unplayable
    // branch was really entered.
    QCOMPARE(shapes, 7 * 7 * 7 * 7 * 7 * 7);
    QVERIFY(unplayable > 0);
}

// Each barre is written as row, first string, last string and finger, so 3:3-4/3 is finger 3 on
// strings 3 and 4 in row 3.
void tst_Fingering::shownFingersAndBarres_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("choices"); // per string: "-" no choice, else the finger
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("barres");
    QTest::newRow("nothing chosen: the suggestion") << "133211"
                                                    << "------"
                                                    << "1 3 4 2 1 1"
                                                    << "1:1-6/1";
    QTest::newRow("a choice on a string that is not pressed shows nothing") << "x32010"
                                                                            << "4-----"
                                                                            << ". 3 2 . 1 ."
                                                                            << "";
    // The thumb's string no longer takes part in the suggestion: the rest gets 1 3 2, just as
    // xx0232 does, rather than numbers that count string 1 as well.
    QTest::newRow("the thumb over the top") << "2x0232"
                                            << "T-----"
                                            << "T . . 1 3 2"
                                            << "";
    QTest::newRow("0 hides a suggested number") << "x32010"
                                                << "-0----"
                                                << ". . 2 . 1 ."
                                                << "";
    QTest::newRow("a chosen barre") << "x02220"
                                    << "--111-"
                                    << ". . 1 1 1 ."
                                    << "2:3-5/1";
    // Finger 1 is on strings 2 and 4 of row 2, but string 3 between them is open and a barre would
    // press it.
    QTest::newRow("no barre over an open string") << "x20200"
                                                  << "-1-1--"
                                                  << ". 1 . 1 . ."
                                                  << "";
    // String 3 sounds from row 1, and a barre in row 3 across it would raise its note. The same
    // finger on both sides is therefore not joined.
    QTest::newRow("no barre over a lower row") << "x31300"
                                               << "-3-3--"
                                               << ". 3 1 3 . ."
                                               << "";
    QTest::newRow("the thumb lies across nothing") << "22xxxx"
                                                   << "TT----"
                                                   << "T T . . . ."
                                                   << "";
    // The index barre may pass strings 3 and 4 because they are pressed in a higher row, so their
    // notes are not changed by it.
    QTest::newRow("two barres") << "113311"
                                << "--33--"
                                << "1 1 3 3 1 1"
                                << "1:1-6/1 3:3-4/3";
}

void tst_Fingering::shownFingersAndBarres()
{
    QFETCH(QString, shape);
    QFETCH(QString, choices);
    QFETCH(QString, shown);
    QFETCH(QString, barres);
    const Fingering f = fingeringFrom(qPrintable(shape));
    FingerChoices chosen = NothingChosen;
    // A dash becomes NotChosen, which differs from '0': the first leaves the string to the
    // suggestion, the second shows no finger there.
    for (int s = 0; s < 6; ++s)
        chosen[s] = choices[s] == '-' ? NotChosen : choices[s].toLatin1();
    const Fingers fingers = shownFingers(f, chosen);
    QCOMPARE(fingersText(fingers), shown);
    QStringList found;
    for (const Barre &barre : barresOf(f, fingers))
        found << barreText(barre) + '/' + barre.finger;
    QCOMPARE(found.join(' '), barres);
}

// Spaces and commas separate fields, a lower-case t is the thumb, and x, - and N are read as no
// finger. An empty fingers column marks text that must be refused, with the error column holding
// part of the expected message.
void tst_Fingering::fingersAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fingers"); // empty: refused
    QTest::addColumn<QString>("error");
    QTest::newRow("six characters") << "132000"
                                    << "132000"
                                    << "";
    QTest::newRow("fields, thumb and none written otherwise") << " t, 3 2 x - N "
                                                              << "T32000"
                                                              << "";
    QTest::newRow("five") << "13200"
                          << ""
                          << "\"13200\" gives 5 fingers, not six";
    QTest::newRow("a fifth finger") << "1 3 2 5 0 0"
                                    << ""
                                    << "\"5\" is not a finger (1 to 4, T, or 0 for none)";
    QTest::newRow("empty") << "  "
                           << ""
                           << "no fingers given";
    QTest::newRow("long text is not split") << QString(5000, QLatin1Char('1')) << ""
                                            << "is not six fingers";
}

void tst_Fingering::fingersAsText()
{
    QFETCH(QString, text);
    QFETCH(QString, fingers);
    QFETCH(QString, error);
    std::string reason;
    const auto read = parseFingers(text.toStdString(), &reason);
    QCOMPARE(read.has_value(), !fingers.isEmpty());
    if (read) {
        QCOMPARE(QString::fromStdString(formatFingers(*read)), fingers);
        // Formatting and parsing again must give the same fingers, so the compact form loses
        // nothing.
        QCOMPARE(parseFingers(formatFingers(*read)), read);
    } else {
        QVERIFY2(QString::fromStdString(reason).contains(error), reason.c_str());
    }

    // Fingers given for a diagram are choices on the pressed strings only.
    if (read) {
        // Strings 1, 4 and 5 of x320x1 are muted or open, so whatever was read for them is
        // dropped. String 2 is pressed and keeps its finger, which is also enough for anyChosen to
        // answer true.
        const FingerChoices chosen = chosenFingers(fingeringFrom("x320x1"), *read);
        QCOMPARE(chosen[0], NotChosen);
        QCOMPARE(chosen[1], (*read)[1]);
        QCOMPARE(chosen[3], NotChosen);
        QCOMPARE(chosen[4], NotChosen);
        QVERIFY(anyChosen(chosen));
    }
    QVERIFY(!anyChosen(NothingChosen));
}

// Runs the tests without creating an application object, as they need no event loop or window. The
// generated moc code is included below because the Q_OBJECT class is defined in this source file
// rather than in a header.
QTEST_APPLESS_MAIN(tst_Fingering)
#include "tst_fingering.moc"
