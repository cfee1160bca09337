// Chord symbols and keys moved by semitones and spelled for the key they land in.

#include "transpose.h"

#include <QTest>

// Runs chord symbols and key names through parsing, moving and spelling, and compares the text
// that comes out. Each _data slot fills a table, and QtTest calls the slot of the same name once
// per row, so the column names and types must agree with its QFETCH lines. A symbol row names the
// key already landed in, while a key row starts from the old key and has its new name and spelling
// checked.
class tst_Transpose : public QObject
{
    Q_OBJECT

private slots:
    void symbols_data();
    void symbols();
    void keys_data();
    void keys();
};

void tst_Transpose::symbols_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<QString>("key"); // the new key, "" for none
    QTest::addColumn<QString>("moved"); // "" for nothing
    QTest::newRow("Bb, not A#, in F") << "A" << 1 << "F"
                                      << "Bb";
    QTest::newRow("A#, not Bb, in B") << "A" << 1 << "B"
                                      << "A#";
    // A up 3 is C. Only the root is rewritten, and everything behind it is carried over.
    QTest::newRow("the suffix stays as written") << "Am7(b5)" << 3 << "Eb"
                                                 << "Cm7(b5)";
    QTest::newRow("a bass by its interval, no key") << "C/E" << 2 << ""
                                                    << "D/F#";
    QTest::newRow("a bass in a flat key") << "D/F#" << 3 << "Bb"
                                          << "F/A";
    // The 9 after the slash is no note, so only the C moves, down to B.
    QTest::newRow("6/9 has no bass") << "C6/9" << -1 << ""
                                     << "B6/9";
    // C# is 1 semitone above C. Two down gives -1, which has to wrap round to 11, B.
    QTest::newRow("down across C") << "C#m" << -2 << "B"
                                   << "Bm";
    // The classic form gives one root two names. Moved to C, which has just one, the pair shrinks
    // to a single letter.
    QTest::newRow("classic name") << "A#/B-Maj" << 2 << "C"
                                  << "CMaj";
    QTest::newRow("flat sign") << "B♭7" << 2 << "C"
                               << "C7";
    QTest::newRow("blanks around") << " G " << 12 << ""
                                   << "G";
    QTest::newRow("no chord") << "H7" << 2 << ""
                              << "";
    QTest::newRow("annotation") << "*Rit." << 2 << ""
                                << "";
}

void tst_Transpose::symbols()
{
    QFETCH(QString, symbol);
    QFETCH(int, semitones);
    QFETCH(QString, key);
    QFETCH(QString, moved);
    const auto parsed = parseKey(key.toStdString());
    QCOMPARE(parsed.has_value(), !key.isEmpty());
    const auto result = transposeSymbol(symbol.toStdString(), semitones, keySpelling(parsed));
    // No result becomes a null QString, which compares equal to the "" of the table.
    QCOMPARE(result ? QString::fromStdString(*result) : QString(), moved);
}

void tst_Transpose::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<QString>("moved"); // "" when the key cannot be read
    QTest::addColumn<int>("spelling"); // of the moved key
    const int charts = int(Spelling::Charts), sharps = int(Spelling::Sharps),
              flats = int(Spelling::Flats);
    QTest::newRow("G up 3") << "G" << 3 << "Bb" << flats;
    QTest::newRow("C up 1: Db, not C#") << "C" << 1 << "Db" << flats;
    QTest::newRow("E up 2: F#") << "E" << 2 << "F#" << sharps;
    QTest::newRow("Am down 2") << "Am" << -2 << "Gm" << flats;
    QTest::newRow("Bbm up 5: Ebm") << "Bbm" << 5 << "Ebm" << flats;
    QTest::newRow("Em up 9: C#m") << "Em" << 9 << "C#m" << sharps;
    QTest::newRow("lower case, minor written out") << "a minor" << 0 << "Am" << charts;
    QTest::newRow("Cmaj") << "Cmaj" << 0 << "C" << charts;
    // An empty moved name ends keys() before the spelling is compared, so charts only fills the
    // column here.
    QTest::newRow("no key") << "Dorian" << 0 << "" << charts;
    QTest::newRow("empty") << "" << 0 << "" << charts;
}

void tst_Transpose::keys()
{
    QFETCH(QString, key);
    QFETCH(int, semitones);
    QFETCH(QString, moved);
    QFETCH(int, spelling);
    const auto parsed = parseKey(key.toStdString());
    QCOMPARE(parsed.has_value(), !moved.isEmpty());
    // An empty optional must not be dereferenced below. The comparison above has already settled
    // whether the refusal was expected.
    if (!parsed)
        return;
    const MusicalKey result = transposeKey(*parsed, semitones);
    QCOMPARE(QString::fromStdString(keyName(result)), moved);
    QCOMPARE(int(keySpelling(result)), spelling);
}

QTEST_APPLESS_MAIN(tst_Transpose)
#include "tst_transpose.moc"
