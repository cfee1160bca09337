#pragma once

// A song's chord sheet as plain data: a title and the diagrams in the order they are shown, each
// with its box (fingering and top fret), the tuning it was made in, the name printed on it and the
// fingers, when a file gave them. The sheet window edits one through its undo commands (add,
// move, remove, rename, the title); its file form is ChordPro text (chordprosheet.h), which also
// keeps the lines of a song file that are no diagram; the diagram library draws and exports it.

#include "fingering.h"
#include "fingers.h"
#include "instrument.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The open notes of strings 1 to 6 (or as many as the instrument has) as the tuning boxes hold
// them ("E", "G#/A-").
using SheetTuning = PerString<std::string>;

inline const SheetTuning StandardSheetTuning {"E", "A", "D", "G", "B", "E"};

// The notes of an instrument's own tuning, as the tuning boxes hold them.
SheetTuning instrumentSheetTuning(const Instrument &instrument);
// The tuning those notes give on the instrument (each string in the octave nearest its own).
StringTuning stringTuningOf(const Instrument &instrument, const SheetTuning &tuning);

struct SheetDiagram
{
    // Frets[1..Strings] and TopFret as the box shows them; Frets[0] plays no part.
    Fingering fingering;
    SheetTuning tuning = StandardSheetTuning;
    // The name printed above the box; empty: none.
    std::string name;
    // Per string '1'..'4', 'T' for the thumb, '0' none, as ChordPro's "fingers" gives them.
    std::optional<Fingers> fingers;
    const Instrument *instrument = &guitar();

    // In the instrument's own tuning.
    bool hasStandardTuning() const { return tuning == instrumentSheetTuning(*instrument); }
    StringTuning stringTuning() const { return stringTuningOf(*instrument, tuning); }

    friend bool operator==(const SheetDiagram &a, const SheetDiagram &b);
};

class ChordSheet
{
public:
    const std::string &title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    const std::vector<SheetDiagram> &diagrams() const { return m_diagrams; }
    std::size_t size() const { return m_diagrams.size(); }
    bool empty() const { return m_diagrams.empty(); }
    const SheetDiagram &at(std::size_t index) const { return m_diagrams.at(index); }

    // An index past the end adds at the end.
    void insert(std::size_t index, SheetDiagram diagram);
    void add(SheetDiagram diagram) { insert(size(), std::move(diagram)); }
    // The operations below change nothing and return false for an index that is out of range.
    bool remove(std::size_t index);
    // The diagram at `from` ends up at index `to`; those between close up.
    bool move(std::size_t from, std::size_t to);
    bool rename(std::size_t index, std::string name);

    // The lines of an opened file that are neither the title nor a diagram (comments, other
    // directives, lyrics, lines that could not be read), as they were: those before the file's
    // first diagram and those after it. Saving writes them back around the diagrams.
    std::vector<std::string> linesBefore;
    std::vector<std::string> linesAfter;

    friend bool operator==(const ChordSheet &, const ChordSheet &) = default;

private:
    std::string m_title;
    std::vector<SheetDiagram> m_diagrams;
};
