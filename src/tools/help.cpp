/*
 * Supplies the whole manual as one fixed string, which answerCommonOptions writes out for --help.
 * Nothing in it is computed: option names, ranges, defaults, exit statuses and sample output are
 * all typed by hand. The option descriptions declared on the Qt parser are separate, shorter
 * texts, so a change to an option touches both places.
 */
#include "help.h"

// Limits quoted in the text have to be kept in step with the code by hand. The highest fret, 28,
// follows from readFingering's sum for the last row of the highest box, 24 + 5 - 1; a change to
// Fingering::MaxTopFret or Fingering::Rows therefore alters several sentences here as well as the
// error messages. The same goes for the statuses 0, 1 and 2 that runFindCommand returns. The
// string is built anew on each call, which costs little as --help prints it once and exits.
std::string helpText()
{
    // In a raw string, line breaks, quotes and backslashes are printed as they stand, and so would
    // be a comment written inside it. The text begins right after the parenthesis, or the output
    // would open with a blank line, and its last line ends in a newline, so the caller adds none.
    // It ends at the first parenthesis followed by manual and a quote, so that sequence cannot
    // occur in the text. The samples can be checked against the code: --top 5 with 133211 gives
    // frets 5 7 7 6 5 5, an A major barre.
    return R"manual(NAME
    velvane-chord - name guitar chords from their fingerings, draw their diagrams, find the
    fingerings of a chord, draw a song's chord sheet, and print a song with its diagrams

SYNOPSIS
    velvane-chord [--tuning NOTES] [--top N] [--spelling charts|sharps|flats] [--json]
                  [--stdin] [--] FINGERING... | -
    velvane-chord --render FILE [--scale N] [--chart] [--style classic|sheet]
                  [--finger-numbers dots|under] [--fingers FINGERS] [--left-handed]
                  [--labels fingers|notes|intervals|none] [--mark-root]
                  [--tuning NOTES] [--top N] [--spelling charts|sharps|flats] [--] FINGERING
    velvane-chord --find NAME [--bass NOTE] [--limit N] [--near N] [--movable]
                  [--max-difficulty WORD] [--tuning NOTES]
                  [--spelling charts|sharps|flats] [--json]
    velvane-chord --sheet FILE -o OUT [--columns N] [--paper a4|letter] [--scale N]
                  [--style classic|sheet] [--finger-numbers dots|under] [--left-handed]
    velvane-chord --song FILE -o OUT.pdf [--transpose N] [--capo N] [--paper a4|letter]
                  [--style classic|sheet] [--finger-numbers dots|under] [--left-handed]
    velvane-chord --wav FILE [--strum down|up|arpeggio] [--tuning NOTES] [--top N]
                  [--] FINGERING
    velvane-chord --help | --version

DESCRIPTION
    For each FINGERING, velvane-chord prints the name that Velvane gives the chord by default
    (the classic name), then every way a chord chart could name the notes that sound (the
    readings), best first.

    A FINGERING lists the strings from string 1, the lowest, to string 6: x for a muted string,
    0 for an open one, otherwise the fret pressed. Six characters will do while every fret has
    one digit ("x32010"); otherwise separate the strings with spaces, commas or dashes
    ("x 10 12 12 11 10", "x-3-2-0-1-0"), quoting the argument. A fingering that begins with "-"
    must come after "--". The frets must fit the five rows of a chord diagram: the box starts at
    fret 1 when every fret lies within frets 1 to 5, otherwise at the lowest fret pressed, and
    fret 28 (top fret 24 and four rows more) is the highest.

    A reading is a root, a chord type and, when the lowest sounding string is not the root, a
    bass after a slash: "C/E", "Am7/G". It holds every note that sounds; of its own tones only
    the fifth may be missing, and the ninth or eleventh of 11 and 13 chords. Readings that leave
    nothing out come first, then those with the root in the bass, then plainer chord types.

    With --find, velvane-chord goes the other way: it lists every fingering of the chord NAME
    that a chord diagram can show and a hand can play, easiest first. NAME is a chord symbol as
    charts write it: a root, a chord type and, after a slash, a bass ("C", "F#m7b5", "Bb6/9",
    "C/E", "Am7/G"). The chord types are those of the readings, written as the readings write
    them or as charts also do ("maj7", "M7" and "Δ7" alike, "min", "sus", "°7", "ø", "+",
    parentheses as in "C7(b9)"); Velvane's own classic names ("A#/B-Maj") read too. A "-" is
    refused, as it means minor on some charts and flat in Velvane's note texts.
    A fingering is listed when its top reading is NAME with the bass asked for, at least three
    strings sound (two for a power chord), at most one muted string lies between sounding ones,
    and at most four fingers press, or a barre at the lowest fret pressed and three fingers
    above it. Easiest first means, in order: no muted string inside; then the least effort,
    counting each finger (and one more for a barre), each fret between the lowest and the
    highest pressed, two for each string that does not sound, one for each tone of the chord
    left out and one for every two frets up the neck; then the lower position. Open strings cost
    nothing, so the open chords of a tuning come first.

    With --sheet, velvane-chord draws the chord diagrams of a ChordPro file, as Velvane's chord
    sheet window saves them or a songbook program writes them, as one sheet: the {title} on top,
    then one diagram for each {define} (or {chord}) line, in the file's order, in a grid. A line
    "{define: Am7 base-fret 1 frets x 0 2 0 1 0}" counts the frets from base-fret (1 when it is
    left out): 0 an open string, x, X or N a muted one. A comment line
    "# velvane-tuning: D A D G B E" right before a {define} says the tuning that diagram was made
    in. Lyrics, comments and other directives are passed over; a {define} line that cannot be
    drawn (not six strings, frets that five rows cannot show) is reported on standard error as
    "FILE:LINE: reason" and left out, and the rest are drawn. A song that has no {define} at
    all gives the diagrams of the chords its lyrics use, as --song finds them.

    With --song, velvane-chord prints a ChordPro song with the chords inline in its lyrics
    ("[Am]Hello [F]darkness my old [C]friend") as a PDF: the {title}, the {artist} and
    {subtitle}, the key and capo line, the diagram of every chord the song uses in the order
    they first come (the song's {define} of it, or else the easiest fingering that --find
    lists), then the lyrics with each chord above the syllable it is played on, the chorus
    marked by a bar and {comment} lines in a grey box. Pages break between lines. The song's
    {transpose: N} moves what is printed by N semitones, and its {capo: N} puts the capo on:
    the chords printed and drawn are then the shapes played behind the capo, and the key line
    says "Capo 3 (sounds in Eb)". Chord names move spelled for the key they land in (Bb, not
    A#, in F). A chord that cannot be read is reported on standard error as "FILE:LINE:
    reason" and printed as written, without a diagram.

OPTIONS
    --tuning NOTES
        The open notes of strings 1 to 6, lowest first; "E A D G B E" unless given. Names are
        separated by spaces or commas ("D A D G B E", "Eb,Ab,Db,Gb,Bb,Eb") or run together
        ("DADGBE"). A name is a letter A to G with an optional "#" or "b", or one of Velvane's
        own note texts such as "G#/A-".

    --top N
        Read the digits as the rows of a diagram whose first row is fret N (1 to 24), as
        Velvane's window shows them: rows 1 to 5, 0 open, x muted. With --top 5, "x32010" is
        frets x, 7, 6, 0, 5, 0.

    --spelling charts|sharps|flats
        How the readings spell black keys. charts, the default: C#, Eb, F#, Ab and Bb, and the
        bass after the slash as the chord's key spells it (E/G#, C7/Bb). sharps: A#, C#, D#, F#,
        G# throughout; flats: Bb, Db, Eb, Gb, Ab throughout. The classic name keeps Velvane's
        own note texts ("C#/D-Maj").

    --render FILE
        Instead of naming, draw the chord diagram of the one FINGERING given, with the name that
        Velvane's window prints, into FILE: a PNG picture, an SVG drawing, a PDF page or a BMP
        picture, as FILE's extension says (.png, .svg, .pdf, .bmp, in any case). Nothing is
        printed; a file already there is replaced only once the new one is complete. No display
        is needed. For example, to draw C major four times the window's size:
            velvane-chord --render ChordC.png --scale 4 x32010

    --scale N
        With --render: a PNG or BMP picture N times the 88 x 85 pixels of the window's diagram,
        N from 1 (the default) to 50, fractions allowed. SVG and PDF are drawings that keep
        sharp at any size: an SVG of 88 x 85 pixels at 96 dpi, a PDF page of 88 x 85 points.

    --chart
        With --render: print the chart name on the diagram, in the spelling of --spelling, as
        Velvane's Chord > Chart Names does, instead of the classic name.

    --style classic|sheet
        With --render or --sheet: classic, the default, draws the window's 88 x 85 diagram;
        sheet draws the song-sheet diagram: finger numbers (with --sheet, those of the file's
        "fingers" fields where given), a barre as one bar, the top fret as "5fr" beside the
        first row when it is above 1, and the thick nut only at fret 1.

    --finger-numbers dots|under
        With --style sheet: the finger numbers inside the dots (dots, the default) or
        in a row under the strings (under).

    --fingers FINGERS
        With --render --style sheet: the fingers of strings 1 to 6, 1 to 4, T for the thumb and
        0 for none, as six characters ("x32010" with "032010") or separated by spaces or
        commas. Fingers given for strings that are not pressed are left out; without the
        option Velvane suggests the fingers.

    --left-handed
        With --render or --sheet: mirror the strings, string 6 on the left, in either style.

    --labels fingers|notes|intervals|none
        With --render, --sheet or --song: what the dots say. fingers, the default, is the
        finger numbers of --style sheet (the classic style shows none); notes puts in each dot
        the note it sounds, spelled as the printed chord spells it (Bb in Gm, A# in F#);
        intervals puts its interval from the chord's root (R, b3, 3, 5, b7, 9, #11, b13...);
        none leaves the dots empty. With notes or intervals the classic style draws its dots
        larger, to hold them. The root is the one the printed name begins with; a name that
        begins with no note takes the root of the chord's best chart name.

    --mark-root
        With --render, --sheet or --song: draw the root's dots as rings, white with a black
        edge, whatever --labels says.

    --wav FILE
        Instead of naming, write the sound of the one FINGERING given into FILE as a WAV file
        (16-bit, 44.1 kHz, stereo, 3 seconds): its strings plucked from the lowest, 20 ms apart,
        each at its pitch in the tuning, the open strings in the octave of the standard guitar
        string nearest to them (E2 A2 D3 G3 B3 E4), muted strings silent, the same bytes for the
        same input. A file already there is replaced only once the new one is complete.
            velvane-chord --wav ChordC.wav x32010

    --strum down|up|arpeggio
        With --wav: down (the default) from the lowest string, up from the highest, or arpeggio,
        from the lowest with 150 ms between strings.

    --json
        Print one JSON object per line instead, with the keys "fingering" (the absolute frets,
        as above), "topFret" (the diagram's first row), "classic" and "readings" (an array,
        best first). With --find, the keys are "fingering", "topFret" and "name" (NAME as
        charts spell it).

    --stdin
        After the FINGERINGs given, if any, name those on standard input, one per line, blank
        lines passed over; a FINGERING "-" reads them at its place. Each answer is written as
        soon as no more lines are waiting, so a program may feed one line and read its answer.

    --find NAME
        List the fingerings of chord NAME instead of naming fingerings; none may be given.

    --bass NOTE
        With --find: the note on the lowest sounding string, as a slash in NAME would give it
        ("--find C --bass E" is "--find C/E").

    --limit N
        With --find: list the first N fingerings only.

    --near N
        With --find: only the fingerings whose lowest pressed fret lies within two frets of
        fret N, best first.

    --movable
        With --find: only the fingerings without open strings, which move up and down the neck.

    --max-difficulty WORD
        With --find: only the fingerings no harder than WORD. Easy is at most three fingers, no
        barre and no wide stretch; medium a barre or four fingers with little stretch; hard the
        rest.

    --sheet FILE
        Draw the diagrams of the ChordPro FILE (UTF-8, at most 1 MiB) as a sheet into OUT.

    -o, --output OUT
        With --sheet: the sheet's file, replaced only once the new one is complete: a PDF
        document on A4 or Letter pages, the grid going on to more pages as it needs and the title
        heading the first; an SVG drawing; or a PNG picture, as OUT's extension says (.pdf, .svg,
        .png). SVG and PNG are one picture as large as the grid; one that SVG readers or PNG
        could not hold (more than 32000 pixels a side) is not written: give more columns. For
        example, five diagrams a row on Letter pages:
            velvane-chord --sheet song.cho -o song.pdf --columns 5 --paper letter

    --song FILE
        Print the ChordPro song FILE (UTF-8, at most 1 MiB) with its diagrams into the PDF OUT
        (-o), on A4 or Letter pages (--paper).

    --transpose N
        With --song: move the song by N semitones, -24 to 24, before it is printed.

    --capo N
        With --song: a capo on fret N, 0 to 12, in place of the song's own {capo}.

    --columns N
        With --sheet: N diagrams a row, 1 to 12; 4 unless given.

    --paper a4|letter
        With --sheet and a PDF, or --song: the pages' size; a4 unless given.

    --scale N
        With --sheet and a PNG: the diagrams N times their 88 x 85 pixels, 1 (the default) to 10.

    -h, --help
        Print this text and exit.

    -v, --version
        Print the version and exit.

OUTPUT
    One line per fingering, in the order given: the classic name and then the readings,
    separated by tabs. The classic name may be empty; a chord that no reading fits has the
    classic name alone.

    With --find, one line per fingering found, easiest first: the absolute frets as above, and
    when the diagram starts above fret 1, a space, "@" and its top fret ("x57765 @5"). The top
    fret is 1 when every fret pressed lies within frets 1 to 5, otherwise the lowest fret
    pressed. A bass that is no note of the chord ("D/C") lists the chord over that note. When
    there is none, nothing is printed and standard error says why: its notes are read as
    another chord ("C6/G" is "Am7/G"), or the tuning has no fingering of it within the five
    rows.

EXIT STATUS
    0   Every fingering was named, or the diagram drawn; with --find, the fingerings found
        were listed, none being an answer too.
    1   The output could not be written (with --render or --wav: FILE, for the reason given).
    2   Bad input: an unknown option (Qt's own, such as -platform, included), a note name
        that is none, a fret beyond 28, not as many strings as the instrument has, an unknown
        --instrument, or frets the five rows cannot show; with --render, not one fingering, a
        scale out of range, an unknown style, fingers that are not one per string, or a FILE
        whose extension names none of the formats; with --wav, not one fingering, a strum that
        is none of the three or a fingering whose strings are all muted; with --find, a chord
        NAME that cannot be read, and the message says which part: the root, the chord type or
        the bass. The message on standard error quotes the offending text. The fingerings before
        it have been answered; those after it are not read.

    With --sheet:
    0   The sheet was drawn, even when some lines of FILE were reported and left out.
    1   Nothing was drawn: FILE could not be read (missing, a folder, larger than 1 MiB, not
        text) or holds no diagram that can be drawn, or OUT could not be written.
    2   Bad input on the command line: no -o, an OUT whose extension is not .pdf, .svg or .png,
        --columns, --paper or --scale out of range or for another format, a fingering or an
        option of another mode.

    With --song:
    0   The song was printed, even when some chords were reported.
    1   FILE could not be read (missing, a folder, larger than 1 MiB, not text), or OUT could
        not be written.
    2   Bad input on the command line: no -o, an OUT that does not end in .pdf, --transpose,
        --capo or --paper out of range, a fingering or an option of another mode.

EXAMPLES
    velvane-chord x32010 032010 x2323x
        CMaj    C
        CMaj    C/E
        Dm6     Bm7b5   Dm6/B

    velvane-chord --tuning DADGBE --json 000232
        {"fingering":"000232","topFret":1,"classic":"DMaj","readings":["D"]}

    velvane-chord --top 5 133211
        AMaj    A

    velvane-chord --spelling sharps x13331 4x2100
        A#/B-Maj        A#
        EMaj    E/G#

    velvane-chord --find F --limit 3
        133211
        xx3211
        x 8 10 10 10 8 @8

    velvane-chord --find Em --bass G --limit 2
        3x2000
        322000

    velvane-chord --find B --tuning "E B E G# B E" --limit 2
        777777 @7
        7 7 7 7 7 11 @7

    velvane-chord --find Bb --limit 3 --json
        {"fingering":"x13331","topFret":1,"name":"Bb"}
        {"fingering":"688766","topFret":6,"name":"Bb"}
        {"fingering":"x 13 15 15 15 13","topFret":13,"name":"Bb"}
)manual";
}
