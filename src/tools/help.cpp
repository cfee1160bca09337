#include "help.h"

std::string helpText()
{
    return R"(NAME
    velvane-chord - name guitar chords from their fingerings, and draw their diagrams

SYNOPSIS
    velvane-chord [--tuning NOTES] [--top N] [--spelling charts|sharps|flats] [--json]
                  [--] FINGERING...
    velvane-chord --render FILE [--scale N] [--chart] [--style classic|sheet]
                  [--finger-numbers dots|under] [--fingers FINGERS] [--left-handed]
                  [--tuning NOTES] [--top N] [--spelling charts|sharps|flats] [--] FINGERING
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
        With --render: classic, the default, draws the window's 88 x 85 diagram; sheet draws
        the song-sheet diagram: finger numbers, a barre as one bar, the top fret as "5fr"
        beside the first row when it is above 1, and the thick nut only at fret 1.

    --finger-numbers dots|under
        With --render --style sheet: the finger numbers inside the dots (dots, the default) or
        in a row under the strings (under).

    --fingers FINGERS
        With --render --style sheet: the fingers of strings 1 to 6, 1 to 4, T for the thumb and
        0 for none, as six characters ("x32010" with "032010") or separated by spaces or
        commas. Fingers given for strings that are not pressed are left out; without the
        option Velvane suggests the fingers.

    --left-handed
        With --render: mirror the strings, string 6 on the left, in either style.

    --json
        Print one JSON object per line instead, with the keys "fingering" (the absolute frets,
        as above), "topFret" (the diagram's first row), "classic" and "readings" (an array,
        best first).

    -h, --help
        Print this text and exit.

    -v, --version
        Print the version and exit.

OUTPUT
    One line per fingering, in the order given: the classic name and then the readings,
    separated by tabs. The classic name may be empty; a chord that no reading fits has the
    classic name alone.

EXIT STATUS
    0   Every fingering was named, or the diagram drawn.
    1   The output could not be written (with --render: FILE, for the reason given).
    2   Bad input: an unknown option, a note name that is none, a fret beyond 28, not six
        strings, or frets the five rows cannot show; with --render, not one fingering, a scale
        out of range, an unknown style, fingers that are not six fingers, or a FILE whose
        extension names none of the formats. The message on
        standard error quotes the offending text. The fingerings before it have been answered;
        those after it are not read.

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
)";
}
