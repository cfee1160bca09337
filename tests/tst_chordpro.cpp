/*
 * Puts the ChordPro chord definition reader and writer through tables of sample lines.
 * parseDefine() gets lines it has to read, whose name, top fret, frets and fingers are compared,
 * and lines it has to refuse with a fitting reason. formatDefine() is checked against the exact
 * text and then by reading that text back with parseDefine(). Qt Test runs a test function once
 * for each row its _data function adds, and no application object is created.
 */
#include "chordpro.h"

#include <QTest>

namespace {

// The box as chart rows, string 1 first: "x32010".
QString rows(const Fingering &f)
{
    QString text;
    // Frets counts strings from 1, so index 0 is passed over. A negative fret is a muted string.
    // The numbers are rows of the box counted from TopFret, not frets of the neck.
    for (int s = 1; s <= 6; ++s)
        text += f.Frets[s] < 0 ? QStringLiteral("x") : QString::number(f.Frets[s]);
    return text;
}

} // namespace

class tst_ChordPro : public QObject
{
    Q_OBJECT

private slots:
    void readable_data();
    void readable();
    void unreadable_data();
    void unreadable();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
};

void tst_ChordPro::readable_data()
{
    // The columns are QString because Qt Test stores a string literal streamed into a row as one;
    // QFETCH has to name the same type.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("baseFret");
    QTest::addColumn<QString>("frets");
    QTest::addColumn<QString>("fingers"); // "" when none given
    QTest::newRow("plain") << "{define: C base-fret 1 frets x 3 2 0 1 0}"
                           << "C" << 1 << "x32010"
                           << "";
    QTest::newRow("base-fret missing means 1") << "{define: Am frets x 0 2 2 1 0}"
                                               << "Am" << 1 << "x02210"
                                               << "";
    // Frets count from the base fret: row 1 at base-fret 4 is fret 4 of the neck and row 3 is fret
    // 6. The result keeps the rows as written, 133211, and puts the 4 in TopFret.
    QTest::newRow("up the neck, with fingers")
        << "{define: As base-fret 4 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1}"
        << "As" << 4 << "133211"
        << "134211";
    // The two lists may come in either order, and "-" is stored as '0', so "- - 0 1 3 2" becomes
    // 000132.
    QTest::newRow("fingers before frets, 0 and - for none")
        << "{define: D fingers - - 0 1 3 2 frets x x 0 2 3 2}"
        << "D" << 1 << "xx0232"
        << "000132";
    QTest::newRow("thumb") << "{define: D/F# frets 2 0 0 2 3 2 fingers T 0 0 1 3 2}"
                           << "D/F#" << 1 << "200232"
                           << "T00132";
    QTest::newRow("N, X and -1 mute") << "{define: G6 frets N X -1 0 0 0}"
                                      << "G6" << 1 << "xxx000"
                                      << "";
    QTest::newRow("extra blanks, no colon, upper case")
        << "  {DEFINE   Em7   base-fret  1   frets 0 2 0 0 0 0 }  "
        << "Em7" << 1 << "020000"
        << "";
    QTest::newRow("chord directive") << "{chord: E base-fret 1 frets 0 2 2 1 0 0}"
                                     << "E" << 1 << "022100"
                                     << "";
    QTest::newRow("quoted name with a blank") << "{define: \"A min\" frets x 0 2 2 1 0}"
                                              << "A min" << 1 << "x02210"
                                              << "";
    // The numbers after "keys" must not be counted as more strings; otherwise this line would have
    // more than six.
    QTest::newRow("keys and display are passed over")
        << "{define: C frets x 3 2 0 1 0 keys 0 4 7 display C}"
        << "C" << 1 << "x32010"
        << "";
}

void tst_ChordPro::readable()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(int, baseFret);
    QFETCH(QString, frets);
    QFETCH(QString, fingers);
    std::string error;
    const auto definition = parseDefine(line.toStdString(), &error);
    // Ends the test when the line is refused, with the parser's reason in the log, so the optional
    // is not dereferenced empty below.
    QVERIFY2(definition, error.c_str());
    QCOMPARE(QString::fromStdString(definition->name), name);
    QCOMPARE(definition->fingering.TopFret, baseFret);
    QCOMPARE(rows(definition->fingering), frets);
    // A line without fingers has to give no value at all, which is not the same as six zeros.
    QCOMPARE(definition->fingers.has_value(), !fingers.isEmpty());
    // The array holds six characters and no terminating zero, so the length is passed along.
    if (definition->fingers)
        QCOMPARE(QString::fromLatin1(definition->fingers->data(), 6), fingers);
}

void tst_ChordPro::unreadable_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason"); // a part of the error text
    QTest::newRow("not a directive") << "[C]Twinkle twinkle"
                                     << "not a {define";
    QTest::newRow("unclosed brace") << "{define: C frets x 3 2 0 1 0"
                                    << "not a {define";
    QTest::newRow("another directive") << "{title: Song}"
                                       << "\"{title}\" is not";
    // "frets" straight after the directive is the keyword, not a chord called "frets".
    QTest::newRow("no name") << "{define: frets x 3 2 0 1 0}"
                             << "no name";
    QTest::newRow("no frets") << "{define: C base-fret 1}"
                              << "no \"frets\"";
    QTest::newRow("copied from another chord") << "{define: C copy C7}"
                                               << "no \"frets\"";
    QTest::newRow("ukulele") << "{define: C frets 0 0 0 3}"
                             << "4 strings, not six";
    // The box has five rows, so fret 6 does not fit beside fret 1 even with the strings between
    // them muted.
    QTest::newRow("spans six rows") << "{define: X frets 1 x x x x 6}"
                                    << "beyond the five rows";
    QTest::newRow("letter for a fret") << "{define: C frets x 3 2 o 1 0}"
                                       << "\"o\" is not";
    // This row and the next lie just outside the range at either end, 25 and 0.
    QTest::newRow("base-fret 25") << "{define: C base-fret 25 frets x 3 2 0 1 0}"
                                  << "1 to 24";
    QTest::newRow("base-fret 0") << "{define: C base-fret 0 frets x 3 2 0 1 0}"
                                 << "1 to 24";
    QTest::newRow("finger 5") << "{define: C frets x 3 2 0 1 0 fingers 0 5 2 0 1 0}"
                              << "\"5\" is not a finger";
    // A word that is no keyword counts as one more entry of the list before it: six frets and
    // "please" make 7.
    QTest::newRow("stray word") << "{define: C frets x 3 2 0 1 0 please}"
                                << "7 strings";
    QTest::newRow("unclosed quote") << "{define: \"C frets x 3 2 0 1 0}"
                                    << "quote";
}

void tst_ChordPro::unreadable()
{
    QFETCH(QString, line);
    QFETCH(QString, reason);
    // Only a part of the message is compared, so its wording around that part can change without
    // touching the rows.
    std::string error;
    QVERIFY(!parseDefine(line.toStdString(), &error));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

void tst_ChordPro::writtenLinesReadBack_data()
{
    // Just the name differs between rows; the fingering and fingers are set in the test function.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain name")
        << "Am7"
        << "{define: Am7 base-fret 5 frets x 1 3 1 2 1 fingers 0 1 3 1 2 1}";
    QTest::newRow("slash name")
        << "C/E"
        << "{define: C/E base-fret 5 frets x 1 3 1 2 1 fingers 0 1 3 1 2 1}";
    QTest::newRow("blank in name") << "A min"
                                   << "{define: \"A min\" base-fret 5 frets x 1 3 1 2 1 fingers 0 "
                                      "1 3 1 2 1}";
    // An empty name needs its quotes, or the word after it would stand in the name's place.
    QTest::newRow("empty name") << ""
                                << "{define: \"\" base-fret 5 frets x 1 3 1 2 1 fingers 0 1 3 1 "
                                   "2 1}";
    // The name holds a double quote, so single quotes go round it, and the brace inside them must
    // not end the directive.
    QTest::newRow("quote and brace in name")
        << "say \"}\""
        << "{define: 'say \"}\"' base-fret 5 frets x 1 3 1 2 1 fingers 0 1 3 1 2 1}";
}

void tst_ChordPro::writtenLinesReadBack()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ChordDefinition definition;
    definition.name = name.toStdString();
    definition.fingering.TopFret = 5;
    // The leading 0 fills the unused index 0. String 1 is muted, written as "x", and has finger
    // '0'.
    definition.fingering.Frets = {0, -1, 1, 3, 1, 2, 1};
    definition.fingers = std::array<char, 6> {'0', '1', '3', '1', '2', '1'};

    const std::string line = formatDefine(definition);
    // Compared before reading back, since a writer and a reader with the same mistake would still
    // agree with each other.
    QCOMPARE(QString::fromStdString(line), expected);
    std::string error;
    const auto back = parseDefine(line, &error);
    QVERIFY2(back, error.c_str());
    QCOMPARE(back->name, definition.name);
    QCOMPARE(back->fingering.TopFret, definition.fingering.TopFret);
    QCOMPARE(back->fingering.Frets, definition.fingering.Frets);
    QCOMPARE(back->fingers, definition.fingers);
}

QTEST_APPLESS_MAIN(tst_ChordPro)
#include "tst_chordpro.moc"
