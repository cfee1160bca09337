/*
 * Checks how fingerings are read as chords and how those chords, their basses and tunings are
 * spelled. A fingering in text form goes through soundingFrom() or soundingOf() to become a
 * sounding, readChord() turns that into an ordered list of readings, and symbol() spells them for
 * comparison. Most tests take their rows from a function ending in _data, while one walks through
 * every fingering of four tunings and checks the rules that tables can only sample. The tests
 * share no changing state, so they can run in any order.
 */
#include "chordtext.h"
#include "readings.h"
#include "spelling.h"
#include "tables.h"
#include "vocabulary.h"

#include <QTest>

#include <array>
#include <bit>
#include <string>

namespace {

// Keeps the order of the readings. checkReadings() splits this text again at the same separator,
// so a symbol must not contain a comma followed by a space.
QString listed(const Readings &readings, Spelling spelling = Spelling::Charts)
{
    QStringList symbols;
    for (const Reading &r : readings)
        symbols << QString::fromStdString(symbol(r, spelling));
    return symbols.join(QStringLiteral(", "));
}

// The top reading is `top`, each of `also` is listed after it and none of `never` is listed.
void checkReadings(const Readings &readings, const QString &top, const QStringList &also,
                   const QStringList &never)
{
    // The list is built before the empty check, which is harmless since no readings give an empty
    // text; front() further down does need that check.
    const QString all = listed(readings);
    QVERIFY2(!readings.empty(), "no reading");
    QCOMPARE(QString::fromStdString(symbol(readings.front(), Spelling::Charts)), top);
    const QStringList symbols = all.split(QStringLiteral(", "));
    // Position 0 is the top reading and -1 means absent, so "greater than 0" demands that the
    // symbol is listed and comes after the top one.
    for (const QString &other : also)
        QVERIFY2(symbols.indexOf(other) > 0, qPrintable(other + " missing from " + all));
    for (const QString &other : never)
        QVERIFY2(!symbols.contains(other), qPrintable(other + " listed in " + all));
}

// The digits of the fingering are rows of the box, counted from topFret: row 3 with top fret 5 is
// fret 7. The preset is used as a tuning index without a check, so a row has to name one that
// exists.
Sounding soundingFrom(const QString &fingering, int topFret, int preset)
{
    return soundingOf(fingeringFrom(qPrintable(fingering), static_cast<int16_t>(topFret)),
                      presetNotes(static_cast<std::size_t>(preset)));
}

} // namespace

class tst_Readings : public QObject
{
    Q_OBJECT

private slots:
    void ranking_data();
    void ranking();
    void vocabulary_data();
    void vocabulary();
    void spelling_data();
    void spelling();
    void noteNames_data();
    void noteNames();
    void tunings_data();
    void tunings();
    void chartNames();
    void everyFingeringReadsItsNotes();
    void jazzShapes_data();
    void jazzShapes();
    void nameAs_data();
    void nameAs();
};

void tst_Readings::ranking_data()
{
    QTest::addColumn<QString>("fingering"); // rows of the box, as the window shows them
    QTest::addColumn<int>("topFret");
    QTest::addColumn<int>("preset"); // Tunings row
    QTest::addColumn<QString>("top"); // "" when there is no reading
    QTest::addColumn<QStringList>("also"); // further readings that must be listed after it
    QTest::addColumn<QStringList>("never"); // readings that must not be listed

    // A beginner's chart.
    QTest::newRow("C/E, never Em#5")
        << "032010" << 1 << 0 << "C/E" << QStringList() << QStringList {"Em#5"};
    QTest::newRow("D/F#") << "200232" << 1 << 0 << "D/F#" << QStringList() << QStringList();
    QTest::newRow("E5") << "022xxx" << 1 << 0 << "E5" << QStringList() << QStringList();
    QTest::newRow("Asus2") << "x02200" << 1 << 0 << "Asus2" << QStringList {"Esus4/A"}
                           << QStringList();
    // B, F, A and D fit both symbols completely. Bm7b5 stands on its own root while Dm6 would need
    // a slash, and that puts it first.
    QTest::newRow("Bm7b5") << "x2323x" << 1 << 0 << "Bm7b5" << QStringList {"Dm6/B"}
                           << QStringList();
    QTest::newRow("Cmaj7") << "x32000" << 1 << 0 << "Cmaj7" << QStringList() << QStringList();
    QTest::newRow("Cadd9") << "x32030" << 1 << 0 << "Cadd9" << QStringList() << QStringList();
    QTest::newRow("Fmaj7") << "xx3210" << 1 << 0 << "Fmaj7" << QStringList() << QStringList();
    QTest::newRow("Dsus2") << "xx0230" << 1 << 0 << "Dsus2" << QStringList {"Asus4/D"}
                           << QStringList();
    QTest::newRow("C") << "x32010" << 1 << 0 << "C" << QStringList() << QStringList();
    QTest::newRow("Am") << "x02210" << 1 << 0 << "Am" << QStringList {"C6/A"} << QStringList();

    // Tie-breaks: the same notes over another bass.
    QTest::newRow("C A E G over C: C6")
        << "x32213" << 1 << 0 << "C6" << QStringList {"Am7/C"} << QStringList();
    // The same four notes as in the row before, with A now lowest: the reading whose root is the
    // bass comes first, so the two symbols change places.
    QTest::newRow("A C E G over A: Am7")
        << "x02010" << 1 << 0 << "Am7" << QStringList {"C6/A"} << QStringList();
    // G is the root of neither reading and neither leaves a tone out, so the rules after those two
    // have to decide, and Am7 goes ahead of C6.
    QTest::newRow("A C E G over G: Am7/G")
        << "3x2213" << 1 << 0 << "Am7/G" << QStringList {"C6/G"} << QStringList();
    QTest::newRow("B D F A over D: Dm6")
        << "xx0201" << 1 << 0 << "Dm6" << QStringList {"Bm7b5/D"} << QStringList();
    QTest::newRow("B D F A over F: Dm6/F")
        << "1x0201" << 1 << 0 << "Dm6/F" << QStringList {"Bm7b5/F"} << QStringList();
    // Am/C holds all its tones, whereas C6 would lack G. A complete chord over another bass goes
    // ahead of an incomplete one on its root.
    QTest::newRow("C E A over C: Am/C, not C6 without its fifth")
        << "x3221x" << 1 << 0 << "Am/C" << QStringList {"C6"} << QStringList();
    QTest::newRow("G B E over G: Em/G")
        << "xxx000" << 1 << 0 << "Em/G" << QStringList {"G6"} << QStringList();
    // E5 is complete with E and B, while Bsus4 lacks its fifth F#, so the slash chord wins here as
    // well.
    QTest::newRow("B E over B: E5/B")
        << "xxxx00" << 1 << 0 << "E5/B" << QStringList {"Bsus4"} << QStringList();
    QTest::newRow("G B F#: Gmaj7 without its fifth")
        << "xxx002" << 1 << 0 << "Gmaj7" << QStringList() << QStringList();
    // The four notes lie three semitones apart, so each of them can be the root of a complete
    // dim7. The one in the bass needs no slash and leads.
    QTest::newRow("dim7 on every note")
        << "x3424x" << 1 << 0 << "Cdim7" << QStringList {"Ebdim7/C", "F#dim7/C", "Adim7/C"}
        << QStringList();
    QTest::newRow("C D G over D: Gsus4/D")
        << "xx001x" << 1 << 0 << "Gsus4/D" << QStringList {"Csus2/D"} << QStringList();
    // G, F, B and E sound. The fifth D, the ninth A and the eleventh C are missing, and a 13 chord
    // may do without all three.
    QTest::newRow("G13 without 5, 9 and 11")
        << "3x345x" << 1 << 0 << "G13" << QStringList() << QStringList();
    QTest::newRow("E7#9 without its fifth")
        << "x7678x" << 1 << 0 << "E7#9" << QStringList() << QStringList();
    QTest::newRow("C9") << "x3233x" << 1 << 0 << "C9" << QStringList() << QStringList();
    QTest::newRow("C7/Bb") << "6x555x" << 1 << 0 << "C7/Bb" << QStringList() << QStringList();
    QTest::newRow("E/G#") << "4x2100" << 1 << 0 << "E/G#" << QStringList() << QStringList();
    QTest::newRow("B/D#, spelled from B")
        << "x6444x" << 1 << 0 << "B/D#" << QStringList() << QStringList();
    QTest::newRow("Ab/C") << "x3111x" << 1 << 0 << "Ab/C" << QStringList() << QStringList();

    // Top fret and tunings.
    QTest::newRow("barre at fret 5: A")
        << "133211" << 5 << 0 << "A" << QStringList() << QStringList();
    QTest::newRow("barre at fret 24: E")
        << "133211" << 24 << 0 << "E" << QStringList() << QStringList();
    // Tuning 1 has D, A and D on its three lowest strings, so the open strings alone give the root
    // and the fifth.
    QTest::newRow("Drop D: D5 on three open strings")
        << "000xxx" << 1 << 1 << "D5" << QStringList() << QStringList();
    QTest::newRow("Open E: E") << "000000" << 1 << 3 << "E" << QStringList() << QStringList();
    QTest::newRow("Drop G, open") << "000000" << 1 << 2 << "G/D" << QStringList() << QStringList();

    // Nothing to read.
    QTest::newRow("one pitch class") << "0xxxx0" << 1 << 0 << "" << QStringList() << QStringList();
    QTest::newRow("nothing sounds") << "xxxxxx" << 1 << 0 << "" << QStringList() << QStringList();
    // D#, A and D are three different pitch classes, but no type of the vocabulary holds them all,
    // so the list is empty even though enough notes sound.
    QTest::newRow("a cluster") << "xx123x" << 1 << 0 << "" << QStringList() << QStringList();
}

void tst_Readings::ranking()
{
    QFETCH(QString, fingering);
    QFETCH(int, topFret);
    QFETCH(int, preset);
    QFETCH(QString, top);
    QFETCH(QStringList, also);
    QFETCH(QStringList, never);
    const Readings readings = readChord(soundingFrom(fingering, topFret, preset));
    // An empty top in the table means that no reading at all is expected; the return keeps
    // checkReadings() from failing on the empty list.
    if (top.isEmpty()) {
        QVERIFY2(readings.empty(), qPrintable(listed(readings)));
        return;
    }
    checkReadings(readings, top, also, never);
}

// Each type of the vocabulary, on C, holds exactly the tones a chart symbol stands for.
void tst_Readings::vocabulary_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("tones"); // from C
    QTest::addColumn<QString>("omittable");
    // Note names are compared as pitch classes, so Gb and F# mean the same tone here. An altered
    // fifth is part of what the symbol says and may not be left out, as in 7#5 and dim; a plain
    // fifth may, except in the type "5", where a single note would remain.
    const struct
    {
        const char *suffix, *tones, *omittable;
    } rows[] = {
        {"5", "C G", ""},
        {"", "C E G", "G"},
        {"m", "C Eb G", "G"},
        {"aug", "C E G#", ""},
        {"dim", "C Eb Gb", ""},
        {"sus2", "C D G", "G"},
        {"sus4", "C F G", "G"},
        {"6", "C E G A", "G"},
        {"m6", "C Eb G A", "G"},
        {"6/9", "C D E G A", "G"},
        {"7", "C E G Bb", "G"},
        {"maj7", "C E G B", "G"},
        {"m7", "C Eb G Bb", "G"},
        {"mMaj7", "C Eb G B", "G"},
        {"m7b5", "C Eb Gb Bb", ""},
        {"dim7", "C Eb Gb A", ""},
        {"7sus4", "C F G Bb", "G"},
        {"7#5", "C E G# Bb", ""},
        {"7b5", "C E Gb Bb", ""},
        {"add9", "C D E G", "G"},
        {"madd9", "C D Eb G", "G"},
        {"9", "C D E G Bb", "G"},
        {"maj9", "C D E G B", "G"},
        {"m9", "C D Eb G Bb", "G"},
        {"7b9", "C Db E G Bb", "G"},
        {"7#9", "C D# E G Bb", "G"},
        {"11", "C D E F G Bb", "D G"},
        {"m11", "C D Eb F G Bb", "D G"},
        {"13", "C D E F G A Bb", "D F G"},
        {"add11", "C E F G", "G"},
        {"madd11", "C Eb F G", "G"},
        {"m6/9", "C D Eb G A", "G"},
        {"9sus4", "C D F G Bb", "G"},
        {"7#11", "C E F# G Bb", "G"},
        {"maj7#11", "C E F# G B", "G"},
        {"mMaj9", "C D Eb G B", "G"},
        {"maj7#5", "C E G# B", ""},
        {"7b13", "C E G Ab Bb", "G"},
        {"9#5", "C D E G# Bb", ""},
        {"m13", "C D Eb F G A Bb", "D F G"},
        {"maj13", "C D E F G A B", "D F G"},
        {"maj11", "C D E F G B", "D G"},
        {"9#11", "C D E F# G Bb", "G"},
        {"9b5", "C D E Gb Bb", ""},
        {"maj7b5", "C E Gb B", ""},
        {"maj9#5", "C D E G# B", ""},
        {"7#5#9", "C D# E G# Bb", ""},
        {"7#5b9", "C Db E G# Bb", ""},
        {"7b9#9", "C Db D# E G Bb", "G"},
        {"13b9", "C Db E F G A Bb", "F G"},
        {"13#9", "C D# E F G A Bb", "F G"},
    };
    // The major type has an empty suffix, so its row needs a name of its own.
    for (const auto &row : rows)
        QTest::newRow(*row.suffix ? row.suffix : "major")
            << row.suffix << row.tones << row.omittable;
}

void tst_Readings::vocabulary()
{
    QFETCH(QString, suffix);
    QFETCH(QString, tones);
    QFETCH(QString, omittable);
    // Turns names into a set with one bit for each pitch class. The optional from parseNoteName()
    // is read without a check, so each name in the table must be valid.
    auto setOf = [](const QString &names) {
        PitchClassSet set = 0;
        for (const QString &name : names.split(' ', Qt::SkipEmptyParts))
            set |= static_cast<PitchClassSet>(1u << *parseNoteName(name.toStdString()));
        return set;
    };
    const auto type = chordTypeWithSuffix(suffix.toStdString());
    // Both uses of *type below depend on this check: a suffix missing from the vocabulary ends the
    // row here.
    QVERIFY(type);
    const PitchClass c = *parseNoteName("C");
    QCOMPARE(chordTones(c, *type), setOf(tones));
    PitchClassSet fromC = 0;
    // The omittable bits count semitones above the root, whereas setOf() gives pitch classes, so
    // each bit is moved up by c and wrapped at 12. For the fifth G, bit 7 becomes bit (c + 7) %
    // 12.
    for (int step = 0; step < 12; ++step) {
        if (ChordVocabulary[*type].omittable & (1u << step))
            fromC |= static_cast<PitchClassSet>(1u << ((c + step) % 12));
    }
    QCOMPARE(fromC, setOf(omittable));
    // The bass equals the root and nothing is omitted, so the symbol must be the plain "C" plus
    // suffix, without a slash.
    QCOMPARE(symbol({c, *type, c, 0}, Spelling::Charts), "C" + suffix.toStdString());
}

void tst_Readings::spelling_data()
{
    // Each fingering carries its expected symbol under the three spellings. Charts mixes the two
    // signs, with Bb and Eb but F# and C#m, while the other two columns keep to one sign
    // throughout.
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<QString>("charts");
    QTest::addColumn<QString>("sharps");
    QTest::addColumn<QString>("flats");
    QTest::newRow("Bb") << "x13331"
                        << "Bb"
                        << "A#"
                        << "Bb";
    QTest::newRow("Eb") << "xx1343"
                        << "Eb"
                        << "D#"
                        << "Eb";
    QTest::newRow("F#") << "244322"
                        << "F#"
                        << "F#"
                        << "Gb";
    QTest::newRow("C#m") << "x46654"
                         << "C#m"
                         << "C#m"
                         << "Dbm";
    QTest::newRow("Ab/C: the bass follows") << "x3111x"
                                            << "Ab/C"
                                            << "G#/C"
                                            << "Ab/C";
    // Under Charts the bass is named as the third of E, hence G#. Under Flats the setting
    // outweighs the letter, and the same note becomes Ab.
    QTest::newRow("E/G#: a sharp bass under a natural root") << "4x2100"
                                                             << "E/G#"
                                                             << "E/G#"
                                                             << "E/Ab";
    QTest::newRow("C7/Bb: a flat bass under a natural root") << "6x555x"
                                                             << "C7/Bb"
                                                             << "C7/A#"
                                                             << "C7/Bb";
    QTest::newRow("B/D#, not B/Eb") << "x6444x"
                                    << "B/D#"
                                    << "B/D#"
                                    << "B/Eb";
    // The bass lies three semitones above Ab. Counting letters would call this minor third Cb, but
    // the plain name B is expected.
    QTest::newRow("Abm/B: no Cb") << "x2x14x"
                                  << "Abm/B"
                                  << "G#m/B"
                                  << "Abm/B";
}

void tst_Readings::spelling()
{
    QFETCH(QString, fingering);
    const Readings readings = readChord(soundingFrom(fingering, 1, 0));
    QVERIFY(!readings.empty());
    const Reading top = readings.front();
    // QTEST compares with the named column of the current row, which is why the three expected
    // spellings are not fetched above.
    QTEST(QString::fromStdString(symbol(top, Spelling::Charts)), "charts");
    QTEST(QString::fromStdString(symbol(top, Spelling::Sharps)), "sharps");
    QTEST(QString::fromStdString(symbol(top, Spelling::Flats)), "flats");
}

// The bass as a chord on each root calls it, for every interval, under chart spelling: one
// letter per degree where that needs a single accidental at most.
void tst_Readings::noteNames_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("above"); // the bass 0..11 semitones above the root
    // The position in the list is the distance in semitones, so entry 0 is the root itself. Entry
    // 8 is named as a raised fifth: G# above C, and B above Eb.
    QTest::newRow("C") << "C" << QString("C Db D Eb E F Gb G G# A Bb B").split(' ');
    QTest::newRow("A") << "A" << QString("A Bb B C C# D Eb E F F# G G#").split(' ');
    QTest::newRow("Eb") << "Eb" << QString("Eb E F Gb G Ab A Bb B C Db D").split(' ');
    // Entry 11 is the major seventh. By letter it would be E#, but a natural note has the simpler
    // name, so F is expected.
    QTest::newRow("F#") << "F#" << QString("F# G G# A A# B C C# D D# E F").split(' ');
    QTest::newRow("Ab") << "Ab" << QString("Ab A Bb B C Db D Eb E F Gb G").split(' ');
}

void tst_Readings::noteNames()
{
    QFETCH(QString, root);
    QFETCH(QStringList, above);
    const PitchClass r = *parseNoteName(root.toStdString());
    // The root's own name is checked first, because the names above it depend on how it is
    // spelled.
    QCOMPARE(QString::fromLatin1(noteName(r, Spelling::Charts)), root);
    QStringList got;
    for (int i = 0; i < 12; ++i)
        got << QString::fromStdString(
            bassName(r, static_cast<PitchClass>((r + i) % 12), Spelling::Charts));
    QCOMPARE(got, above);
}

void tst_Readings::tunings_data()
{
    // A row with empty notes is one that must be refused, and reason is then a part of the
    // expected error text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notes"); // Notes texts joined by spaces, or "" when refused
    QTest::addColumn<QString>("reason");
    QTest::newRow("standard") << "E A D G B E"
                              << "E A D G B E"
                              << "";
    QTest::newRow("run together") << "DADGBE"
                                  << "D A D G B E"
                                  << "";
    // Each b after a letter is taken as a flat, so twelve characters give six strings. The result
    // uses the program's own note texts, in which D#/E- stands for both spellings.
    QTest::newRow("flats run together") << "EbAbDbGbBbEb"
                                        << "D#/E- G#/A- C#/D- F#/G- A#/B- D#/E-"
                                        << "";
    QTest::newRow("lower case, commas") << "d,a,d,g,b,e"
                                        << "D A D G B E"
                                        << "";
    QTest::newRow("the program's own texts") << "E B E G#/A- B E"
                                             << "E B E G#/A- B E"
                                             << "";
    // The names are reduced to pitches: E# comes back as F and Cb as B, not as they were typed.
    QTest::newRow("E# and Cb are F and B") << "E# A D G Cb E"
                                           << "F A D G B E"
                                           << "";
    QTest::newRow("five") << "E A D G B"
                          << ""
                          << "5 strings";
    QTest::newRow("seven") << "B E A D G B E"
                           << ""
                           << "7 strings";
    // H is the German name for B natural; it is refused, and the message quotes it.
    QTest::newRow("H") << "E A D G H E"
                       << ""
                       << "\"H\" is not a note name";
    QTest::newRow("lower case e run together") << "DADGBe"
                                               << "D A D G B E"
                                               << "";
    // Without separators the b joins the g before it, which leaves e, a, d, gb and e: five
    // strings. The row with commas shows that a lower case b standing alone is read as the note B.
    QTest::newRow("lower case b run together is a flat") << "eadgbe"
                                                         << ""
                                                         << "5 strings";
    QTest::newRow("double sharp") << "E A D G## B E"
                                  << ""
                                  << "\"G##\" is not a note name";
    QTest::newRow("empty") << ""
                           << ""
                           << "no tuning";
    // A hundred letters would also be the wrong number of strings, but the message must speak of
    // the length.
    QTest::newRow("long") << QString(100, 'E') << ""
                          << "too long";
}

void tst_Readings::tunings()
{
    QFETCH(QString, text);
    QFETCH(QString, notes);
    QFETCH(QString, reason);
    std::string error;
    const auto tuning = parseTuning(text.toStdString(), &error);
    // A refused tuning has to come with its reason, so the error text is checked along with the
    // empty result.
    if (notes.isEmpty()) {
        QVERIFY(!tuning);
        QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
        return;
    }
    QVERIFY2(tuning, error.c_str());
    QStringList got;
    // The notes are string views, which need not end in a NUL, so the length is passed along with
    // the pointer.
    for (std::string_view note : *tuning)
        got << QString::fromLatin1(note.data(), note.size());
    QCOMPARE(got.join(' '), notes);
}

void tst_Readings::chartNames()
{
    QCOMPARE(chartName(soundingFrom("032010", 1, 0), Spelling::Charts), "C/E");
    // One sounding note gives no chord reading, as the ranking table shows, but a chart still gets
    // the name of the note, spelled as the setting asks.
    QCOMPARE(chartName(soundingFrom("x1xxxx", 1, 0), Spelling::Charts), "Bb");
    QCOMPARE(chartName(soundingFrom("x1xxxx", 1, 0), Spelling::Sharps), "A#");
    QCOMPARE(chartName(soundingFrom("xx123x", 1, 0), Spelling::Charts), "");
    QCOMPARE(chartName(soundingFrom("xxxxxx", 1, 0), Spelling::Charts), "");
    // Texts that are no note names take no part, as in the classic naming.
    OpenStrings notes = standardTuning;
    // With its text unknown, the lowest string drops out and the C on the next one becomes the
    // bass. The shape that read C/E above is now plain C.
    notes[0] = "H";
    QCOMPARE(chartName(soundingOf(fingeringFrom("032010"), notes), Spelling::Charts), "C");
    // None of these is taken as an open note. That includes "G#" and "B-", each one half of a
    // two-name text, and the lower case "e", so six open strings name nothing.
    notes = {"??", "", "x", "G#", "e", "B-"};
    QCOMPARE(chartName(soundingOf(fingeringFrom("000000"), notes), Spelling::Charts), "");
    // The same texts, but with the first string fretted in row 1: the expected name is A, although
    // that string played open gave none.
    QCOMPARE(chartName(soundingOf(fingeringFrom("1xxxxx"), notes), Spelling::Charts), "A");
}

void tst_Readings::everyFingeringReadsItsNotes()
{
    // Each reading holds every sounding pitch class, misses only tones its type may leave out,
    // names those in `omitted`, stands on the lowest sounding note and is listed once; the
    // ranking's first three rules hold from each reading to the next.
    for (int preset = 0; preset <= 3; ++preset) {
        // Notes are looked up once per tuning, outside the inner loops, which go through 24 top
        // frets times 117649 codes, or about 11.3 million fingerings over the four tunings.
        const OpenStrings notes = presetNotes(static_cast<std::size_t>(preset));
        Fingering f;
        for (int top = 1; top <= 24; ++top) {
            f.TopFret = static_cast<int16_t>(top);
            for (int code = 0; code < 7 * 7 * 7 * 7 * 7 * 7; ++code) {
                PitchClassSet sounding = 0;
                int bass = -1;
                // The code is read as six digits in base 7, with the lowest digit for string 1. A
                // digit less one is the value of the string: -1 silent, 0 open, 1 to 5 a row. Code
                // 7, for instance, silences string 1, opens string 2 and silences the rest.
                for (int s = 1, c = code; s <= 6; ++s, c /= 7) {
                    const int v = c % 7 - 1;
                    f.Frets[s] = static_cast<int16_t>(v);
                    if (v < 0)
                        continue;
                    // GetNoteIndex() counts from 1, hence the subtraction. The pitch is worked out
                    // here apart from soundingOf(), so that a mistake there cannot hide itself. A
                    // row counts from the top fret, so row 3 at top fret 5 adds 7 semitones, while
                    // an open string adds none.
                    const int open = GetNoteIndex(notes[s - 1]) - 1;
                    const int pc = (open + (v > 0 ? top - 1 + v : 0)) % 12;
                    // The first string that sounds gives the bass, and later strings do not
                    // replace it, even if one of them is lower in pitch because the first is
                    // fretted high up.
                    if (bass < 0)
                        bass = pc;
                    sounding |= static_cast<PitchClassSet>(1u << pc);
                }
                const Readings readings = readChord(soundingOf(f, notes));
                static_assert(ChordVocabulary.size() <= 64, "one bit per type in seen");
                std::array<uint64_t, 12> seen {}; // bit t of seen[root]: type t listed
                // False, false and 0 make the lowest starting key, so the first reading has
                // nothing before it to fall behind.
                std::tuple<bool, bool, int> previous {false, false, 0};
                for (const Reading &r : readings) {
                    const ChordType &type = ChordVocabulary.at(r.type);
                    const PitchClassSet tones = chordTones(r.root, r.type);
                    PitchClassSet omittable = 0, omitted = 0;
                    // The type and the reading both store their tones as steps above the root.
                    // They are turned into pitch classes here so that they can be compared with
                    // the notes that sound.
                    for (int step = 0; step < 12; ++step) {
                        const auto pc = static_cast<PitchClassSet>(1u << ((r.root + step) % 12));
                        if (type.omittable & (1u << step))
                            omittable |= pc;
                        if (r.omitted & (1u << step))
                            omitted |= pc;
                    }
                    // For C, E and A read as C6, the tones are C, E, G and A. No sounding note
                    // lies outside them, the missing G may be left out, and `omitted` must name
                    // exactly G. The last condition refuses a root and type already listed for
                    // this fingering.
                    const bool fits = (sounding & ~tones) == 0
                        && (tones & ~sounding & ~omittable) == 0 && omitted == (tones & ~sounding)
                        && r.bass == bass && !(seen[r.root] & (uint64_t {1} << r.type));
                    seen[r.root] |= uint64_t {1} << r.type;
                    // Tuples compare from left to right and false sorts before true: complete
                    // chords first, then those on their own root, then the lower rank. Equal keys
                    // may follow each other in either order.
                    const std::tuple<bool, bool, int> key {r.omitted != 0, r.isSlash(), type.rank};
                    // The message is put together inside the branch, as formatting it for each of
                    // the millions of readings would be slow. QFAIL leaves the function, so the
                    // first mismatch ends the walk.
                    if (!fits || key < previous) {
                        QFAIL(
                            qPrintable(QStringLiteral("preset %1 top %2 code %3: %4 in %5")
                                           .arg(preset)
                                           .arg(top)
                                           .arg(code)
                                           .arg(QString::fromStdString(symbol(r, Spelling::Charts)))
                                           .arg(listed(readings))));
                    }
                    previous = key;
                }
                // A single pitch class, however often it is doubled, must not be read as a chord,
                // and neither must silence.
                if (std::popcount(sounding) < 2 && !readings.empty())
                    QFAIL("a reading of fewer than two pitch classes");
            }
        }
    }
}

// Grips from chord books for the jazz vocabulary, in standard tuning, each read back as its type;
// `notes` are what the grip sounds, low to high, so a mistyped grip fails on its notes first.
void tst_Readings::jazzShapes_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("also"); // further readings listed after it
    QTest::addColumn<QStringList>("never");

    // The last two columns hold symbols separated by spaces, and an empty text gives an empty
    // list. Rows count from topFret, so "2x231x" at 7 is frets 8, 8, 9 and 7 on the strings that
    // sound.
    const struct
    {
        const char *fingering;
        int topFret;
        const char *notes, *top, *also, *never;
    } rows[] = {
        {"x35352", 1, "C G Bb E F#", "C7#11", "", ""},
        {"x32002", 1, "C E G B F#", "Cmaj7#11", "", ""},
        // Without the fifth, #11 and b5 are the same notes: the reading that leaves nothing
        // out names it, the other follows.
        {"x32332", 1, "C E Bb D F#", "C9b5", "C9#11", ""},
        {"2x231x", 7, "C Bb E F#", "C7b5", "C7#11", ""},
        {"x3445x", 1, "C F# B E", "Cmaj7b5", "", ""},
        {"x32100", 1, "C E G# B E", "Cmaj7#5", "", ""},
        {"x32434", 1, "C E B D G#", "Cmaj9#5", "E7b13/C", ""},
        {"x32344", 1, "C E Bb D# G#", "C7#5#9", "", ""},
        {"x32324", 1, "C E Bb C# G#", "C7#5b9", "", ""},
        {"x3234x", 1, "C E Bb D#", "C7#9", "", ""},
        {"x32325", 1, "C E Bb C# A", "C13b9", "", ""},
        {"x32345", 1, "C E Bb D# A", "C13#9", "", ""},
        {"x35354", 1, "C G Bb E G#", "C7b13", "", ""},
        {"x31233", 1, "C Eb A D G", "Cm6/9", "", ""},
        {"x3143x", 1, "C Eb B D", "CmMaj9", "", ""},
        {"x32435", 1, "C E B D A", "Cmaj13", "", ""},
        {"x31335", 1, "C Eb Bb D A", "Cm13", "", ""},
        {"x32011", 1, "C E G C F", "Cadd11", "", ""},
        {"x00210", 1, "A D A C E", "Amadd11", "C6/9/A", ""},
        {"x33333", 1, "C F Bb D G", "C9sus4", "Bb6/9/C", ""},
        {"x11111", 5, "D G C E A", "D9sus4", "", ""},
        {"x32334", 1, "C E Bb D G#", "C9#5", "", ""},
        // Plainer readings keep their place: C6/9 without its fifth is no Am(add11)/C, and the
        // common "C11" grip without its fifth stays Bb(add9)/C, C9sus4 after it.
        {"x3223x", 1, "C E A D", "C6/9", "", "Amadd11/C"},
        {"x3333x", 1, "C F Bb D", "Bbadd9/C", "C9sus4", ""},
        {"x32010", 1, "C E G C E", "C", "", ""},
        {"x02010", 1, "A E G C E", "Am7", "C6/A", ""},
    };
    for (const auto &row : rows) {
        QTest::newRow(row.fingering) << row.fingering << row.topFret << row.notes << row.top
                                     << QString(row.also).split(' ', Qt::SkipEmptyParts)
                                     << QString(row.never).split(' ', Qt::SkipEmptyParts);
    }
}

void tst_Readings::jazzShapes()
{
    QFETCH(QString, fingering);
    QFETCH(int, topFret);
    QFETCH(QString, notes);
    QFETCH(QString, top);
    QFETCH(QStringList, also);
    QFETCH(QStringList, never);
    const Fingering f = fingeringFrom(qPrintable(fingering), static_cast<int16_t>(topFret));
    // Lists are used here rather than sets, so the order of the strings and any doubled note have
    // to agree with the table too.
    QList<int> sounded, named;
    for (int s = 1; s <= 6; ++s) {
        if (f.Frets[s] == Fingering::Muted)
            continue;
        // Row 2 at top fret 7 is fret 8, which on the low E string gives C. An open string stays
        // at 0 whatever the top fret is.
        const int fret = f.Frets[s] == Fingering::Open ? 0 : topFret + f.Frets[s] - 1;
        sounded << (*parseNoteName(standardTuning[s - 1]) + fret) % 12;
    }
    for (const QString &name : notes.split(' '))
        named << *parseNoteName(name.toStdString());
    // This comes before the reading is checked, so a failure here points to the grip or its listed
    // notes and not to the ranking.
    QCOMPARE(sounded, named);

    checkReadings(readChord(soundingOf(f, standardTuning)), top, also, never);
}

// Name As adds the chord over a bass only where a chart writer would: right after a top reading
// that stands over its seventh, sixth or ninth. "" where nothing is added.
void tst_Readings::nameAs_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<QString>("first"); // the top reading
    QTest::addColumn<QString>("second"); // the added chord over the bass, or ""

    // C, D, A and F# sound. The chord without its seventh is D, and the seventh stays on as the
    // bass, which gives D/C as the second choice.
    QTest::newRow("D7/C: D/C") << "x30232"
                               << "D7/C"
                               << "D/C";
    QTest::newRow("Cmaj7/B: C/B") << "x22010"
                                  << "Cmaj7/B"
                                  << "C/B";
    QTest::newRow("Am7/G: Am/G") << "3x2210"
                                 << "Am7/G"
                                 << "Am/G";
    QTest::newRow("Gmaj7/F#: G/F#") << "2x0003"
                                    << "Gmaj7/F#"
                                    << "G/F#";
    // The bass G is the ninth of F. Taking it out of the chord leaves the plain triad F over G.
    QTest::newRow("Fadd9/G: F/G") << "3x3211"
                                  << "Fadd9/G"
                                  << "F/G";
    QTest::newRow("Cadd9/D: C/D") << "xx0010"
                                  << "Cadd9/D"
                                  << "C/D";
    // The chord that remains need not be a major or minor triad: D7sus4 without its seventh C is
    // Dsus4.
    QTest::newRow("Dsus4 over its seventh") << "x30233"
                                            << "D7sus4/C"
                                            << "Dsus4/C";
    // Over the root, third or fifth nothing is added; G B D E over E is Em7, not G/E.
    QTest::newRow("Em7") << "022033"
                         << "Em7"
                         << "";
    QTest::newRow("Bm7b5") << "x2323x"
                           << "Bm7b5"
                           << "";
    // E is the third of C and already belongs to the plain triad, so the top reading is the slash
    // chord itself and there is nothing to add.
    QTest::newRow("C/E") << "032010"
                         << "C/E"
                         << "";
    QTest::newRow("D/F#") << "200232"
                          << "D/F#"
                          << "";
    QTest::newRow("C") << "x32010"
                       << "C"
                       << "";
}

void tst_Readings::nameAs()
{
    QFETCH(QString, fingering);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Sounding sounding = soundingOf(fingeringFrom(qPrintable(fingering)), standardTuning);
    const std::vector<Reading> offered = nameAsReadings(sounding);
    const Readings readings = readChord(sounding);
    QStringList symbols;
    for (const Reading &r : offered)
        symbols << QString::fromStdString(symbol(r, Spelling::Charts));
    QVERIFY(!symbols.isEmpty());
    QCOMPARE(symbols.first(), first);
    // The readings themselves stay in their order around the one added.
    std::vector<Reading> rest = offered;
    if (!second.isEmpty()) {
        // value() gives an empty text when there is no second entry, so this comparison fails
        // before offered[1] is touched.
        QCOMPARE(symbols.value(1), second);
        QVERIFY(offered[1].isSlash());
        // The added chord must not contain the bass: D/C has the tones D, F# and A, without C.
        // That sets it apart from the readings of readChord(), which hold every note that sounds.
        QVERIFY(!(chordTones(offered[1].root, offered[1].type) & (1u << sounding.bass)));
        // Taking out the second entry must leave the plain readings. Where nothing is to be added
        // the list stays whole, so an unwanted extra entry fails the same final comparison.
        rest.erase(rest.begin() + 1);
    }
    QCOMPARE(rest, std::vector<Reading>(readings.begin(), readings.end()));
}

// The tests work on text and numbers and open no window, so no application object is needed.
QTEST_APPLESS_MAIN(tst_Readings)
#include "tst_readings.moc"
