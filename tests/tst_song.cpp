// Songs as ChordPro text: lyrics with inline chords and directives read and written back as they
// were, the chords a song uses with their diagrams, transposition, the capo, and other programs'
// define forms.

#include "chordprosheet.h"
#include "chordtext.h"
#include "fingeringtext.h"
#include "songchords.h"

#include <QFile>
#include <QTest>

namespace {

// Gives the fixture's bytes as they are on disk: the file is opened without text translation,
// since the round-trip test compares every byte. A file that cannot be opened ends the whole run
// through qFatal.
std::string fixture()
{
    QFile file(QStringLiteral(SONGS_DIR "/fixture.cho"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the song fixture is missing");
    return file.readAll().toStdString();
}

// Keeps the order of the list and any repeats, so that one string comparison checks which chords
// are there, their order and that none is listed twice.
QString names(const SongChords &chords)
{
    QStringList list;
    for (const SongChord &chord : chords.chords)
        list << QString::fromStdString(chord.name);
    return list.join(' ');
}

// The frets as stored, counted from TopFret and not from the nut: Bm at TopFret 2 reads "x13321"
// although it is played x24432. It reads strings 1 to 6 and makes one digit of each fret, so it
// suits six-string fingerings with frets up to 9; songOnAnotherInstrument() uses formatFrets()
// instead.
QString rows(const Fingering &f)
{
    QString text;
    // Frets is indexed from 1, and a negative fret is a string that is not played.
    for (int s = 1; s <= 6; ++s)
        text += f.Frets[s] < 0 ? QChar('x') : QChar('0' + f.Frets[s]);
    return text;
}

// The result points into `chords`, so it may be used only while that object lives and its list is
// unchanged. It is null when no chord has the name; the first match wins.
const SongChord *chordNamed(const SongChords &chords, const char *name)
{
    for (const SongChord &chord : chords.chords) {
        if (chord.name == name)
            return &chord;
    }
    return nullptr;
}

// The chords of every lyrics line, "G D Em | C Am7 D/F# | ..."
QString writtenChords(const Song &song)
{
    QStringList lines;
    for (const SongLine &line : song.lines) {
        // Lines without chords are left out altogether, or the joined text would have empty groups
        // between its bars.
        if (line.kind != SongLine::Kind::Lyrics || line.chords.empty())
            continue;
        QStringList chords;
        for (const ChordMark &mark : line.chords)
            chords << QString::fromStdString(mark.symbol);
        lines << chords.join(' ');
    }
    return lines.join(" | ");
}

// Unlike writtenChords(), this keeps lyrics lines that have no chords, so that transposes() can
// check that no word was touched anywhere.
QStringList lyrics(const Song &song)
{
    QStringList list;
    for (const SongLine &line : song.lines) {
        if (line.kind == SongLine::Kind::Lyrics)
            list << QString::fromStdString(line.lyrics);
    }
    return list;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no test
// of its own: it fills the table for the test of the same name, which then runs once for each row.
// The tests share no state; each reads its own song.
class tst_Song : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSong();
    void writesBackAsRead_data();
    void writesBackAsRead();
    void chordsInOrderOfFirstUse();
    void transposes_data();
    void transposes();
    void transposeDirectiveIsHonoured();
    void capoShowsTheShapes();
    void chosenVoicingIsDefined();
    void unreadableChordsAreReported();
    void otherProgramsDefines();
    void songOnAnotherInstrument_data();
    void songOnAnotherInstrument();
};

// Checks what the reader makes of the fixture: directive values, directives it does not know, and
// the split of a lyrics line into its words and chord marks.
void tst_Song::readsTheSong()
{
    const Song song = readSong(fixture());
    QCOMPARE(song.value("title"), "Harbour Lights");
    QCOMPARE(song.value("artist"), "The Velvane Band");
    // The comma belongs to the value: a directive's text is kept whole, not split into a list.
    QCOMPARE(song.value("comment"), "Chorus, twice");
    QVERIFY(song.directive("start_of_chorus"));
    QVERIFY(song.directive("x_velvane_unknown"));
    QVERIFY(song.hasLyrics());
    // The first lyrics line that carries a chord; it stays null if there is none, which the check
    // after the loop catches before the pointer is used.
    const SongLine *verse = nullptr;
    for (const SongLine &line : song.lines) {
        if (line.kind == SongLine::Kind::Lyrics && !line.chords.empty()) {
            verse = &line;
            break;
        }
    }
    QVERIFY(verse);
    // Line numbers count from 1 over the whole file, directives included, so that messages can
    // name the line an editor shows.
    QCOMPARE(verse->number, 9u);
    QCOMPARE(verse->lyrics, "Down by the harbour the lights are low");
    // A mark's position is an offset into the lyrics with the brackets taken out: "Down by the "
    // is 12 characters long, so D stands at 12, over "harbour", and Em at 24, over "lights".
    QCOMPARE(verse->chords, (std::vector<ChordMark> {{0, "G"}, {12, "D"}, {24, "Em"}}));
    // A title, a define, a comment and an empty line do not count as lyrics. The sheet window's
    // tests rely on the same difference to tell a song from a sheet.
    QVERIFY(!readSong("{title: Only a sheet}\n{define: C frets x 3 2 0 1 0}\n# c\n\n").hasLyrics());
}

// Each row holds text that a reader could easily tidy up on its way through: line ends, blanks,
// brackets and short directive names.
void tst_Song::writesBackAsRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("fixture") << QByteArray::fromStdString(fixture());
    // The define runs over two lines, joined by a backslash at the end of the first, and the last
    // line has no line end. Both must survive, as must the three bytes of the byte order mark.
    QTest::newRow("CRLF, byte order mark, no last line end")
        << QByteArray("\xEF\xBB\xBF{t:Song}\r\n[C]One [G]two\r\n  {define: F base-fret 1 \\\r\n"
                      "    frets 1 3 3 2 1 1}\r\n\r\nlast");
    // Blank, empty, nested and unclosed brackets, and one starting with an asterisk, next to a
    // real [C] that ends its line with no words after it.
    QTest::newRow("brackets that are no chords")
        << QByteArray("a [ b ] c [] d [e[f] g [unclosed\n[*Rit.]slow [C]\n");
    QTest::newRow("blanks kept") << QByteArray("   [C]  two  spaces   \n\t{ title :  x }\n\n\n");
    // A song without text must be written as nothing, not as a lone line end.
    QTest::newRow("empty") << QByteArray();
}

// Compares bytes rather than decoded text, so that a changed line end or a lost byte order mark
// cannot slip through.
void tst_Song::writesBackAsRead()
{
    QFETCH(QByteArray, text);
    const Song song = readSong(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(writeSong(song)), text);
}

// A chord is listed once, where it is first used. Its diagram comes from the song's define if
// there is one, and otherwise from the finder, which chosenByVelvane tells apart.
void tst_Song::chordsInOrderOfFirstUse()
{
    const SongChords chords = songChords(readSong(fixture()));
    QCOMPARE(names(chords), "G D Em C Am7 D/F# Cadd9 Bm");
    QVERIFY(chords.problems.empty());
    struct Expected
    {
        const char *name, *rows;
        int topFret;
        bool velvane;
    };
    // Cadd9 and Bm come from defines, hence false; the others are the finder's. The rows are
    // relative to topFret, so Bm is x13321 at fret 2.
    for (const Expected &e :
         {Expected {"G", "320003", 1, true}, Expected {"D", "xx0232", 1, true},
          Expected {"Em", "022000", 1, true}, Expected {"C", "x32010", 1, true},
          Expected {"Cadd9", "x32030", 1, false}, Expected {"Bm", "x13321", 2, false}}) {
        const SongChord *chord = chordNamed(chords, e.name);
        // A failed check leaves the test here, so the lines below may follow both pointers.
        QVERIFY2(chord && chord->diagram, e.name);
        QCOMPARE(rows(chord->diagram->fingering), e.rows);
        QCOMPARE(chord->diagram->fingering.TopFret, e.topFret);
        QCOMPARE(chord->chosenByVelvane, e.velvane);
        QCOMPARE(chord->diagram->name, e.name);
    }
    // Any diagram will do for D/F#: which voicing the finder picks is not fixed by this test.
    QVERIFY(chordNamed(chords, "D/F#")->diagram);
    QCOMPARE(chordNamed(chords, "Am7")->line, 10u);
}

// The rows cover a move up into a flat key, a move down and a move into a sharp key. The spelling
// follows the new key: C moved up 3 is Eb, not D#, while Em moved up 4 is G#m, not Abm. In a slash
// chord the bass moves too, so D/F# becomes F/A.
void tst_Song::transposes_data()
{
    QTest::addColumn<int>("semitones");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("shown"); // the chord list
    QTest::newRow("up 3 to Bb") << 3 << "Bb"
                                << "Bb F Gm | Eb Cm7 F/A | Ebadd9 Bb Dm Eb | Bb Gm"
                                << "Bb F Gm Eb Cm7 F/A Ebadd9 Dm";
    QTest::newRow("down 2 to F") << -2 << "F"
                                 << "F C Dm | Bb Gm7 C/E | Bbadd9 F Am Bb | F Dm"
                                 << "F C Dm Bb Gm7 C/E Bbadd9 Am";
    QTest::newRow("up 4 to B, sharps") << 4 << "B"
                                       << "B F# G#m | E C#m7 F#/A# | Eadd9 B D#m E | B G#m"
                                       << "B F# G#m E C#m7 F#/A# Eadd9 D#m";
}

// Moves a copy and keeps the original beside it, then checks the song in memory, the way back, and
// the text once written and read again.
void tst_Song::transposes()
{
    QFETCH(int, semitones);
    const Song original = readSong(fixture());
    Song song = original;
    transposeSong(song, semitones);
    QTEST(QString::fromStdString(song.value("key")), "key");
    QTEST(writtenChords(song), "chords");
    // Chords are moved by changing their marks; the words under them stay the same.
    QCOMPARE(lyrics(song), lyrics(original));
    const SongChords chords = songChords(song);
    QTEST(names(chords), "shown");

    // The barre Bm moves with its chord; Cadd9 has open strings, so the finder voices it anew.
    const std::string written = writeSong(song);
    QVERIFY(written.find("{define: Cadd9") == std::string::npos);
    // The last chord is the former Bm. It still counts as defined by the song, because its define
    // was moved along with it.
    QCOMPARE(chords.chords.back().chosenByVelvane, false);
    // The barre at fret 2 moves by the semitones and is folded into frets 1 to 12. Up 3 gives 16 %
    // 12 + 1 = 5 and up 4 gives 6; down 2 would give fret 0, and 11 % 12 + 1 puts it at 12.
    QCOMPARE(chords.chords.back().diagram->fingering.TopFret, (2 + semitones + 12 - 1) % 12 + 1);
    QCOMPARE(rows(chords.chords.back().diagram->fingering), "x13321");
    // Index 6 is the former Cadd9, now without a define and therefore voiced by the finder.
    QVERIFY(chords.chords.at(6).chosenByVelvane);

    // Moved back, the chords and the key are written as they were.
    Song back = song;
    // Only the chords and the key are compared after the way back, since the dropped Cadd9 define
    // does not return.
    transposeSong(back, -semitones);
    QCOMPARE(writtenChords(back), writtenChords(original));
    QCOMPARE(back.value("key"), "G");

    // Every other line is as it was.
    auto others = [](const Song &song) {
        QStringList lines;
        for (const SongLine &line : song.lines) {
            // Lyrics, the key and the defines are what a transposition may change, so they are
            // left out of the comparison.
            if (line.kind != SongLine::Kind::Lyrics && line.name != "key" && line.name != "define")
                lines << QString::fromStdString(line.text);
        }
        return lines;
    };
    const Song reread = readSong(written);
    QCOMPARE(others(reread), others(original));
    // One line fewer than before: the define of Cadd9 is gone, and nothing was added in its place.
    QCOMPARE(reread.lines.size() + 1, original.lines.size());
    QCOMPARE(writeSong(reread), written);
}

// The directive shifts what is shown, not what is stored: the key and chords read two semitones
// higher, C as D and A# as C, while the song is written back with its own text.
void tst_Song::transposeDirectiveIsHonoured()
{
    const std::string text = "{key: C}\n{transpose: 2}\n[C]One [F]two [G7]three [A#]four\n";
    const Song song = readSong(text);
    QCOMPARE(songTranspose(song), 2);
    QCOMPARE(keyName(*songKey(song)), "D");
    QCOMPARE(names(songChords(song)), "D G A7 C");
    QCOMPARE(writeSong(song), text);
    QCOMPARE(keyAndCapoLine(song, 0), "Key: D");
}

// With a capo the chords shown are the shapes the player grips, lower than the sound by the capo's
// fret: at capo 3, Eb becomes C, Ab becomes F, Bb becomes G and Cm becomes Am.
void tst_Song::capoShowsTheShapes()
{
    const Song song =
        readSong("{title: Eb song}\n{key: Eb}\n{capo: 3}\n[Eb]One [Ab]two [Bb]three [Cm]four\n");
    const int capo = songCapo(song);
    QCOMPARE(capo, 3);
    QCOMPARE(keyAndCapoLine(song, capo), "Capo 3 (sounds in Eb)");
    const SongChords chords = songChords(song, {capo});
    QCOMPARE(names(chords), "C F G Am");
    QStringList shapes;
    for (const SongChord &chord : chords.chords)
        shapes << rows(chord.diagram->fingering);
    QCOMPARE(shapes, (QStringList {"x32010", "133211", "320003", "x02210"}));
    // Without the capo the song shows what it sounds.
    QCOMPARE(names(songChords(song, {0})), "Eb Ab Bb Cm");
    QCOMPARE(keyAndCapoLine(song, 0), "Key: Eb");

    Song moved = song;
    // setDirective() changes the value of a directive that is there, takes the line out when the
    // value is empty, and puts a new line in when there is none. The three calls go through these
    // cases in turn.
    setDirective(moved, "capo", "5");
    QCOMPARE(songCapo(moved), 5);
    QVERIFY(writeSong(moved).find("{capo: 5}\n") != std::string::npos);
    setDirective(moved, "capo", "");
    QCOMPARE(songCapo(moved), 0);
    setDirective(moved, "capo", "2");
    QCOMPARE(writeSong(moved).substr(0, 35), "{title: Eb song}\n{key: Eb}\n{capo: 2");
}

// G had a voicing from the finder and Bm one from its define, so the two calls cover both adding a
// define and replacing one.
void tst_Song::chosenVoicingIsDefined()
{
    Song song = readSong(fixture());
    chooseVoicing(song, "G", fingeringFrom("320033"));
    chooseVoicing(song, "Bm", fingeringFrom("x13321", 7));
    const SongChords chords = songChords(song);
    QCOMPARE(rows(chordNamed(chords, "G")->diagram->fingering), "320033");
    QVERIFY(!chordNamed(chords, "G")->chosenByVelvane);
    QCOMPARE(chordNamed(chords, "Bm")->diagram->fingering.TopFret, 7);
    const std::string written = writeSong(song);
    // The three lines are searched for as one piece, which checks their order and that nothing
    // stands between them as well as their form. Frets are written relative to base-fret.
    QVERIFY(written.find("{define: Bm base-fret 7 frets x 1 3 3 2 1}\n"
                         "{define: Cadd9 base-fret 1 frets x 3 2 0 3 0}\n"
                         "{define: G base-fret 1 frets 3 2 0 0 3 3}\n")
            != std::string::npos);
    QCOMPARE(writeSong(readSong(written)), written);
}

// A chord that cannot be read costs only its own diagram: it is reported with its line, the other
// chords are listed as usual, and its text is never altered.
void tst_Song::unreadableChordsAreReported()
{
    const std::string text = "{title: Bad}\n[C]fine [H7]odd [Cxyz]worse\n[*Rit.]slow [G]end\n";
    const Song song = readSong(text);
    const SongChords chords = songChords(song);
    QCOMPARE(names(chords), "C G");
    // Two problems and not three: [*Rit.] is a remark in brackets, neither a chord nor an error.
    // The count also has to hold before the entries are indexed.
    QCOMPARE(chords.problems.size(), 2u);
    QCOMPARE(chords.problems[0].line, 2u);
    QVERIFY(chords.problems[0].reason.find("[H7]") != std::string::npos);
    QVERIFY(chords.problems[1].reason.find("[Cxyz]") != std::string::npos);
    // Transposed, they stay as written.
    Song moved = song;
    transposeSong(moved, 2);
    QCOMPARE(lyricsLine(moved.lines[1]), "[D]fine [H7]odd [Cxyz]worse");
}

// The same text is read twice, as a sheet and as a song. They differ on the define without frets
// whose name is no chord: the sheet reports it and leaves it out, the song lists it without a
// diagram.
void tst_Song::otherProgramsDefines()
{
    const std::string text = "{define Am7: base-fret 1 frets x 0 2 0 1 0}\n"
                             "{define: E base-fret 0 frets 0 2 2 1 0 0}\n"
                             "{define: Dm}\n"
                             "{define: Nothing}\n"
                             "[Am7]one [E]two [Dm]three\n";
    const SheetReading sheet = readChordProSheet(text);
    QStringList sheetNames;
    for (const SheetDiagram &d : sheet.sheet.diagrams())
        sheetNames << QString::fromStdString(d.name) + ' ' + rows(d.fingering) + ' '
                + QString::number(d.fingering.TopFret);
    // The colon may follow the name, a base-fret of 0 counts as 1, and a define that gives only a
    // name gets the finder's voicing for that chord.
    QCOMPARE(sheetNames, (QStringList {"Am7 x02010 1", "E 022100 1", "Dm xx0231 1"}));
    QCOMPARE(sheet.problems.size(), 1u);
    QCOMPARE(sheet.problems.front().line, 4u);
    // Written back in the standard form.
    QVERIFY(writeChordProSheet(sheet.sheet).find("{define: Am7 base-fret 1 frets x 0 2 0 1 0}")
            != std::string::npos);

    const SongChords chords = songChords(readSong(text));
    QCOMPARE(names(chords), "Am7 E Dm Nothing");
    QVERIFY(!chords.chords[0].chosenByVelvane);
    QVERIFY(!chords.chords[1].chosenByVelvane);
    // Dm is named by a define, but one without frets, so its voicing still counts as the finder's.
    QVERIFY(chords.chords[2].chosenByVelvane);
    QCOMPARE(rows(chords.chords[2].diagram->fingering), "xx0231");
    QVERIFY(!chords.chords[3].diagram);
}

// A song's chords are for the instrument its directive names, or else the one its defines' frets
// give; the chords it does not define get the finder's first voicing there.
void tst_Song::songOnAnotherInstrument_data()
{
    // Four frets alone mean the ukulele, so a mandolin song has to name its instrument. A name
    // that is not known is passed over, and the number of frets in the defines decides.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("frets"); // of each chord, in order; "-" where it has none
    QTest::newRow("named by the directive")
        << "{x_velvane_instrument: ukulele}\n[C]Hey there [G]Delilah [Am]what's it [F]like\n"
        << "ukulele"
        << "0003 0232 2000 2010";
    QTest::newRow("four-fret defines") << "{define: G frets 0 2 3 2}\n[C]Hey there [G]Delilah\n"
                                       << "ukulele"
                                       << "0003 0232";
    QTest::newRow("mandolin named, its define read")
        << "{x_velvane_instrument: mandolin}\n{define: G frets 0 0 2 3}\n[G]one [D]two\n"
        << "mandolin"
        << "0023 2002";
    QTest::newRow("an unknown name, six-fret defines: the guitar")
        << "{x_velvane_instrument: zither}\n{define: G frets 3 2 0 0 0 3}\n[G]one [C]two\n"
        << "guitar"
        << "320003 x32010";
}

// Checks that the song and each of its diagrams agree on the instrument and its tuning, then
// compares the frets.
void tst_Song::songOnAnotherInstrument()
{
    QFETCH(QString, text);
    QFETCH(QString, instrument);
    QFETCH(QString, frets);
    const Song song = readSong(text.toStdString());
    QCOMPARE(QString::fromUtf8(songInstrument(song).id.data()), instrument);
    QStringList shown;
    for (const SongChord &chord : songChords(song).chords) {
        QVERIFY(chord.diagram);
        QCOMPARE(QString::fromUtf8(chord.diagram->instrument->id.data()), instrument);
        QCOMPARE(chord.diagram->tuning, instrumentSheetTuning(*chord.diagram->instrument));
        // Frets are counted from the nut here, so that the expected text does not depend on which
        // top fret a diagram uses.
        shown << QString::fromStdString(formatFrets(absoluteFrets(chord.diagram->fingering)));
    }
    QCOMPARE(shown.join(' '), frets);
    QCOMPARE(writeSong(readSong(writeSong(song))), writeSong(song));
}

// No application object is created: these tests handle text and files and draw nothing.
QTEST_APPLESS_MAIN(tst_Song)
#include "tst_song.moc"
