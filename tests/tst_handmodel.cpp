// The hand model and the ranking it gives, against chord books. The shapes and fingers below are
// the ones printed first by the common guitar chord books and method books (written from our own
// knowledge of them: the open chords, the E- and A-shape barres, the jazz grips), not taken from
// any program's data.

#include "chordsymbol.h"
#include "handmodel.h"
#include "voicings.h"

#include <QTest>

#include <algorithm>

namespace {

// The preset indexes the guitar's tunings without a range check, so a row may only use a number
// that list has. The instrument and its pitches travel together, as findVoicings() and holdFrets()
// take them.
StringTuning guitarTuning(int preset)
{
    return {&guitar(), guitar().tunings[static_cast<std::size_t>(preset)].pitches};
}

// Reads both ways of writing a shape: one character a string, as "x32010", or parted by spaces, as
// "x 12 x x 16 x", which two-digit frets need. Text that does not parse is a mistake in the test's
// own tables, so it ends the whole run instead of failing one row.
AbsoluteFrets frets(const char *text, int strings = 6)
{
    const auto parsed = parseFrets(text, strings, nullptr);
    if (!parsed)
        qFatal("unreadable frets %s", text);
    return *parsed;
}

QString fretsText(const AbsoluteFrets &f)
{
    return QString::fromStdString(formatFrets(f));
}

// Used in failure messages only. Five shapes show what took the top three places and what came
// just behind; a shorter list gives a shorter text, and an empty one an empty text.
QString firstFew(const std::vector<Voicing> &voicings, std::size_t count = 5)
{
    QStringList shown;
    for (std::size_t i = 0; i < voicings.size() && i < count; ++i)
        shown << fretsText(voicings[i].frets);
    return shown.join(QStringLiteral(", "));
}

// Returns the voicings in the order the finder ranks them, so a position in this vector is the
// rank the tests check.
std::vector<Voicing> voicingsOf(const QString &chord, const StringTuning &tuning)
{
    const auto reading = parseChordSymbol(chord.toStdString());
    if (!reading)
        qFatal("unreadable chord %s", qPrintable(chord));
    return findVoicings(*reading, tuning);
}

// Counts from 0 and gives -1 for a shape the finder did not list. Only the frets are compared, so
// a match says nothing about fingers or cost.
int indexOf(const std::vector<Voicing> &voicings, const AbsoluteFrets &f)
{
    const auto at = std::find_if(voicings.begin(), voicings.end(),
                                 [&](const Voicing &v) { return v.frets == f; });
    return at == voicings.end() ? -1 : static_cast<int>(at - voicings.begin());
}

} // namespace

// Qt Test runs the slots in the order declared and calls the slot named with _data before its
// partner, once for each row that it adds. Some tests go through the finder's ranked list by
// voicingsOf() and indexOf(); others ask holdFrets() or steadyHold() about one hand directly. No
// state is kept between tests.
class tst_HandModel : public QObject
{
    Q_OBJECT

private slots:
    void bookShapesInTopThree_data();
    void bookShapesInTopThree();
    void barresInTopThree_data();
    void barresInTopThree();
    void fingers_data();
    void fingers();
    void stretchInMillimetres();
    void playable_data();
    void playable();
    void difficultyWords();
    void findChoices();
    void steadyHand();
};

void tst_HandModel::bookShapesInTopThree_data()
{
    // The column names and types have to match the QFETCH lines in the test. The C strings
    // streamed in below become QString, which is why text columns have that type.
    QTest::addColumn<QString>("chord");
    QTest::addColumn<int>("preset"); // the guitar's tunings: 0 standard, 1 Drop D, 2 Open G
    QTest::addColumn<QString>("shape");

    // Shapes read from the lowest string to the highest, with x for a muted string and 0 for an
    // open one. In standard tuning "x32010" mutes low E and sounds C, E, G, C, E.
    const struct
    {
        int preset;
        const char *chord, *shape;
    } rows[] = {
        // Major, every key.
        {0, "C", "x32010"},
        {0, "C#", "x46664"},
        {0, "D", "xx0232"},
        {0, "Eb", "x68886"},
        {0, "E", "022100"},
        {0, "F", "133211"},
        {0, "F#", "244322"},
        {0, "G", "320003"},
        {0, "Ab", "466544"},
        {0, "A", "x02220"},
        {0, "Bb", "x13331"},
        {0, "B", "x24442"},
        // Minor.
        {0, "Cm", "x35543"},
        {0, "C#m", "x46654"},
        {0, "Dm", "xx0231"},
        {0, "Ebm", "x68876"},
        {0, "Em", "022000"},
        {0, "Fm", "133111"},
        {0, "F#m", "244222"},
        {0, "Gm", "355333"},
        {0, "G#m", "466444"},
        {0, "Am", "x02210"},
        {0, "Bbm", "x13321"},
        {0, "Bm", "x24432"},
        // Dominant seventh.
        {0, "C7", "x32310"},
        {0, "C#7", "x46464"},
        {0, "D7", "xx0212"},
        {0, "Eb7", "x68686"},
        {0, "E7", "020100"},
        {0, "F7", "131211"},
        {0, "F#7", "242322"},
        {0, "G7", "320001"},
        {0, "Ab7", "464544"},
        {0, "A7", "x02020"},
        {0, "Bb7", "x13131"},
        {0, "B7", "x21202"},
        // Minor seventh.
        {0, "Cm7", "x35343"},
        {0, "C#m7", "x46454"},
        {0, "Dm7", "xx0211"},
        {0, "Ebm7", "x68676"},
        {0, "Em7", "020000"},
        {0, "Fm7", "131111"},
        {0, "F#m7", "242222"},
        {0, "Gm7", "353333"},
        {0, "G#m7", "464444"},
        {0, "Am7", "x02010"},
        {0, "Bbm7", "x13121"},
        {0, "Bm7", "x20202"},
        // Major seventh.
        {0, "Cmaj7", "x32000"},
        {0, "C#maj7", "x46564"},
        {0, "Dmaj7", "xx0222"},
        {0, "Ebmaj7", "x68786"},
        {0, "Emaj7", "021100"},
        {0, "Fmaj7", "xx3210"},
        {0, "F#maj7", "243322"},
        {0, "Abmaj7", "465544"},
        {0, "Amaj7", "x02120"},
        {0, "Bbmaj7", "x13231"},
        {0, "Bmaj7", "x24342"},
        // Suspended.
        {0, "Csus4", "x33011"},
        {0, "Dsus4", "xx0233"},
        {0, "Esus4", "022200"},
        {0, "Fsus4", "133311"},
        {0, "Asus4", "x02230"},
        {0, "Bsus4", "x24452"},
        {0, "Dsus2", "xx0230"},
        {0, "Asus2", "x02200"},
        {0, "Bsus2", "x24422"},
        {0, "Csus2", "x30013"},
        {0, "A7sus4", "x02030"},
        {0, "E7sus4", "020200"},
        {0, "D7sus4", "xx0213"},
        // Sixths.
        {0, "C6", "x35555"},
        {0, "D6", "xx0202"},
        {0, "E6", "022120"},
        {0, "G6", "320000"},
        {0, "A6", "x02222"},
        {0, "Am6", "x02212"},
        {0, "Dm6", "xx0201"},
        {0, "Em6", "022020"},
        // Diminished and half-diminished.
        {0, "Cdim7", "x3424x"},
        {0, "Ddim7", "xx0101"},
        {0, "Edim7", "xx2323"},
        {0, "Gdim7", "xx5656"},
        {0, "Bdim7", "x2313x"},
        {0, "F#dim7", "xx4545"},
        {0, "Bm7b5", "x2323x"},
        {0, "Cm7b5", "x3434x"},
        {0, "Dm7b5", "xx0111"},
        {0, "F#m7b5", "2x221x"},
        {0, "C#m7b5", "x4545x"},
        // Ninths, thirteenths, add9, aug and others.
        {0, "C9", "x32333"},
        {0, "D9", "x54555"},
        {0, "B9", "x21222"},
        {0, "F9", "131213"},
        {0, "E9", "020102"},
        {0, "Cm9", "x31333"},
        {0, "Dm9", "x53555"},
        {0, "C13", "x32355"},
        {0, "D13", "x54577"},
        {0, "Cadd9", "x32030"},
        {0, "Caug", "x32110"},
        {0, "Eaug", "032110"},
        {0, "Ammaj7", "x02110"},
        {0, "C6/9", "x32233"},
        {0, "Gmaj7", "320002"},
        // Slash chords over a chord tone.
        {0, "C/E", "032010"},
        {0, "D/F#", "200232"},
        {0, "G/B", "x20003"},
        {0, "C/G", "332010"},
        {0, "F/C", "x33211"},
        // Drop D.
        {1, "D", "000232"},
        {1, "Dm", "000231"},
        {1, "D7", "000212"},
        {1, "D5", "000xxx"},
        {1, "Dm7", "000211"},
        {1, "A", "x02220"},
        {1, "C", "x32010"},
        {1, "Bm", "x24432"},
        {1, "Em", "222000"},
        // Open G.
        {2, "G/D", "000000"},
        {2, "C/G", "555555"},
        {2, "D/A", "777777"},
        {2, "A/E", "222222"},
        {2, "B/F#", "444444"},
        {2, "G7/D", "000003"},
        {2, "G", "x00000"},
    };
    // Indexed by preset, so the order has to follow the guitar's tunings, and a row with a further
    // preset needs a name here first.
    static const char *const tuningNames[] = {"standard", "Drop D", "Open G"};
    // The tuning is part of the row's name because the same chord and shape occur under several
    // tunings: C as x32010 is there for both standard and Drop D.
    for (const auto &row : rows)
        QTest::addRow("%s %s %s", tuningNames[row.preset], row.chord, row.shape)
            << row.chord << row.preset << row.shape;
}

void tst_HandModel::bookShapesInTopThree()
{
    QFETCH(QString, chord);
    QFETCH(int, preset);
    QFETCH(QString, shape);
    const std::vector<Voicing> voicings = voicingsOf(chord, guitarTuning(preset));
    const int at = indexOf(voicings, frets(qPrintable(shape)));
    // Both bounds matter: a missing shape gives -1, which would pass a test for less than 3 alone.
    QVERIFY2(at >= 0 && at < 3,
             qPrintable(
                 QStringLiteral("%1 at %2; first: %3").arg(shape).arg(at).arg(firstFew(voicings))));
}

// The textbook E- and A-shape barres (major, minor, 7, m7, maj7) in every key that has no open
// chord of that type, each at its fret from 1 to 12.
void tst_HandModel::barresInTopThree_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QString>("shape");
    // Each pattern is the open chord at the nut, which the loop below moves up to make a barre.
    // The keys listed in openKeys are left out for that type.
    const struct
    {
        const char *suffix, *eShape, *aShape;
        QStringList openKeys;
    } types[] = {
        {"", "022100", "x02220", {"C", "D", "E", "G", "A"}},
        // Gm 310033 is in beginners' books.
        {"m", "022000", "x02210", {"D", "E", "G", "A"}},
        {"7", "020100", "x02020", {"C", "D", "E", "G", "A", "B"}},
        {"m7", "020000", "x02010", {"D", "E", "A", "B"}},
        {"maj7", "021100", "x02120", {"C", "D", "E", "F", "G", "A"}},
    };
    // The index is the number of semitones above C, which the shift below relies on: E is 4 and A
    // is 9.
    const char *const keys[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    for (const auto &type : types) {
        for (int k = 0; k < 12; ++k) {
            // The list is searched for the whole name, so "C" in openKeys does not leave out "C#"
            // as well.
            if (type.openKeys.contains(QLatin1String(keys[k])))
                continue;
            const QString chord = QLatin1String(keys[k]) + QLatin1String(type.suffix);
            // The E shape's root is on the low E string (key 4 here), the A shape's on A (9).
            for (const auto &[pattern, openKey] : {std::pair {type.eShape, 4}, {type.aShape, 9}}) {
                // The shift is how many frets the open root must climb to reach the key. Adding 12
                // keeps the left side of % from going negative: for Cm on the A shape, (0 - 9 +
                // 12) % 12 is 3, which turns x02210 into x35543. A distance of 0 would give the
                // open chord back, so it becomes 12.
                const int shift = (k - openKey + 12) % 12 == 0 ? 12 : (k - openKey + 12) % 12;
                AbsoluteFrets f = frets(pattern);
                // Open strings move too, since the index barre takes the place of the nut. Muted
                // strings are negative and have to stay so: adding the shift would turn them into
                // pressed ones.
                for (int16_t &fret : f)
                    fret = fret < 0 ? fret : static_cast<int16_t>(fret + shift);
                QTest::addRow("%s %s", qPrintable(chord), formatFrets(f).c_str())
                    << chord << fretsText(f);
            }
        }
    }
}

void tst_HandModel::barresInTopThree()
{
    QFETCH(QString, chord);
    QFETCH(QString, shape);
    const std::vector<Voicing> voicings = voicingsOf(chord, guitarTuning(0));
    // The text was written by formatFrets() in the data function, so this relies on parseFrets()
    // reading that form back, two-digit frets included.
    const int at = indexOf(voicings, *parseFrets(shape.toStdString()));
    QVERIFY2(at >= 0 && at < 3,
             qPrintable(
                 QStringLiteral("%1 at %2; first: %3").arg(shape).arg(at).arg(firstFew(voicings))));
}

// The fingers a book prints, from the same model, on the voicing the finder lists.
void tst_HandModel::fingers_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("fingers");
    QTest::addColumn<int>("barres");
    // The fingers have one digit a string in the order of the shape: 1 is the index, 4 the little
    // finger, and 0 a string that no finger presses. F as 133211 gives 134211: the three 1s are a
    // single finger, counted as one barre.
    const struct
    {
        const char *chord, *shape, *fingers;
        int barres;
    } rows[] = {
        {"C", "x32010", "032010", 0},
        {"G", "320003", "210003", 0},
        {"D", "xx0232", "000132", 0},
        {"A", "x02220", "001230", 0},
        {"E", "022100", "023100", 0},
        {"Am", "x02210", "002310", 0},
        {"Dm", "xx0231", "000231", 0},
        {"B7", "x21202", "021304", 0},
        {"F", "133211", "134211", 1},
        {"Fm", "133111", "134111", 1},
        {"F7", "131211", "131211", 1},
        {"F small", "xx3211", "003211", 1},
        {"Bm", "x24432", "013421", 1},
        {"Cm7", "x35343", "013121", 1},
        {"C7", "x35353", "013141", 1},
        {"Cmaj7", "x35453", "013241", 1},
        // The ring finger across three strings of the A shape, over the index barre.
        {"C", "x35553", "013331", 2},
        // Partial barres with the ring or little finger.
        {"C6", "x35555", "013333", 1},
        {"Cm9", "x31333", "031444", 1},
        {"C13", "x32355", "021344", 1},
        {"C9", "x32333", "021333", 1},
        // Diminished and half-diminished grips, one finger a string.
        {"Cdim7", "x3424x", "023140", 0},
        {"Cm7b5", "x3434x", "013240", 0},
        {"Bm7b5", "x2323x", "013240", 0},
        {"F#m7b5", "2x221x", "203410", 0},
        {"Fmaj7", "1x221x", "103420", 0},
    };
    // Only the text before the first space is taken as the chord, so "F small" labels its row and
    // still asks for F.
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.chord, row.shape)
            << QString::fromLatin1(row.chord).section(' ', 0, 0) << row.shape << row.fingers
            << row.barres;
}

void tst_HandModel::fingers()
{
    QFETCH(QString, chord);
    QFETCH(QString, shape);
    QFETCH(QString, fingers);
    QFETCH(int, barres);
    const std::vector<Voicing> voicings = voicingsOf(chord, guitarTuning(0));
    const int at = indexOf(voicings, frets(qPrintable(shape)));
    // Any rank will do here, but the shape must be listed: -1 cast to an unsigned index below
    // would lie far outside the vector.
    QVERIFY2(at >= 0, qPrintable(shape + " not listed"));
    const Voicing &v = voicings[static_cast<std::size_t>(at)];
    QCOMPARE(QString::fromStdString(formatFingers(v.fingerNumbers)), fingers);
    // QCOMPARE wants the same type on both sides, and the column holds an int.
    QCOMPARE(int(v.barres), barres);
}

// The same shape is easier higher up the neck, where the frets are closer, and on a shorter
// scale; four frets at the nut of a guitar cost a stretch.
void tst_HandModel::stretchInMillimetres()
{
    const StringTuning standard = guitarTuning(0);
    const StringTuning baritone = defaultTuning(*findInstrument("baritone-guitar"));
    // Only two strings are pressed, four frets apart, so the width of the grip is what changes
    // between the costs below. Fret spacing shrinks by half each octave: frets 12 to 16 span
    // 2^(-11/12), about 0.53, of what frets 1 to 5 do on the same scale.
    const int wideAtNut = holdFrets(frets("x1xx5x"), standard).cost;
    const int wideAt12 = holdFrets(frets("x 12 x x 16 x"), standard).cost;
    // A margin of 100 is asked for, so a token difference in cost does not count as a stretch.
    QVERIFY2(wideAtNut - wideAt12 >= 100,
             qPrintable(QStringLiteral("%1 %2").arg(wideAtNut).arg(wideAt12)));
    // Frets 14 to 18 are closer still, yet the cost must be equal: once the fingers reach without
    // stretching, a narrower grip earns nothing more.
    QCOMPARE(holdFrets(frets("x 14 x x 18 x"), standard).cost, wideAt12); // within reach
    // The same two frets on another scale length: the baritone has to cost more than the guitar at
    // the nut and the ukulele less. A cost reckoned in frets alone could not tell them apart.
    QVERIFY(holdFrets(frets("x1xx5x"), baritone).cost > wideAtNut);
    const StringTuning ukulele = defaultTuning(*findInstrument("ukulele"));
    QVERIFY(holdFrets(frets("1xx5", 4), ukulele).cost < wideAtNut);
}

void tst_HandModel::playable_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("playable");
    QTest::newRow("nothing pressed") << "x00000" << true;
    QTest::newRow("index barre and three more") << "133211" << true;
    // Five notes for four fingers. The two at fret 2 are the only pair on neighbouring strings,
    // and the row expects that the hand may not lay one finger flat on them with fret 3 on either
    // side.
    QTest::newRow("five strings, no barre") << "x32213" << false;
    // A barre from low E to high e at fret 1 would press the A string too, so its open note could
    // not sound.
    QTest::newRow("open string under the index barre") << "103211" << false;
    QTest::newRow("muted string under the index barre") << "1x3211" << false;
    QTest::newRow("ring barre over four strings to the top") << "x35555" << true;
    // Only four strings are pressed, so each can have its own finger and the open top string is
    // left free. The row above has five and needs the barre.
    QTest::newRow("ring barre would deaden an open string") << "x35550" << true;
    // Again five notes for four fingers, but here one finger can lie across a pair at the same
    // fret.
    QTest::newRow("five strings above the index at two frets") << "x12233" << true;
    // Five different frets, and a finger holds one fret at a time, so four fingers cannot do it.
    QTest::newRow("four frets in use above the index") << "x12345" << false;
}

void tst_HandModel::playable()
{
    QFETCH(QString, shape);
    QFETCH(bool, playable);
    QCOMPARE(holdFrets(frets(qPrintable(shape)), guitarTuning(0)).playable, playable);
}

void tst_HandModel::difficultyWords()
{
    const StringTuning standard = guitarTuning(0);
    QCOMPARE(difficulty(holdFrets(frets("x32010"), standard).cost), Difficulty::Easy);
    QCOMPARE(difficulty(holdFrets(frets("133211"), standard).cost), Difficulty::Medium);
    // Spans frets 1 to 5, the stretch at the nut that stretchInMillimetres() measures, with a
    // third finger between.
    QCOMPARE(difficulty(holdFrets(frets("x 1 3 x 5 x"), standard).cost), Difficulty::Hard);
    QCOMPARE(parseDifficulty("medium"), std::optional(Difficulty::Medium));
    // The words are read in lower case only, and anything else gives no value.
    QVERIFY(!parseDifficulty("Medium"));
    QCOMPARE(difficultyWord(Difficulty::Hard), "hard");
}

// Find Chord's and --find's choices keep the ranking's order and drop only what they say.
void tst_HandModel::findChoices()
{
    const std::vector<Voicing> all = voicingsOf(QStringLiteral("C"), guitarTuning(0));
    // Takes the filter and, as keeps, the same rule written out by hand. A failing QVERIFY in here
    // returns from the lambda alone, so the later calls of check still run.
    const auto check = [&all](const VoicingFilter &filter, auto keeps) {
        const std::vector<Voicing> kept = filterVoicings(all, filter);
        // With nothing kept, the loop below would pass without testing anything.
        QVERIFY(!kept.empty());
        auto next = all.begin();
        for (const Voicing &v : kept) {
            // The search goes on from the last match, not from the start, so a voicing that comes
            // out of its ranked order is not found and next reaches the end.
            next = std::find(next, all.end(), v);
            QVERIFY(next != all.end()); // in the same order
            QVERIFY2(keeps(v), qPrintable(fretsText(v.frets)));
        }
        // The loop shows that what was kept may stay; the count shows that nothing was dropped
        // that should have stayed. The casts give QCOMPARE one type for a signed and an unsigned
        // number.
        const auto expected = std::count_if(all.begin(), all.end(), keeps);
        QCOMPARE(static_cast<long>(kept.size()), static_cast<long>(expected));
    };
    // A wanted fret of 8 keeps voicings whose lowest fret is at most two away on either side. The
    // empty braces set no limit on difficulty.
    check({8, false, {}}, [](const Voicing &v) { return v.lowestFret >= 6 && v.lowestFret <= 10; });
    check({{}, true, {}}, [](const Voicing &v) {
        // Muted strings are negative and therefore pass; only a 0 is an open string.
        return std::none_of(v.frets.begin(), v.frets.end(), [](int16_t f) { return f == 0; });
    });
    check({{}, false, Difficulty::Easy},
          [](const Voicing &v) { return v.difficulty() == Difficulty::Easy; });
    // Two choices together: of the voicings near fret 8 without open strings, the first must be
    // the E-shape barre, 022100 moved up 8 frets.
    QCOMPARE(fretsText(filterVoicings(all, {8, true, {}}).front().frets),
             QStringLiteral("8 10 10 9 8 8"));
}

// The finder keeps one hand per pattern for every fret from steadyHold()'s on, and asks below
// it: from that fret on the plain search must give that very hand wherever the pattern lies, and
// one fret below it must cost more. Open strings stay open as the pattern moves.
void tst_HandModel::steadyHand()
{
    const struct
    {
        const char *instrument;
        const char *shape; // at fret 1
    } rows[] = {
        {"guitar", "133211"}, {"guitar", "x13331"},
        {"guitar", "x1xx5x"}, {"guitar", "1x221x"},
        {"guitar", "x0222x"}, {"guitar", "012340"},
        {"guitar", "12345x"}, {"ukulele", "1114"},
        {"bass", "1x3x"},     {"8-string-guitar", "x1333211"},
    };
    // Equal costs alone would let two different hands pass as one, so the fingers and the barres
    // are compared as well.
    const auto same = [](const HandShape &a, const HandShape &b) {
        return a.playable == b.playable && a.cost == b.cost && a.fingers == b.fingers
            && a.fingersUsed == b.fingersUsed && a.barres == b.barres
            && a.indexBarre == b.indexBarre;
    };
    for (const auto &row : rows) {
        const Instrument &on = *findInstrument(row.instrument);
        const StringTuning tuning = defaultTuning(on);
        const AbsoluteFrets atOne = frets(row.shape, on.strings());
        const int highest = *std::max_element(atOne.begin(), atOne.end());
        std::vector<SteadyHand> steady;
        // Stops when the highest pressed fret reaches MaxFret: 133211 has a highest fret of 3, so
        // its last place is MaxFret - 2.
        for (int lowest = 1; lowest + highest - 1 <= MaxFret; ++lowest) {
            AbsoluteFrets at = atOne;
            uint32_t pattern = handPattern(on.strings());
            for (int16_t &fret : at) {
                // Shapes are written at fret 1, so moving to lowest adds one less than it: at
                // lowest 3, 012340 becomes 0 3 4 5 6 0. Open and muted strings are not above 0 and
                // stay.
                fret = static_cast<int16_t>(fret > 0 ? fret + lowest - 1 : fret);
                pattern = handPattern(pattern, fret, lowest);
            }
            steady.push_back(steadyHold(at, tuning, lowest, pattern));
            // Taken anew on every pass, because push_back may move the vector's elements and leave
            // an older reference dangling.
            const SteadyHand &first = steady.front();
            const QString where = QStringLiteral("%1 %2").arg(row.instrument, fretsText(at));
            // Wherever the pattern is asked about, the answer must be the one given at fret 1, its
            // from included.
            QVERIFY2(same(steady.back().hand, first.hand) && steady.back().from == first.from,
                     qPrintable(where));
            const HandShape afresh = holdFretsAfresh(at, tuning);
            // An unplayable pattern has from 0 and must fail the plain search in every place. For
            // a playable one with from 4, frets 4 and up must give the same hand and fret 3 a
            // dearer one, which proves 4 is the lowest such fret; frets 1 and 2 are not compared
            // with the plain search.
            if (!first.hand.playable)
                QVERIFY2(!afresh.playable && first.from == 0, qPrintable(where));
            else if (lowest >= first.from)
                QVERIFY2(same(afresh, first.hand), qPrintable(where));
            else if (lowest == first.from - 1)
                QVERIFY2(afresh.cost > first.hand.cost, qPrintable(where));
        }
    }
}

QTEST_APPLESS_MAIN(tst_HandModel)
#include "tst_handmodel.moc"
