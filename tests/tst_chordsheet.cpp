// The chord sheet as plain data and as ChordPro text: the edits the sheet window makes, a sheet
// written and read back, and song files from other programs, of which the diagrams are taken and
// every other line kept.

#include "chordprosheet.h"
#include "chordtext.h"
#include "fingeringtext.h"
#include "sheetdiagram.h"

#include <QTest>

namespace {

// Names are joined by blanks, so a name that holds a blank looks like two: one diagram "A B" and
// two diagrams "A" and "B" both give "A B". An unnamed diagram adds an empty part. Tests that need
// more than the order compare sizes or whole sheets as well.
QString names(const ChordSheet &sheet)
{
    QStringList list;
    for (const SheetDiagram &d : sheet.diagrams())
        list << QString::fromStdString(d.name);
    return list.join(' ');
}

// All four diagrams have the same shape, so their names alone show where an edit has put them.
ChordSheet abcd()
{
    ChordSheet sheet;
    for (const char *name : {"A", "B", "C", "D"})
        sheet.add(sheetDiagram(name, "x02220"));
    return sheet;
}

// Text that ends in a newline gives an empty last part, which is why the expected lists below end
// in "". Empty text gives a list of one empty string, not an empty list.
QStringList split(const std::string &text)
{
    return QString::fromStdString(text).split('\n');
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first, to fill the
// table whose rows the slot of the same name then fetches. The tests share no fields; each builds
// or reads its own sheet, so they do not depend on their order.
class tst_ChordSheet : public QObject
{
    Q_OBJECT

private slots:
    void move_data();
    void move();
    void editsOutOfRange();
    void insertRemoveRename();
    void roundTrip();
    void writtenText();
    void otherProgramsFile();
    void tuningComments_data();
    void tuningComments();
    void textForms_data();
    void textForms();
    void readBackAsRead_data();
    void readBackAsRead();
    void instrumentOfPlainDefines_data();
    void instrumentOfPlainDefines();
    void mixedInstrumentsRoundTrip();
};

void tst_ChordSheet::move_data()
{
    QTest::addColumn<int>("from");
    // The target is the index the diagram has after the move, not a gap in the old order. Moving 1
    // to 2 in A B C D lifts B out, leaving A C D, and puts it back at index 2: A C B D.
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("after");
    QTest::newRow("first to last") << 0 << 3 << "B C D A";
    QTest::newRow("last to first") << 3 << 0 << "D A B C";
    QTest::newRow("one right") << 1 << 2 << "A C B D";
    QTest::newRow("one left") << 2 << 1 << "A C B D";
    // A move onto its own place counts as done and returns true, as long as the index is in range.
    QTest::newRow("in place") << 2 << 2 << "A B C D";
}

void tst_ChordSheet::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, after);
    ChordSheet sheet = abcd();
    QVERIFY(sheet.move(std::size_t(from), std::size_t(to)));
    QCOMPARE(names(sheet), after);
    // The move back restores the order, which is what undo does.
    QVERIFY(sheet.move(std::size_t(to), std::size_t(from)));
    QCOMPARE(names(sheet), "A B C D");
}

void tst_ChordSheet::editsOutOfRange()
{
    ChordSheet sheet = abcd();
    // The copy is taken before the refused edits, so the comparison further down shows that none
    // of them changed the sheet halfway.
    const ChordSheet before = sheet;
    // Four diagrams have the indexes 0 to 3, so 4 is the first one out of range. It is tried once
    // as the target and once as the source, since each has to be checked.
    QVERIFY(!sheet.move(0, 4));
    QVERIFY(!sheet.move(4, 0));
    QVERIFY(!sheet.remove(4));
    QVERIFY(!sheet.rename(4, "E"));
    QCOMPARE(sheet, before);
    // In an empty sheet even index 0 is out of range, so a move from 0 to 0 fails here although a
    // move in place succeeds on a diagram that exists.
    ChordSheet empty;
    QVERIFY(!empty.remove(0));
    QVERIFY(!empty.move(0, 0));
}

void tst_ChordSheet::insertRemoveRename()
{
    ChordSheet sheet = abcd();
    // The new diagram takes index 1 and pushes B and what follows to the right: A E B C D.
    sheet.insert(1, sheetDiagram("E", "022100"));
    sheet.insert(99, sheetDiagram("F", "133211")); // past the end: at the end
    QCOMPARE(names(sheet), "A E B C D F");
    QVERIFY(sheet.remove(0));
    // The indexes have shifted by now: without A the list is E B C D F, so 4 is F, the last one.
    QVERIFY(sheet.remove(4));
    QCOMPARE(names(sheet), "E B C D");
    QVERIFY(sheet.rename(0, "Em/B"));
    QCOMPARE(names(sheet), "Em/B B C D");
    // Renaming must leave the shape alone. The expected frets come from an unnamed diagram of the
    // same shape.
    QCOMPARE(sheet.at(0).fingering.Frets, sheetDiagram("", "022100").fingering.Frets);
}

// Everything the model holds comes back from its file: names with blanks, quotes and slashes, no
// name, another tuning, fingers, a box up the neck, and the lines of a song around the diagrams.
void tst_ChordSheet::roundTrip()
{
    ChordSheet sheet;
    // The title has braces of its own, so a reader that stopped at the first closing brace would
    // cut it short.
    sheet.setTitle("Wonderwall (live) {2}");
    sheet.linesBefore = {"{artist: Oasis}", "# capo 2"};
    sheet.add(sheetDiagram("Em7", "022033"));
    SheetDiagram dadgad = sheetDiagram("Dsus4", "000230");
    dadgad.tuning = {"D", "A", "D", "G", "A", "D"};
    sheet.add(dadgad);
    SheetDiagram fingered = sheetDiagram("A#/B-Maj", "x13331");
    // One character for each string, in the order of the frets, with '0' where no finger is set,
    // here on the muted string.
    fingered.fingers = std::array<char, 6> {'0', '1', '2', '3', '4', '1'};
    sheet.add(fingered);
    sheet.add(sheetDiagram("", "133211", 5));
    sheet.add(sheetDiagram("C add9 \"open\"", "x32030"));
    SheetDiagram sharpTuned = sheetDiagram("E", "022100");
    sharpTuned.tuning = {"F", "A#/B-", "D#/E-", "G#/A-", "C", "F"}; // as the tuning boxes hold them
    sheet.add(sharpTuned);
    // The empty first line counts as a line of the song and must come back too.
    sheet.linesAfter = {"", "[Em7]Today is [G]gonna be the day", "{comment: chorus}"};

    const std::string text = writeChordProSheet(sheet);
    const SheetReading reading = readChordProSheet(text);
    // The message can be evaluated even when the check passes, so front() is asked for only when
    // there is a problem to show.
    QVERIFY2(reading.problems.empty(),
             reading.problems.empty() ? "" : reading.problems.front().reason.c_str());
    QCOMPARE(reading.sheet.title(), sheet.title());
    QCOMPARE(reading.sheet.size(), sheet.size());
    // The sizes were compared first, so at(i) is valid on both sides. Going through the diagrams
    // one by one names the index that differs, which the comparison of whole sheets afterwards
    // cannot do.
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        QVERIFY2(reading.sheet.at(i) == sheet.at(i), qPrintable(QString::number(i)));
    }
    QVERIFY(reading.sheet == sheet);
    // And written again it is the same text.
    QCOMPARE(writeChordProSheet(reading.sheet), text);
    // The model's double names are written as a single one: "A#/B-" becomes Bb, "D#/E-" Eb and
    // "G#/A-" Ab. Reading has to turn them back into the double form, or the sheets above would
    // not be equal.
    QVERIFY(text.find("# velvane-tuning: F Bb Eb Ab C F\n") != std::string::npos);
}

void tst_ChordSheet::writtenText()
{
    ChordSheet sheet;
    // A directive takes one line, so the break in the title has to be written as a blank.
    sheet.setTitle("Song\nwith a break");
    SheetDiagram dropD = sheetDiagram("D5", "000xxx");
    dropD.tuning = {"D", "A", "D", "G", "B", "E"};
    sheet.add(dropD);
    SheetDiagram high = sheetDiagram("A", "133211", 5);
    sheet.add(high);
    // The tuning comment stands right before its define, and the second diagram, in standard
    // tuning, gets none. Frets are written as rows of the box: with base-fret 5, row 1 is fret 5
    // and row 3 is fret 7.
    QCOMPARE(split(writeChordProSheet(sheet)),
             QStringList({"{title: Song with a break}", "# velvane-tuning: D A D G B E",
                          "{define: D5 base-fret 1 frets 0 0 0 x x x}",
                          "{define: A base-fret 5 frets 1 3 3 2 1 1}", ""}));
    // A sheet without title, lines and diagrams writes no text at all, not an empty title
    // directive.
    QCOMPARE(split(writeChordProSheet(ChordSheet())), QStringList({""}));
}

// A song file as other programs and people write them: the diagrams that can be drawn are taken,
// each that cannot is reported by its line, and every line but the title and the diagrams is kept
// in order, before or after the diagrams.
void tst_ChordSheet::otherProgramsFile()
{
    const std::string file = "\xEF\xBB\xBF# A song from elsewhere\r\n"
                             "{title: Café del Mar}\r\n"
                             "{subtitle: demo}\r\n"
                             "  {define:   Am7    base-fret  1  frets x 0 2 0 1 0 }  \r\n"
                             "{define: G frets 3 2 0 0 0 3 fingers 2 1 0 0 0 3}\r\n"
                             "{DEFINE: D7 base-fret 1 frets N N 0 2 1 2}\r\n"
                             "{define: Stretch base-fret 1 frets 1 x 3 4 5 6}\r\n"
                             "{chord: C9 base-fret 3 frets x 1 0 1 1 1}\r\n"
                             "{define: Half frets x 3 2}\r\n"
                             "{title: A second title}\r\n"
                             "\r\n"
                             "[Am7]Words and [G]more [D7]words\r\n"
                             "{define: Fmaj7 base-fret 1 \\\r\n"
                             "    frets x x 3 2 1 0}\r\n"
                             "{define-ukulele: C frets 0 0 0 3}\r\n";
    const SheetReading reading = readChordProSheet(file);
    const ChordSheet &sheet = reading.sheet;
    QCOMPARE(sheet.title(), "Café del Mar");
    // C9 comes from a chord directive, which is read like a define. Stretch, Half and the
    // define-ukulele line give no diagram.
    QCOMPARE(names(sheet), "Am7 G D7 C9 Fmaj7");
    QCOMPARE(sheet.at(1).fingers, (std::array<char, 6> {'2', '1', '0', '0', '0', '3'}));
    // N stands for a muted string just as x does, so N N 0 2 1 2 equals xx0212.
    QCOMPARE(sheet.at(2).fingering.Frets, sheetDiagram("", "xx0212").fingering.Frets);
    QCOMPARE(sheet.at(3).fingering.TopFret, 3);
    QCOMPARE(sheet.at(4).fingering.Frets, sheetDiagram("", "xx3210").fingering.Frets);
    for (const SheetDiagram &d : sheet.diagrams())
        QVERIFY(d.hasStandardTuning());

    QList<std::size_t> lines;
    for (const SheetProblem &problem : reading.problems) {
        lines << problem.line;
        QVERIFY(!problem.reason.empty());
    }
    // The define-ukulele line is not among the problems: it is kept like other lines that are not
    // read, without a report.
    QCOMPARE(lines, (QList<std::size_t> {7, 9}));

    QCOMPARE(sheet.linesBefore,
             (std::vector<std::string> {"# A song from elsewhere", "{subtitle: demo}"}));
    // Every line kept after the first diagram goes here, even one that stood between two diagrams,
    // such as Stretch. The second title stays a plain line because the first one has already been
    // taken.
    QCOMPARE(sheet.linesAfter,
             (std::vector<std::string> {"{define: Stretch base-fret 1 frets 1 x 3 4 5 6}",
                                        "{define: Half frets x 3 2}", "{title: A second title}", "",
                                        "[Am7]Words and [G]more [D7]words",
                                        "{define-ukulele: C frets 0 0 0 3}"}));
}

void tst_ChordSheet::tuningComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tunings"); // of the diagrams read, "|" between them
    QTest::addColumn<int>("kept"); // lines kept
    QTest::addColumn<QList<int>>("problems"); // their lines
    // The comment is used up by the define after it: it is not counted as a kept line, and the
    // second define is back in standard tuning.
    QTest::newRow("applies to the next define only")
        << "# velvane-tuning: D A D G B E\n{define: D frets 0 0 0 2 3 2}\n"
           "{define: E frets 0 2 2 1 0 0}\n"
        << "D A D G B E|E A D G B E" << 0 << QList<int>();
    // Capitals, extra blanks and commas between the notes are accepted, and flats come out as the
    // model's double names, Eb as "D#/E-".
    QTest::newRow("any spelling and case")
        << "#VELVANE-TUNING:   Eb,Ab,Db,Gb,Bb,Eb\n{define: X frets 0 0 0 0 0 0}\n"
        << "D#/E- G#/A- C#/D- F#/G- A#/B- D#/E-" << 0 << QList<int>();
    // The empty line parts the comment from the define, so both it and the comment are kept, which
    // makes 2.
    QTest::newRow("not before a define: a comment")
        << "# velvane-tuning: D A D G B E\n\n{define: E frets 0 2 2 1 0 0}\n"
        << "E A D G B E" << 2 << QList<int>();
    QTest::newRow("unreadable tuning: the define is left out")
        << "# velvane-tuning: D A D G\n{define: D frets 0 0 0 2 3 2}\n"
        << "" << 2 << QList<int>({1});
    QTest::newRow("unreadable define keeps its comment")
        << "# velvane-tuning: D A D G B E\n{define: D frets 0 0 0 2 3 9}\n"
        << "" << 2 << QList<int>({2});
}

void tst_ChordSheet::tuningComments()
{
    QFETCH(QString, text);
    QFETCH(QString, tunings);
    QFETCH(int, kept);
    QFETCH(QList<int>, problems);
    const SheetReading reading = readChordProSheet(text.toStdString());
    QStringList read;
    for (const SheetDiagram &d : reading.sheet.diagrams()) {
        QStringList notes;
        for (const std::string &note : d.tuning)
            notes << QString::fromStdString(note);
        read << notes.join(' ');
    }
    QCOMPARE(read.join('|'), tunings);
    // The two lists are added because the table gives one count, whichever side of the diagrams
    // the lines ended up on.
    QCOMPARE(int(reading.sheet.linesBefore.size() + reading.sheet.linesAfter.size()), kept);
    QList<int> lines;
    for (const SheetProblem &problem : reading.problems)
        lines << int(problem.line);
    QCOMPARE(lines, problems);
    // What was kept is written back as it was.
    if (reading.sheet.empty())
        QCOMPARE(writeChordProSheet(reading.sheet), text.toStdString());
}

// Texts that are no song: nothing read, nothing reported, nothing lost.
void tst_ChordSheet::textForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // kept
    // Empty text has no lines, not one empty line.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one line without an end") << "hello" << 1;
    // A newline ends a line and does not begin another, so two newlines are two lines. The next
    // row has no newline at its end, and its last line still counts.
    QTest::newRow("blank lines") << "\n\n" << 2;
    QTest::newRow("a lone brace") << "{\n}\n{}" << 3;
}

void tst_ChordSheet::textForms()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    const SheetReading reading = readChordProSheet(text.toStdString());
    QVERIFY(reading.sheet.empty());
    QVERIFY(reading.problems.empty());
    // With no diagram to divide them, all lines go before.
    QCOMPARE(int(reading.sheet.linesBefore.size()), lines);
}

// Files whose sheet once changed on its way through a save (found by fuzzing): what is read is
// written so that it reads back the same, and writes the same text again.
void tst_ChordSheet::readBackAsRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tunings"); // of the diagrams, "|" between them
    const QString standard = QStringLiteral("E A D G B E");
    // A carriage return inside a line is not a line end. It becomes a blank in the title, which
    // would otherwise differ after the next save.
    QTest::newRow("a carriage return inside the title")
        << QByteArray("{title: So\rng}\n{define: A frets x 0 2 2 2 0}\n") << "So ng"
        << "A" << standard;
    QTest::newRow("a quoted name continued on the next line")
        << QByteArray("{define: \"A \\\nB\" frets x 0 2 2 2 0}\n") << ""
        << "A B" << standard;
    QTest::newRow("a line ending in two carriage returns")
        << QByteArray("{define: A frets x 0 2 2 2 0}\nwords\r\r") << ""
        << "A" << standard;
    QTest::newRow("a name that ends in a colon")
        << QByteArray("{define: \"title:\" frets x x x 0 0 0}\n") << ""
        << "title:" << standard;
    // The G line is kept because Em7 is a plain six-fret define. The saved text must still keep G
    // from being read as a ukulele's, or the second sheet would have one diagram more.
    QTest::newRow("four frets beside a six-fret define that only other programs write")
        << QByteArray("{define: Em7 base-fret 0 frets 0 2 2 0 3 3}\n{define: G frets 0 0 0 0}\n")
        << ""
        << "Em7" << standard;
    // The first mark belongs to the file and the second to the line. If that line came first in
    // the saved text, its own mark could be taken for the file's and be lost.
    QTest::newRow("a kept line that begins with a byte order mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFwords\n{define: A frets x 0 2 2 2 0}\n") << ""
        << "A" << standard;
    // The title stands between the comment and the define, so the comment applies to nothing.
    // Saved with the title first, the two would meet, and A would come back tuned D A D G B E.
    QTest::newRow("a tuning comment before the title")
        << QByteArray("# velvane-tuning: D A D G B E\n{title: T}\n{define: A frets x 0 2 2 2 0}\n")
        << "T"
        << "A" << standard;
    // An empty title does not use up the sheet's one title, so the next title directive is still
    // taken.
    QTest::newRow("an empty title, then another")
        << QByteArray("{title:}\n{title: Real}\n{define: A frets x 0 2 2 2 0}\n") << "Real"
        << "A" << standard;
    QTest::newRow("a name that reads as a keyword")
        << QByteArray("{define: \"Frets\" frets x 0 2 2 2 0}\n") << ""
        << "Frets" << standard;
    // Neither kind of quote can simply be put around this name, since it contains both.
    QTest::newRow("a name with both quotes")
        << QByteArray("{define: a\"b'c frets x 0 2 2 2 0}\n") << ""
        << "a\"b'c" << standard;
    QTest::newRow("a tuning comment continued")
        << QByteArray("# velvane-tuning: D A D \\\n   G B E\n{define: D frets 0 0 0 2 3 2}\n") << ""
        << "D"
        << "D A D G B E";
    // Kept because no diagram follows them; written back right before the first diagram, the
    // continued comment must not take that diagram.
    QTest::newRow("a kept tuning comment continued on the next line")
        << QByteArray("# velvane-tuning: \\\n{c: hi}\n# velvane-instrument: guitar\n"
                      "{define: A frets x 0 2 2 2 0}\n")
        << ""
        << "A" << standard;
    QTest::newRow("a kept instrument comment continued on the next line")
        << QByteArray("# velvane-instrument: \\\nukulele\n{title: T}\n"
                      "{define: A frets x 0 2 2 2 0}\n")
        << "T"
        << "A" << standard;
    // C is not read: the title parts it from its comment, and A makes plain defines the guitar's.
    // If the title were saved above both lines, comment and define would meet and C would turn
    // into a ukulele diagram.
    QTest::newRow("an instrument comment, the title, then a define for that instrument")
        << QByteArray("# velvane-instrument: ukulele\n{title: T}\n{define: C frets 0 0 0 3}\n"
                      "{define: A frets x 0 2 2 2 0}\n")
        << "T"
        << "A" << standard;
}

void tst_ChordSheet::readBackAsRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, title);
    QFETCH(QString, names);
    QFETCH(QString, tunings);
    const SheetReading first = readChordProSheet(text.toStdString());
    QCOMPARE(QString::fromStdString(first.sheet.title()), title);
    // The fetched column hides the helper of the same name, so the helper is called with its full
    // scope.
    QCOMPARE(::names(first.sheet), names);
    QStringList read;
    for (const SheetDiagram &d : first.sheet.diagrams()) {
        QStringList notes;
        for (const std::string &note : d.tuning)
            notes << QString::fromStdString(note);
        read << notes.join(' ');
    }
    QCOMPARE(read.join('|'), tunings);
    // The saved text need not equal the file that was read. It has to give the same sheet, and
    // saving that sheet must give this text once more, so a second save changes nothing.
    const std::string written = writeChordProSheet(first.sheet);
    const SheetReading second = readChordProSheet(written);
    QVERIFY2(second.sheet == first.sheet, written.c_str());
    QCOMPARE(writeChordProSheet(second.sheet), written);
}

// A define without an instrument comment is taken by its own count of frets, unless the file
// has a plain six-fret define; whatever was read writes and reads back as the same sheet.
void tst_ChordSheet::instrumentOfPlainDefines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("instruments"); // of the diagrams read, in order
    QTest::addColumn<int>("problems");
    QTest::newRow("four frets: ukulele")
        << QByteArray("{title: Riptide}\n{define: Am frets 2 0 0 0}\n{define: G frets 0 2 3 2}\n"
                      "[Am]I was scared of [G]dentists\n")
        << "ukulele ukulele" << 0;
    QTest::newRow("five frets: banjo")
        << QByteArray("{define: G frets 0 0 0 0 0}\n") << "banjo" << 0;
    // Counts other than six do not get in each other's way: each define here goes by its own
    // number of frets, 7, 8 and 4.
    QTest::newRow("seven and eight frets, and four, in one file")
        << QByteArray("{define: E frets 0 0 2 2 1 0 0}\n{define: E frets 0 0 2 2 1 0 0 x}\n"
                      "{define: C frets 0 0 0 3}\n")
        << "7-string-guitar 8-string-guitar ukulele" << 0;
    QTest::newRow("a tuning comment for a four-fret define")
        << QByteArray("# velvane-tuning: A D F# B\n{define: D frets 0 2 2 2}\n") << "ukulele" << 0;
    // Once a plain six-fret define is in the file, the four frets of C count as a faulty guitar
    // chord: one problem and no diagram.
    QTest::newRow("a plain six-fret define makes all plain defines the guitar's")
        << QByteArray("{define: Am frets x 0 2 2 1 0}\n{define: C frets 0 0 0 3}\n") << "guitar"
        << 1;
    // The comment means that E is no longer a plain define, so it does not claim the others for
    // the guitar, and C is read by its four frets.
    QTest::newRow("the guitar named by its comment does not")
        << QByteArray("# velvane-instrument: guitar\n{define: E frets 0 2 2 1 0 0}\n"
                      "{define: C frets 0 0 0 3}\n")
        << "guitar ukulele" << 0;
    QTest::newRow("a comment beside plain six-fret defines")
        << QByteArray("{define: Am frets x 0 2 2 1 0}\n# velvane-instrument: ukulele\n"
                      "{define: C frets 0 0 0 3}\n")
        << "guitar ukulele" << 0;
    // Without frets there is no count of six, so Am is a guitar diagram but leaves C to be read as
    // a ukulele's.
    QTest::newRow("a name without frets is the guitar's")
        << QByteArray("{define: Am}\n{define: C frets 0 0 0 3}\n") << "guitar ukulele" << 0;
    // The ukulele comment is followed by another comment, so it is kept unused, and C is a problem
    // because of A. Both lines are kept after the diagrams, where they could meet in the saved
    // text and C would become a diagram.
    QTest::newRow("a comment kept before another's diagram, then a define it could take")
        << QByteArray("{define: A frets x 0 2 2 2 0}\n# velvane-instrument: ukulele\n"
                      "# velvane-instrument: baritone-guitar\n{define: B frets x 2 4 4 4 2}\n"
                      "{define: C frets 0 0 0 3}\n")
        << "guitar baritone-guitar" << 1;
    QTest::newRow("a define that cannot be read stays a line")
        << QByteArray("{define: C frets 0 0 0 3 fingers 1 2 3}\n{define: G frets 0 2 3 2}\n")
        << "ukulele" << 1;
}

void tst_ChordSheet::instrumentOfPlainDefines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, instruments);
    QFETCH(int, problems);
    const SheetReading first = readChordProSheet(text.toStdString());
    QStringList read;
    for (const SheetDiagram &d : first.sheet.diagrams()) {
        // The id is passed with its length, so nothing relies on a zero at its end.
        read << QString::fromUtf8(d.instrument->id.data(), qsizetype(d.instrument->id.size()));
        // The fingering must have as many strings as the instrument found for it.
        QCOMPARE(int(d.fingering.Strings), d.instrument->strings());
    }
    QCOMPARE(read.join(' '), instruments);
    QCOMPARE(int(first.problems.size()), problems);
    const std::string written = writeChordProSheet(first.sheet);
    const SheetReading second = readChordProSheet(written);
    QVERIFY2(second.sheet == first.sheet, written.c_str());
    QCOMPARE(writeChordProSheet(second.sheet), written);
}

// A sheet mixing guitar and ukulele diagrams, in their own and other tunings, with fingers,
// reads back from its file as it was; other programs see plain defines with as many frets as
// strings.
void tst_ChordSheet::mixedInstrumentsRoundTrip()
{
    const Instrument *ukulele = findInstrument("ukulele");
    // The lambda below dereferences this pointer, so the test has to end here if the instrument is
    // not found.
    QVERIFY(ukulele);
    // Starts from a guitar diagram and replaces instrument, fingering and tuning together, since
    // all three depend on the number of strings.
    const auto uke = [ukulele](const char *name, const char *rows) {
        SheetDiagram d = sheetDiagram(name, "x02220");
        d.instrument = ukulele;
        // Both results are dereferenced unchecked, so the rows passed in must be four frets that
        // can be read and placed.
        d.fingering = *placeFrets(*parseFrets(rows, 4, nullptr), 1);
        d.tuning = instrumentSheetTuning(*ukulele);
        return d;
    };
    ChordSheet sheet;
    sheet.setTitle("Mixed");
    sheet.add(sheetDiagram("Am", "x02210"));
    sheet.add(uke("C", "0003"));
    SheetDiagram dropD = sheetDiagram("D", "000232");
    dropD.tuning = {"D", "A", "D", "G", "B", "E"};
    sheet.add(dropD);
    SheetDiagram inD = uke("D", "0002");
    inD.tuning = {"A", "D", "F#/G-", "B"};
    sheet.add(inD);
    SheetDiagram fingered = uke("F", "2010");
    fingered.fingers = Fingers {'2', '0', '1', '0'};
    sheet.add(fingered);

    const std::string written = writeChordProSheet(sheet);
    // Am is a plain six-fret define, so each ukulele diagram needs its own instrument comment to
    // be read as one. Where there are two comments, the instrument comes before the tuning, and
    // both stand directly above the define. The guitar diagrams have no instrument comment.
    QCOMPARE(
        split(written),
        QStringList({"{title: Mixed}", "{define: Am base-fret 1 frets x 0 2 2 1 0}",
                     "# velvane-instrument: ukulele", "{define: C base-fret 1 frets 0 0 0 3}",
                     "# velvane-tuning: D A D G B E", "{define: D base-fret 1 frets 0 0 0 2 3 2}",
                     "# velvane-instrument: ukulele", "# velvane-tuning: A D F# B",
                     "{define: D base-fret 1 frets 0 0 0 2}", "# velvane-instrument: ukulele",
                     "{define: F base-fret 1 frets 2 0 1 0 fingers 2 0 1 0}", ""}));
    const SheetReading read = readChordProSheet(written);
    QVERIFY(read.problems.empty());
    QVERIFY(read.sheet == sheet);
}

// The main function made here creates no application object; these tests work on text and plain
// data and need none.
QTEST_APPLESS_MAIN(tst_ChordSheet)
#include "tst_chordsheet.moc"
