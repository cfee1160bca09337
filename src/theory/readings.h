#pragma once

// The ways a chord chart could name what a fingering sounds, best first. The sounding strings
// give a set of pitch classes and a bass (soundingOf); every chord type of ChordVocabulary on
// every root that holds all of those pitch classes, and misses only tones the type may leave
// out, is a reading (readChord). The window lists the readings in Chord > Name As and prints the
// top one with Chart Names on; the command-line tool prints them; a chord finder and a song sheet
// spell them with symbol().
//
// Ranking, each rule deciding only between readings that the ones above it leave equal:
//  1. A reading that leaves no tone out comes before one that leaves a tone out.
//  2. A reading whose root is the bass comes before a slash reading.
//  3. The lower rank of the chord type comes first: triads and power chords, then sevenths,
//     sus, dim and aug, then sixths, add9, 7sus4, m7b5, dim7 and mMaj7, then ninths, 6/9, 7b5
//     and 7#5, then 7b9, 7#9, 11, m11 and 13, then the jazz chart vocabulary
//     (ChordVocabulary.rank).
//  4. Fewer tones left out come first.
//  5. The earlier row of ChordVocabulary comes first, then the root nearer above the bass.
// So C A E G is C6 over C and Am7 over A (rule 2), Am7/G over G (rule 3); B D F A is Bm7b5 over
// B and Dm6 over D (rule 2), Dm6/F over F (rule 5); C E A is Am/C rather than C6 without its
// fifth (rule 1); E G C is C/E, as no row reads it from E (see ChordVocabulary).
//
// The jazz chart vocabulary (rank JazzRank and above: 7#11, m6/9, 13b9...) never pushes a plainer
// reading on the bass down, nor does one of its slash readings push any plainer reading down:
// where these rules would put it there, it is left out. So C D E A over C stays C6/9 (no 5) and
// lists no Am(add11)/C; over A, where no plainer row has its root, it is Am(add11) rather than
// C6/9/A, and C D F G Bb over C is C9sus4 rather than Bb6/9/C.
//
// Ukulele, mandolin and banjo books name the chord alone, whatever sounds lowest (ukulele 2100 is
// "A", not "A/C#"): for their soundings (Sounding::plainFirst) each slash reading is preceded by
// the same chord without the slash, unless that stands earlier already.
//
// The list depends only on the pitch-class set and the bass, and moves with them: it is built
// once for every set over a bass on A and transposed at each call, so a call costs a table
// look-up and no allocation.

#include "fingering.h"
#include "instrument.h"
#include "spelling.h"
#include "vocabulary.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// Bit p stands for pitch class p.
using PitchClassSet = ToneSet;

struct Sounding
{
    PitchClassSet pitchClasses = 0;
    // The note of the lowest sounding string, counted from string 1, or of the lowest pitch on
    // instruments that read the bass so; -1 when nothing sounds.
    PitchClass bass = -1;
    // The instrument's books name the chord before its slash form (Instrument::namesBass).
    bool plainFirst = false;

    friend bool operator==(const Sounding &, const Sounding &) = default;
};

// The pitch classes that a fingering sounds under six open-string notes. As in the classic
// naming, an open string whose text is no note name takes no part; fretted, it counts from A flat.
Sounding soundingOf(const Fingering &fingering, const OpenStrings &openNotes);
// The same with the tuning's notes read once, for reading many fingerings.
Sounding soundingOf(const Fingering &fingering, const OpenNoteClasses &openNotes);

// What a fingering sounds on an instrument in a tuning: the pitch classes of its sounding
// strings, and as the bass the first sounding string or the lowest pitch, as the instrument
// reads it (ties: the string nearer string 1). A press between the nut and the start of a short
// string sounds nothing.
Sounding soundingOf(const Fingering &fingering, const StringTuning &tuning);

struct Reading
{
    PitchClass root = 0;
    uint8_t type = 0; // row of ChordVocabulary
    PitchClass bass = 0; // a slash reading when it is not the root
    ToneSet omitted = 0; // the chord's tones that do not sound, as semitones above the root

    bool isSlash() const { return bass != root; }
    friend bool operator==(const Reading &, const Reading &) = default;
};

// The readings of one Sounding, best first; a view into the built table, cheap to copy.
class Readings
{
public:
    struct Entry // a reading over a bass on pitch class 0
    {
        uint8_t rootAbove;
        uint8_t type;
        ToneSet omitted;
        bool plain = false; // the chord alone, its bass left unnamed
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Reading;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Reading;

        const_iterator() = default;
        const_iterator(const Entry *entry, PitchClass bass)
            : m_entry(entry)
            , m_bass(bass)
        {
        }
        Reading operator*() const { return Readings::at(*m_entry, m_bass); }
        const_iterator &operator++()
        {
            ++m_entry;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_entry;
            return was;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_entry == b.m_entry;
        }

    private:
        const Entry *m_entry = nullptr;
        PitchClass m_bass = 0;
    };

    Readings() = default;
    Readings(const Entry *first, std::size_t count, PitchClass bass)
        : m_first(first)
        , m_count(count)
        , m_bass(bass)
    {
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    Reading operator[](std::size_t i) const { return at(m_first[i], m_bass); }
    Reading front() const { return at(m_first[0], m_bass); }
    const_iterator begin() const { return {m_first, m_bass}; }
    const_iterator end() const { return {m_first + m_count, m_bass}; }

private:
    static Reading at(const Entry &entry, PitchClass bass)
    {
        const auto root = static_cast<PitchClass>((bass + entry.rootAbove) % 12);
        return {root, entry.type, entry.plain ? root : bass, entry.omitted};
    }

    const Entry *m_first = nullptr;
    std::size_t m_count = 0;
    PitchClass m_bass = 0;
};

// The ranked readings; none when nothing sounds or no chord type holds the notes (one pitch
// class alone is no chord).
Readings readChord(const Sounding &sounding);

// Every name a chart could give the notes: those of readChord() that leave no tone out, then
// every chord over a bass that is no tone of it, as charts write D/C, G/F# or C/F# (the notes
// above the bass read as a whole chord on one of them), then the readings that leave tones out.
// So x30232 is D7/C first and D/C after it. A chord finder lists a voicing of a chord over any
// bass when this list holds it.
std::vector<Reading> readChordOverBass(const Sounding &sounding);

// The readings as Chord > Name As offers them: readChord()'s, with the one chord over a bass that
// a chart writer would put right after the top reading. That is offered only when the top
// reading stands over its seventh, sixth or ninth, and the chord without that tone is still a
// chord of three or more tones: x30232 is D7/C, then D/C; Cmaj7/B then C/B; Am7/G then Am/G;
// Cadd9/D then C/D. Over its root, third or fifth (C/E, Bm7b5) nothing is added, so ordinary
// shapes keep their list.
std::vector<Reading> nameAsReadings(const Sounding &sounding);

// The pitch classes of a chord type on a root, every tone included.
PitchClassSet chordTones(PitchClass root, uint8_t type);

// The chart symbol: root, suffix and, for a slash reading, "/" and the bass: "C", "Am7/G",
// "F#m7b5", "Bb6/9". The tones left out are not written, as on charts.
std::string symbol(const Reading &reading, Spelling spelling);

// The tones left out, by their degree: "no 5", "no 5, 9"; empty when nothing is left out.
std::string omissions(const Reading &reading);

// What a chart would print: the top reading's symbol, a lone pitch class's note name, or nothing.
std::string chartName(const Sounding &sounding, Spelling spelling);
