// The song page as PDF, read back by poppler: the diagram block on the first page, each chord
// above the syllable it is played on (pdftotext -layout), pages that break between lines; and
// velvane-chord --song and --sheet on songs, run as a process.

#include "externaltool.h"
#include "sheetfile.h"
#include "songpage.h"
#include "toolrun.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Fixture = QStringLiteral(SONGS_DIR "/fixture.cho");

// Reads the song through the same function as a sheet file. The call also fills a sheet reading,
// which is not needed here and is dropped.
Song fixtureSong()
{
    SheetReading reading;
    Song song;
    if (!readSheetFile(Fixture, reading, nullptr, &song))
        qFatal("the song fixture is missing");
    return song;
}

// Returns the path it was given, so that a file can be written inside the argument list of the
// call that reads it.
QString writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// The -layout option makes pdftotext keep the places of words on the page by padding with blanks,
// which turns a horizontal position into a column of text. The final "-" sends the text to
// standard output.
QStringList layoutText(const QString &pdf)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
        .split(QLatin1Char('\n'));
}

// Where each chord of `chords` stands in the line above `lyrics`, against where each word of
// `words` starts in it: the columns must agree within one.
void checkChordsAbove(const QStringList &text, const QString &lyrics, const QStringList &chords,
                      const QStringList &words)
{
    // The search starts at the second line because the chords are looked for in the line above. If
    // the lyrics occur more than once, the last place counts.
    qsizetype row = -1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].contains(lyrics))
            row = i;
    }
    // A failed check returns from this helper only. The test is marked as failed, but its
    // remaining lines still run.
    QVERIFY2(row > 0, qPrintable(lyrics));
    const QString &chordLine = text[row - 1];
    const QString &lyricsLine = text[row];
    qsizetype from = 0;
    for (qsizetype i = 0; i < chords.size(); ++i) {
        // The chord must stand between blanks or the ends of the line, or "G" would also be found
        // in "Gm". The name is escaped because it goes into a pattern.
        const QRegularExpression chord(
            QStringLiteral("(^|\\s)(%1)(\\s|$)").arg(QRegularExpression::escape(chords[i])));
        const auto match = chord.match(chordLine, from);
        QVERIFY2(match.hasMatch(), qPrintable(chordLine));
        // Group 2 is the chord itself; the whole match may begin one column earlier, with the
        // blank before it.
        const qsizetype column = match.capturedStart(2);
        // The next search starts right behind this chord, so the chords have to come in the given
        // order and a repeated name finds its next place. The blank after the chord stays
        // available as the one before the next.
        from = match.capturedEnd(2);
        // The first place in the line where the text occurs counts, even inside another word, so
        // the words passed in should not appear earlier in the line.
        const qsizetype word = lyricsLine.indexOf(words[i]);
        // One column of difference is allowed, because placing proportional type in a grid of
        // characters involves rounding.
        QVERIFY2(word >= 0 && qAbs(column - word) <= 1,
                 qPrintable(QStringLiteral("%1 at %2, \"%3\" at %4\n%5\n%6")
                                .arg(chords[i])
                                .arg(column)
                                .arg(words[i])
                                .arg(word)
                                .arg(chordLine, lyricsLine)));
    }
}

} // namespace

class tst_SongPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test and before each row of a table, so no run sees the
    // files of another.
    void init();
    void pdfReadByPoppler();
    void pagesBreakBetweenLines();
    void toolPrintsTheSong();
    void toolReportsAndRefuses_data();
    void toolReportsAndRefuses();
    void sheetTakesTheSongsChords();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Replacing the pointer deletes the previous directory along with its files. If the new one cannot
// be made, the check fails here and the test itself is not run.
void tst_SongPage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Takes the song through the whole path, from its chords to the drawing and the PDF, and then asks
// other programs what the file holds, so that the page is not judged by the code that drew it.
void tst_SongPage::pdfReadByPoppler()
{
    const Song song = fixtureSong();
    const SongChords chords = songChords(song);
    const SongDrawing drawing = songDrawing(song, chords, 0);
    // One diagram for each different chord of the fixture, however often it is played.
    QCOMPARE(drawing.diagrams.size(), 8);
    const QString path = m_dir->filePath(QStringLiteral("song.pdf"));
    QString reason;
    QVERIFY2(writeSongPdf(drawing, path, Paper::A4, &reason), qPrintable(reason));
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    // The line end in the pattern matters: without it "Pages: 1" would also match 10 pages or
    // more.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Harbour Lights")), qPrintable(info));

    const QStringList text = layoutText(path);
    const QString all = text.join(QLatin1Char('\n'));
    for (const char *line : {"Harbour Lights", "The Velvane Band", "Key: G", "Chorus, twice"})
        QVERIFY2(all.contains(QLatin1String(line)), qPrintable(all));
    // The diagram block heads the page: its names come before the first lyrics.
    const qsizetype lyrics = all.indexOf(QStringLiteral("Down by the harbour"));
    for (const char *name : {"Cadd9", "D/F#", "Bm"})
        QVERIFY2(all.indexOf(QLatin1String(name)) < lyrics, qPrintable(all));
    // The reader keeps a directive it does not know so that it can be written back, but it has no
    // place on the printed page.
    QVERIFY(!all.contains(QStringLiteral("x_velvane_unknown")));
    QVERIFY(!all.contains(QStringLiteral("written for the tests")));

    checkChordsAbove(text, QStringLiteral("Down by the harbour"), {"G", "D", "Em"},
                     {"Down", "harbour", "lights"});
    checkChordsAbove(text, QStringLiteral("The boats come in"), {"C", "Am7", "D/F#"},
                     {"boats", "in", "tide"});
    checkChordsAbove(text, QStringLiteral("Lights on the water"), {"G", "Em"}, {"Lights", "water"});

    // The layout agrees: every diagram above the first lyrics, the chorus marked by a bar.
    const SongLayout layout = songLayout(drawing, Paper::A4);
    // The starting values lie beyond what is expected on a page, so the first item of each kind
    // replaces them. Positions grow downwards, so the lowest diagram has the largest bottom.
    qreal lowestDiagram = 0, firstLyrics = 1e9;
    int bars = 0;
    for (const SongLayout::Item &item : layout.pages.front()) {
        if (item.kind == SongLayout::Item::Kind::Diagram)
            lowestDiagram = std::max(lowestDiagram, item.frame.bottom());
        if (item.kind == SongLayout::Item::Kind::Lyrics)
            firstLyrics = std::min(firstLyrics, item.frame.top());
        // The comparison adds 1 for a bar and 0 for any other item.
        bars += item.kind == SongLayout::Item::Kind::Bar;
    }
    QVERIFY(lowestDiagram < firstLyrics);
    QCOMPARE(bars, 2); // the label and the one line of the chorus
}

// A long song on Letter: as many pages as laid out, every chord on the page of its lyrics, right
// above them, and nothing outside the margins.
void tst_SongPage::pagesBreakBetweenLines()
{
    // Each of the 120 lines has chords above it, which is enough for three pages, and the whole
    // song is one chorus, so its bars have to pass the page breaks too.
    QByteArray text = "{title: Long}\n{soc}\n";
    for (int i = 0; i < 120; ++i)
        text +=
            QByteArray("[Am]Line ") + QByteArray::number(i) + " of the [F]song that [C]goes on\n";
    text += "{eoc}\n";
    const Song song = readSong(text.toStdString());
    const SongDrawing drawing = songDrawing(song, songChords(song), 0);
    const SongLayout layout = songLayout(drawing, Paper::Letter);
    QVERIFY(layout.pages.size() >= 3);
    // The margin is 36 on each side. The right and bottom edges give way by 0.1, so that a frame
    // ending exactly on the margin does not fail through rounding.
    const QRectF printable = QRectF(QPointF(), layout.pageSize).adjusted(36, 36, -35.9, -35.9);
    for (qsizetype p = 0; p < layout.pages.size(); ++p) {
        const QList<SongLayout::Item> &items = layout.pages.at(p);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QVERIFY(printable.contains(items[i].frame));
            // The diagram block heads the song and is not repeated on later pages.
            if (items[i].kind == SongLayout::Item::Kind::Diagram)
                QCOMPARE(p, 0);
            if (items[i].kind != SongLayout::Item::Kind::Chord)
                continue;
            // Looks among the items of the same page for lyrics whose top touches the bottom of
            // this chord, within 0.01. If a break fell between a chord and its words, no such item
            // would be found.
            const bool lyricsBelow =
                std::any_of(items.begin(), items.end(), [&](const SongLayout::Item &other) {
                    return other.kind == SongLayout::Item::Kind::Lyrics
                        && qAbs(other.frame.top() - items[i].frame.bottom()) < 0.01;
                });
            QVERIFY2(lyricsBelow, qPrintable(items[i].text));
        }
    }
    const QString path = m_dir->filePath(QStringLiteral("long.pdf"));
    QVERIFY(writeSongPdf(drawing, path, Paper::Letter));
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    // The file must have the number of pages the layout promised, so that drawing and layout
    // cannot drift apart.
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(layout.pages.size()))),
        qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(letter)")), qPrintable(info));
    // The last line is on the last page.
    const QString last = QString::fromUtf8(runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QString::number(layout.pages.size()), path, QStringLiteral("-")}));
    QVERIFY2(last.contains(QStringLiteral("Line 119 of the song")), qPrintable(last));
}

// Moved up 3 (G to Bb) with a capo on 3, the player reads the G shapes again.
void tst_SongPage::toolPrintsTheSong()
{
    const QString out = m_dir->filePath(QStringLiteral("out.pdf"));
    // The two moves cancel out for the player: three semitones up make the sound Bb, and the capo
    // on 3 takes the shapes back down to G. The chords checked below are therefore the ones of the
    // untouched song.
    const ToolRun r = runTool({"--song", Fixture, "-o", out, "--transpose", "3", "--capo", "3",
                               "--paper", "letter", "--style", "sheet"},
                              {QString(), true});
    // Compared before the status, so that a failing run shows the tool's own message instead of
    // just a number.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QString());
    const QStringList text = layoutText(out);
    const QString all = text.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Capo 3 (sounds in Bb)")), qPrintable(all));
    checkChordsAbove(text, QStringLiteral("Down by the harbour"), {"G", "D", "Em"},
                     {"Down", "harbour", "lights"});
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {out}));
    QVERIFY2(info.contains(QStringLiteral("(letter)")), qPrintable(info));

    // Transposed alone, the chords sound and read in Bb.
    const ToolRun moved =
        runTool({"--song", Fixture, "-o", out, "--transpose=3"}, {QString(), true});
    QCOMPARE(moved.status, 0);
    checkChordsAbove(layoutText(out), QStringLiteral("The boats come in"), {"Eb", "Cm7", "F/A"},
                     {"boats", "in", "tide"});
}

// The statuses stand for three outcomes: 0 when the song is printed, even with chords that could
// not be read, 1 when the file is refused, and 2 when the arguments are wrong.
void tst_SongPage::toolReportsAndRefuses_data()
{
    QTest::addColumn<QByteArray>("song"); // empty: more than 1 MiB
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    const QByteArray plain = "{title: T}\n[C]one [G]two\n";
    QTest::newRow("an unreadable chord is reported, the song printed")
        << QByteArray("{title: T}\n{key: C}\n[C]one [H7]two\n[Gsharp]three\n") << QStringList() << 0
        << "song.cho:3: the chord [H7] cannot be read";
    QTest::newRow("over 1 MiB") << QByteArray() << QStringList() << 1 << "larger than 1024 KiB";
    QTest::newRow("capo 13") << plain << QStringList {"--capo", "13"} << 2
                             << "--capo: \"13\" is not a number from 0 to 12";
    QTest::newRow("transpose a word")
        << plain << QStringList {"--transpose", "up"} << 2 << "--transpose: \"up\"";
    // OUT.png is a placeholder. The rows are made before init() creates the directory, so the real
    // path can only be put in when the row runs.
    QTest::newRow("not a PDF") << plain << QStringList {"-o", "OUT.png"} << 2
                               << "does not end in .pdf";
    QTest::newRow("paper") << plain << QStringList {"--paper", "a3"} << 2 << "not a4 or letter";
    QTest::newRow("with --columns")
        << plain << QStringList {"--columns", "3"} << 2 << "--columns does not go with --song";
    // Here "--song" is a mark for the test, not an argument to add: it asks for a command that has
    // no song at all.
    QTest::newRow("capo without --song")
        << plain << QStringList {"--song"} << 2 << "--transpose and --capo go with --song";
}

void tst_SongPage::toolReportsAndRefuses()
{
    QFETCH(QByteArray, song);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    // The title line comes on top of a full 1024 * 1024 bytes, so the file is just over the limit
    // of 1024 KiB.
    if (song.isEmpty())
        song = "{title: Big}\n" + QByteArray(1024 * 1024, 'a');
    const QString in = writeText(m_dir->filePath(QStringLiteral("song.cho")), song);
    const QString out = m_dir->filePath(QStringLiteral("OUT.pdf"));
    QStringList command = {"--song", in, "-o", out};
    // For the marked row the command is built anew without --song and its file; the other rows add
    // their arguments to the usual command.
    if (arguments == QStringList {"--song"})
        command = {"--capo", "2", "-o", out};
    else
        command += arguments;
    command.replaceInStrings(QStringLiteral("OUT.png"), m_dir->filePath(QStringLiteral("o.png")));
    const ToolRun r = runTool(command, {QString(), true});
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // A refused run must not leave a file behind, not even an empty one.
    QCOMPARE(QFile::exists(out), status == 0);
    // These checks belong to the one row that succeeds and look for its two chords. Another row
    // with status 0 would have to contain them too.
    if (status == 0) {
        // Reported once, and printed as written.
        QCOMPARE(r.err.count(QStringLiteral("[H7]")), 1);
        QVERIFY(r.err.contains(QStringLiteral("song.cho:4: the chord [Gsharp]")));
        const QString all = layoutText(out).join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("H7")), qPrintable(all));
    }
}

// A song without defines gives --sheet the diagrams of its chords; with defines, only those.
void tst_SongPage::sheetTakesTheSongsChords()
{
    const QString in = writeText(m_dir->filePath(QStringLiteral("song.cho")),
                                 "{title: Plain}\n[Am]Hello [F]darkness my old [C]friend\n");
    const QString out = m_dir->filePath(QStringLiteral("sheet.pdf"));
    ToolRun r = runTool({"--sheet", in, "-o", out}, {QString(), true});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QString all = layoutText(out).join(QLatin1Char('\n'));
    for (const char *name : {"Plain", "Am", "F", "C"})
        QVERIFY2(all.contains(QLatin1String(name)), qPrintable(all));

    r = runTool({"--sheet", Fixture, "-o", out}, {QString(), true});
    QCOMPARE(r.status, 0);
    all = layoutText(out).join(QLatin1Char('\n'));
    // Em is played in the fixture but has no define, so it shows whether the sheet kept to the
    // defines.
    QVERIFY2(all.contains(QStringLiteral("Cadd9")) && !all.contains(QStringLiteral("Em")),
             qPrintable(all));
}

// An application object is created here, unlike in tst_song.cpp, because laying out and painting
// text needs Qt's fonts.
QTEST_MAIN(tst_SongPage)
#include "tst_songpage.moc"
