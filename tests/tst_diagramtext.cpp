/*
 * Checks that a chord box turned into text and read back gives the same box, in the two forms the
 * program writes: chart text with absolute frets, and a ChordPro directive with rows counted from
 * its base fret. Tables of rows feed the written, readable and refused tests, and two further
 * tests cover a sweep over boxes and the finger field. The writers take a fingering and a name;
 * readDiagramText gives back fingering, name and optional fingers, or nothing plus an error text.
 * Boxes are mostly compared through one short string, so a failure prints something legible.
 */
#include "chordtext.h"
#include "diagramtext.h"

#include <QTest>

#include <string>

namespace {

// The box as chart rows, string 1 first, and its top fret: "x32010@1".
QString box(const Fingering &f)
{
    // Frets is indexed from 1 for the strings, so slot 0 never shows here. A negative row is a
    // muted string and 0 an open one. The rows stay relative to the top fret, which is why it has
    // to be part of the string: the same rows at another top fret are another chord.
    QString text;
    for (int s = 1; s <= 6; ++s)
        text += f.Frets[s] < 0 ? QStringLiteral("x") : QString::number(f.Frets[s]);
    return text + QLatin1Char('@') + QString::number(f.TopFret);
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs a slot with the one of the same
// name ending in _data, whose rows it runs one by one. A renamed test needs its _data slot renamed
// too.
class tst_DiagramText : public QObject
{
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void readable_data();
    void readable();
    void refused_data();
    void refused();
    void everyBoxComesBack();
    void fingersComeBack();
};

void tst_DiagramText::written_data()
{
    // The rows are relative to topFret, while the chart column holds absolute frets: fret = row +
    // topFret - 1 for a pressed string. The chordPro column keeps the rows as they are.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("chordPro");
    QTest::newRow("open chord") << "x32010" << 1 << "CMaj"
                                << "x32010\tCMaj"
                                << "{define: CMaj base-fret 1 frets x 3 2 0 1 0}";
    QTest::newRow("no name: no tab, an empty ChordPro name")
        << "xxxxxx" << 1 << ""
        << "xxxxxx"
        << "{define: \"\" base-fret 1 frets x x x x x x}";
    // Row 1 at top fret 5 is fret 5 and row 3 is fret 7. The highest fret is above 5, so a reader
    // starts the box at the lowest fret, 5, by itself and no @ is needed.
    QTest::newRow("barre, natural top fret") << "133211" << 5 << "AMaj"
                                             << "577655\tAMaj"
                                             << "{define: AMaj base-fret 5 frets 1 3 3 2 1 1}";
    // Row 1 becomes fret 10 and row 3 fret 12. Run together, such digits could not be told apart,
    // so the frets are set apart by blanks.
    QTest::newRow("two-digit frets") << "x13321" << 10 << "GMin"
                                     << "x 10 12 12 11 10\tGMin"
                                     << "{define: GMin base-fret 10 frets x 1 3 3 2 1}";
    // Rows 2 and 1 become frets 3 and 2. Without @2 a reader would leave frets this low in the box
    // at top fret 1, and the box would come back shifted.
    QTest::newRow("low frets at top fret 2: @2") << "x21xxx" << 2 << "C#/D-"
                                                 << "x32xxx @2\tC#/D-"
                                                 << "{define: C#/D- base-fret 2 frets x 2 1 x x x}";
    // Open strings stay 0 at any top fret, so no fret in the text hints at 7 and it has to be
    // written out.
    QTest::newRow("nothing pressed at top fret 7: @7")
        << "x00xxx" << 7 << ""
        << "x00xxx @7"
        << "{define: \"\" base-fret 7 frets x 0 0 x x x}";
    // Row 2 from fret 6 is fret 7. A reader left to itself would start the box at 7, the lowest
    // fret, so @6 keeps the empty first row.
    QTest::newRow("box below its lowest dot: @6") << "xx2xxx" << 6 << "G"
                                                  << "xx7xxx @6\tG"
                                                  << "{define: G base-fret 6 frets x x 2 x x x}";
    // Row 5 is fret 5 + 24 - 1 = 28. The top fret cannot go beyond 24, so the reader arrives at 24
    // without an @.
    QTest::newRow("fret 28 at top fret 24") << "xxxxx5" << 24 << "B"
                                            << "x x x x x 28\tB"
                                            << "{define: B base-fret 24 frets x x x x x 5}";
    // The tab separates frets from name in chart text and a line break would end the line, so both
    // turn into blanks inside a name. ChordPro puts the name in quotes because of its blanks.
    QTest::newRow("a name with blanks, a tab and a line break stays on one line")
        << "x32010" << 1 << "my\tC\nchord"
        << "x32010\tmy C chord"
        << "{define: \"my C chord\" base-fret 1 frets x 3 2 0 1 0}";
}

void tst_DiagramText::written()
{
    QFETCH(QString, rows);
    QFETCH(int, topFret);
    QFETCH(QString, name);
    QFETCH(QString, chart);
    QFETCH(QString, chordPro);
    const Fingering f = fingeringFrom(qPrintable(rows), static_cast<int16_t>(topFret));
    QCOMPARE(QString::fromStdString(formatChartText(f, name.toStdString())), chart);
    QCOMPARE(QString::fromStdString(formatChordProText(f, name.toStdString())), chordPro);

    // Each form reads back as the same box, with the name.
    for (const QString &text : {chart, chordPro}) {
        std::string error;
        const auto read = readDiagramText(text.toStdString(), &error);
        QVERIFY2(read, error.c_str());
        QCOMPARE(box(read->fingering), box(f));
        // The writers replace tabs and line breaks by blanks for good, so the name is compared
        // with that replacement applied, not with the original.
        QCOMPARE(QString::fromStdString(read->name),
                 QString(name).replace('\t', ' ').replace('\n', ' '));
    }
}

void tst_DiagramText::readable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box"); // rows@topFret
    QTest::addColumn<QString>("name");
    QTest::newRow("compact") << "x32010"
                             << "x32010@1"
                             << "";
    QTest::newRow("spaces") << "x 3 2 0 1 0"
                            << "x32010@1"
                            << "";
    QTest::newRow("dashes") << "x-3-2-0-1-0"
                            << "x32010@1"
                            << "";
    QTest::newRow("commas") << "x,3,2,0,1,0"
                            << "x32010@1"
                            << "";
    QTest::newRow("tabs between frets, no name") << "x\t3\t2\t0\t1\t0"
                                                 << "x32010@1"
                                                 << "";
    // A tab may also stand between frets: the first six fields are the strings and what follows
    // the next tab is the name.
    QTest::newRow("tabs between frets, then a name") << "x\t3\t2\t0\t1\t0\tC"
                                                     << "x32010@1"
                                                     << "C";
    QTest::newRow("name with blanks, line break after") << "x32010\tC major\r\n"
                                                        << "x32010@1"
                                                        << "C major";
    QTest::newRow("empty name after the tab") << "x32010\t"
                                              << "x32010@1"
                                              << "";
    QTest::newRow("N and X mute") << "N3201X"
                                  << "x3201x@1"
                                  << "";
    // Frets up to 5 fit the five rows from fret 1, so the box does not move although its lowest
    // fret is 5.
    QTest::newRow("fret 5 stays at the nut") << "x55xxx"
                                             << "x55xxx@1"
                                             << "";
    // With fret 8 the box no longer fits at the nut. It starts at the lowest fret, 6, and fret 8
    // becomes row 8 - 6 + 1 = 3.
    QTest::newRow("fret 6 moves the box to its lowest fret") << "x 6 8 8 7 6"
                                                             << "x13321@6"
                                                             << "";
    QTest::newRow("frets 24 to 28") << "24 25 26 27 28 x"
                                    << "12345x@24"
                                    << "";
    QTest::newRow("fret 28 alone") << "x x x x x 28"
                                   << "xxxxx5@24"
                                   << "";
    // The @ sets the top fret in place of the automatic choice: fret 3 becomes row 2, fret 2 row
    // 1.
    QTest::newRow("@N, no blank before it") << "x32xxx@2"
                                            << "x21xxx@2"
                                            << "";
    QTest::newRow("@N with a name") << "xx7xxx @6\tG"
                                    << "xx2xxx@6"
                                    << "G";
    QTest::newRow("ChordPro") << "{define: Am base-fret 1 frets x 0 2 2 1 0}"
                              << "x02210@1"
                              << "Am";
    QTest::newRow("ChordPro up the neck, with fingers")
        << "  {define: As base-fret 4 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1}\n"
        << "133211@4"
        << "As";
    // A directive without base-fret counts its rows from fret 1.
    QTest::newRow("ChordPro chord directive, no base-fret") << "{chord: E frets 0 2 2 1 0 0}"
                                                            << "022100@1"
                                                            << "E";
    QTest::newRow("ChordPro empty name") << "{define: \"\" frets x x x x x x}"
                                         << "xxxxxx@1"
                                         << "";
}

void tst_DiagramText::readable()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QString, name);
    std::string error;
    const auto read = readDiagramText(text.toStdString(), &error);
    QVERIFY2(read, error.c_str());
    // The fetched variable box hides the function of that name, hence the leading colons.
    QCOMPARE(::box(read->fingering), box);
    // Slot 0 belongs to no string and has to stay 0; the box string leaves it out, so it is
    // checked apart.
    QCOMPARE(read->fingering.Frets[0], 0);
    QCOMPARE(QString::fromStdString(read->name), name);
}

void tst_DiagramText::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the error text
    QTest::newRow("empty") << ""
                           << "empty";
    QTest::newRow("blank lines") << " \r\n\t\n"
                                 << "empty";
    QTest::newRow("too few strings") << "x3201"
                                     << "5 strings, not six";
    QTest::newRow("too few strings before a name") << "x3201\tC"
                                                   << "5 strings, not six";
    QTest::newRow("letters") << "hello!"
                             << "is not a fret";
    // The blank makes this a separated list of two entries, x32010 and C, so the count is reported
    // and not the letter.
    QTest::newRow("a word after the frets, no tab") << "x32010 C"
                                                    << "2 strings, not six";
    QTest::newRow("fret 29") << "x 29 0 0 0 0"
                             << "beyond 28";
    QTest::newRow("span of six rows") << "1xxxx6"
                                      << "frets 1 to 6 span more than the five rows";
    QTest::newRow("span of six rows up the neck") << "x 10 x x x 15"
                                                  << "frets 10 to 15 span";
    // From fret 3 the five rows reach fret 7. Going through the strings in order, fret 3 fits and
    // fret 2 is the first that does not, so the error names it.
    QTest::newRow("@N above a dot") << "x32010 @3"
                                    << "fret 2 does not fit the five rows from fret 3";
    QTest::newRow("@N below a dot") << "xx7xxx @2"
                                    << "fret 7 does not fit";
    QTest::newRow("@25") << "xxxxxx @25"
                         << "outside 1..24";
    QTest::newRow("@ without a number") << "x32010 @x"
                                        << "\"@x\" is not a top fret";
    QTest::newRow("two lines") << "x32010\nx02210"
                               << "more than one line";
    QTest::newRow("ChordPro, another directive") << "{title: Song}"
                                                 << "not a chord definition";
    QTest::newRow("ChordPro, position 6") << "{define: X frets 1 x x x x 6}"
                                          << "beyond the five rows";
    QTest::newRow("10 kB of junk") << QString(10240, QLatin1Char('#')) << "too long";
    // The frets and tab add seven characters to a name already as long as the bound. The text is
    // otherwise well formed, so nothing but its length can refuse it.
    QTest::newRow("just over the bound, still a fingering")
        << QString("x32010\t") + QString(int(MaxDiagramTextLength), QLatin1Char('C')) << "too long";
}

void tst_DiagramText::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    std::string error;
    QVERIFY(!readDiagramText(text.toStdString(), &error));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

// Every box the window can show, at every top fret, comes back exactly through Copy as Text.
void tst_DiagramText::everyBoxComesBack()
{
    for (int16_t top = 1; top <= Fingering::MaxTopFret; ++top) {
        // The code is a four-digit number in base 7, one digit per string, lowest digit first and
        // less 1: code 10 gives digits 3, 1, 0, 0, so string 1 has row 2, string 2 is open and
        // strings 3 and 4 are muted. That makes 2401 boxes for a top fret.
        for (int code = 0; code < 7 * 7 * 7 * 7; ++code) {
            Fingering f;
            f.TopFret = top;
            // Strings 1..4 take every value -1..5; 5 and 6 vary with the top fret.
            for (int s = 1, c = code; s <= 4; ++s, c /= 7)
                f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
            f.Frets[5] = static_cast<int16_t>(top % 7 - 1);
            f.Frets[6] = static_cast<int16_t>(top % 4 - 1);
            // N is also a mark for a muted string among the frets; behind the tab it has to count
            // as the name.
            const auto read = readDiagramText(formatChartText(f, "N"));
            QVERIFY(read);
            QCOMPARE(read->fingering.Frets, f.Frets);
            QCOMPARE(read->fingering.TopFret, f.TopFret);
        }
    }
}

// Only ChordPro carries fingers; chart text and ChordPro without the field carry none.
void tst_DiagramText::fingersComeBack()
{
    const Fingering f = fingeringFrom("133211", 5);
    // Fingers starts at index 0 for string 1, unlike Frets, which starts at 1. The letter T has to
    // survive the trip as well as the digits.
    const Fingers fingers {'1', '3', '4', '2', '1', 'T'};
    const std::string text = formatChordProText(f, "AMaj", fingers);
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral("{define: AMaj base-fret 5 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 T}"));
    const auto read = readDiagramText(text);
    QVERIFY(read);
    // Comparing optionals makes a missing finger field fail here instead of being read as a value.
    QCOMPARE(read->fingers, std::optional<Fingers>(fingers));
    QCOMPARE(box(read->fingering), box(f));

    for (const std::string &none : {formatChordProText(f, "AMaj"), formatChartText(f, "AMaj")}) {
        const auto plain = readDiagramText(none);
        QVERIFY(plain);
        QVERIFY(!plain->fingers);
    }
    std::string error;
    // Six frets but five fingers: a finger field of the wrong length refuses the whole text rather
    // than being dropped.
    QVERIFY(!readDiagramText("{define: A frets 1 3 3 2 1 1 fingers 1 3 4 2 1}", &error));
    QVERIFY2(error.find("not six") != std::string::npos, error.c_str());
}

// Runs the tests without creating an application object, which these text conversions do not need.
QTEST_APPLESS_MAIN(tst_DiagramText)
#include "tst_diagramtext.moc"
