#include "chordtext.h"
#include "fingering.h"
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
};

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
    QVERIFY(Notes[0].empty() && Patterns[0].empty() && ChordTypes[0].empty());
    for (int p = 1; p <= 13; ++p) {
        QCOMPARE(int(Patterns[p].size()), 12);
        QCOMPARE(Patterns[p][0], '1');
    }
    // The minor seventh holds semitone 10 and is written "m7"; the dominant seventh is "7".
    QCOMPARE(Patterns[6], "100010010010");
    QCOMPARE(ChordTypes[6], "7");
    QCOMPARE(Patterns[7], "100100010010");
    QCOMPARE(ChordTypes[7], "m7");
    // Drop G tunes its top string down to D, as its caption says.
    QCOMPARE(Tunings[2][6], "D");
    QCOMPARE(Tunings[3][4], "G#/A-");
    for (int preset = 4; preset <= 6; ++preset) {
        for (int col = 0; col <= 6; ++col)
            QVERIFY(Tunings[preset][col].empty());
    }
    for (int preset = 0; preset <= 3; ++preset) {
        for (int s = 1; s <= 6; ++s)
            QVERIFY2(GetNoteIndex(Tunings[preset][s]) > 0, "every preset note is a note name");
    }
}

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
    f.ClearFrets();
    f.Frets[2] = static_cast<int16_t>(before);
    f.DrawDot(2, static_cast<int16_t>(row));
    QCOMPARE(f.Frets[2], after);
    for (int s : {1, 3, 4, 5, 6})
        QCOMPARE(f.Frets[s], Fingering::Muted);
}

void tst_Fingering::drawDotSequences()
{
    Fingering f;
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
    Fingering f = fingeringFrom("012345", 7);
    f.Frets[0] = 3;
    f.ClearFrets();
    QCOMPARE(f.TopFret, 7);
    QCOMPARE(f.Frets[0], 3);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(f.Frets[s], Fingering::Muted);
    for (int s = 1; s <= 6; ++s)
        QVERIFY(GetNote(f, standardTuning, s).empty());
}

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
    QTest::newRow("open ignores top fret") << "xxx0xx" << 12 << "G" << 4 << "G";
    QTest::newRow("muted") << "xxxxxx" << 1 << "B" << 5 << "";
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
    if (string >= 1 && string <= 6)
        notes[string - 1] = open;
    QCOMPARE(QString::fromStdString(std::string(GetNote(f, notes, static_cast<int16_t>(string)))),
             note);
}

void tst_Fingering::getNoteStaysInTable()
{
    // Values no press can store still give one of the twelve names, never a read past Notes.
    Fingering f;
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

QTEST_APPLESS_MAIN(tst_Fingering)
#include "tst_fingering.moc"
