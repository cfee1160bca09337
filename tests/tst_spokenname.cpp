/*
 * Checks the words a chord name is turned into for a listener, and the one-line description of a
 * whole diagram. Two of the tests are table-driven: Qt Test runs the slot ending in _data first,
 * then calls its partner once for each row. The other two walk the program's own note and chord
 * type tables, so an entry added there is tested without a new row here. A name that is not
 * understood is expected back unchanged, and the sweeps rely on that to notice a suffix with no
 * spoken form.
 */
#include "chordtext.h"
#include "naming.h"
#include "spokenname.h"
#include "tables.h"
#include "vocabulary.h"

#include <QTest>

class tst_SpokenName : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyClassicSuffixIsSpoken();
    void everyChartSuffixIsSpoken();
    void descriptions_data();
    void descriptions();
};

void tst_SpokenName::names_data()
{
    // The column names and types must match the QFETCH calls in names(), and each row streams its
    // values in this order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("major") << "CMaj"
                           << "C major";
    QTest::newRow("compound note, minor seventh") << "C#/D-m7"
                                                  << "C sharp or D flat minor seventh";
    QTest::newRow("compound note beginning with A, not A") << "A#/B-Maj"
                                                           << "A sharp or B flat major";
    QTest::newRow("bare note") << "E"
                               << "E";
    QTest::newRow("bare compound note") << "G#/A-"
                                        << "G sharp or A flat";
    QTest::newRow("seventh, not M7") << "G7"
                                     << "G seventh";
    QTest::newRow("7A5") << "F#/G-7A5"
                         << "F sharp or G flat seventh augmented fifth";
    QTest::newRow("7d5") << "B7d5"
                         << "B seventh diminished fifth";
    QTest::newRow("d7 and dim differ") << "Ad7"
                                       << "A diminished seventh";
    QTest::newRow("7s4") << "D7s4"
                         << "D seventh suspended fourth";
    QTest::newRow("m6") << "Em6"
                        << "E minor sixth";
    // The whole name comes back as it was, not "C" followed by an unread suffix. With a capital M
    // the same letters are read as "C major".
    QTest::newRow("suffix case matters") << "Cmaj"
                                         << "Cmaj";
    QTest::newRow("chart: slash chord") << "C/E"
                                        << "C over E";
    QTest::newRow("chart: sharp root, the classic suffix m7") << "C#m7"
                                                              << "C sharp minor seventh";
    QTest::newRow("chart: flat root and bass") << "Bbm7b5/Ab"
                                               << "B flat minor seventh flat five over A flat";
    // A slash starts a bass only when a note follows it; 9 is no note, so "6/9" stays whole as the
    // suffix.
    QTest::newRow("chart: 6/9 is a suffix, not a bass") << "C6/9"
                                                        << "C six nine";
    // Here the last slash is the one before the bass. Splitting at the first would leave "9/E",
    // which is no note.
    QTest::newRow("chart: 6/9 over a bass") << "C6/9/E"
                                            << "C six nine over E";
    QTest::newRow("chart: major, no suffix") << "F#"
                                             << "F sharp";
    QTest::newRow("chart: lower-case aug, not the classic Aug") << "Caug"
                                                                << "C augmented";
    QTest::newRow("chart: unknown suffix") << "Cmaj15"
                                           << "Cmaj15";
    QTest::newRow("chart: a jazz type") << "Cm6/9/Eb"
                                        << "C minor six nine over E flat";
    QTest::newRow("chart: no note after the slash") << "C/H"
                                                    << "C/H";
    QTest::newRow("not a chord at all") << "my chord"
                                        << "my chord";
}

void tst_SpokenName::names()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(spokenChordName(name.toStdString())), spoken);
}

// Whatever the classic naming prints, a listener hears words: no "#", "-" or "/".
void tst_SpokenName::everyClassicSuffixIsSpoken()
{
    // Both loops start at 1, so entry 0 of either table is not covered.
    for (std::size_t n = 1; n < Notes.size(); ++n) {
        for (std::size_t p = 1; p < ChordTypes.size(); ++p) {
            const std::string name = std::string(Notes[n]) + std::string(ChordTypes[p]);
            const QString spoken = QString::fromStdString(spokenChordName(name));
            // The space matters as much as the missing signs: an unread "CMaj" would come back
            // with no sign in it, and only the lack of a space would give it away.
            QVERIFY2(!spoken.contains('#') && !spoken.contains('-') && !spoken.contains('/')
                         && spoken.contains(' '),
                     qPrintable(spoken));
        }
    }
}

// Every chord type of the readings' vocabulary, on a flat root over a sharp bass, comes out as
// words.
void tst_SpokenName::everyChartSuffixIsSpoken()
{
    for (const ChordType &type : ChordVocabulary) {
        const std::string name = "Bb" + std::string(type.suffix) + "/F#";
        const QString spoken = QString::fromStdString(spokenChordName(name));
        // An unread name would come back starting with "Bb", so the "B flat" test catches it. The
        // hyphen is not checked here, unlike in the classic sweep.
        QVERIFY2(spoken.startsWith("B flat") && spoken.endsWith(" over F sharp")
                     && !spoken.contains('#') && !spoken.contains('/'),
                 qPrintable(QString::fromStdString(name) + " -> " + spoken));
    }
}

void tst_SpokenName::descriptions_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("description");
    QTest::newRow("C at the nut") << "x32010" << 1 << "CMaj"
                                  << "C major: x 3 2 0 1 0, top fret 1";
    QTest::newRow("nothing printed") << "xxxxxx" << 1 << ""
                                     << "No chord name: x x x x x x, top fret 1";
    // A row's digit counts from the top fret, so the spoken fret is digit + top fret - 1: with top
    // fret 5, 1 becomes 5 and 3 becomes 7. In the first row the open strings stay 0.
    QTest::newRow("absolute frets up the neck") << "133211" << 5 << "AMaj"
                                                << "A major: 5 7 7 6 5 5, top fret 5";
    QTest::newRow("two-digit frets") << "x13321" << 10 << "GMin"
                                     << "G minor: x 10 12 12 11 10, top fret 10";
}

void tst_SpokenName::descriptions()
{
    QFETCH(QString, rows);
    QFETCH(int, topFret);
    QFETCH(QString, printed);
    QFETCH(QString, description);
    // The column is declared as int, so QFETCH must read an int; it is narrowed only for this
    // call.
    const Fingering f = fingeringFrom(qPrintable(rows), static_cast<int16_t>(topFret));
    // An empty name marks a row where the naming is not compared; the description is still checked
    // below.
    if (!printed.isEmpty())
        QCOMPARE(QString::fromStdString(NameChord(f, standardTuning)), printed);
    QCOMPARE(QString::fromStdString(describeDiagram(f, printed.toStdString())), description);
}

// No application object is created, as these tests need no event loop or window.
QTEST_APPLESS_MAIN(tst_SpokenName)
#include "tst_spokenname.moc"
