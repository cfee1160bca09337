/*
 * Turns an instrument's pitches into note names and back, and edits the ordered list of diagrams
 * in a sheet. Tunings are held as text, so the pitches are worked out again from the names and the
 * instrument when they are needed. The editing methods check the index first, so a refused call
 * leaves the list as it was.
 */
#include "chordsheet.h"

#include <algorithm>

SheetTuning instrumentSheetTuning(const Instrument &instrument)
{
    SheetTuning notes(instrument.strings(), std::string());
    for (std::size_t s = 0; s < notes.size(); ++s)
        notes[s] = std::string(noteText(pitchClassOf(instrument.standardPitches()[s])));
    return notes;
}

StringTuning stringTuningOf(const Instrument &instrument, const SheetTuning &tuning)
{
    StringTuning strings = defaultTuning(instrument);
    for (std::size_t s = 0; s < tuning.size() && s < strings.open.size(); ++s) {
        // A name that does not parse leaves its string at the pitch defaultTuning gave it, as do
        // strings beyond the end of tuning.
        if (const auto pitchClass = parseNoteName(tuning[s]))
            strings.open[s] = nearestPitch(*pitchClass, instrument.standardPitches()[s]);
    }
    return strings;
}

bool operator==(const SheetDiagram &a, const SheetDiagram &b)
{
    // Instruments compare by address, so two diagrams are equal only if they point to the same
    // Instrument object.
    return a.fingering.Strings == b.fingering.Strings
        && std::equal(a.fingering.Frets.begin() + 1, a.fingering.Frets.end(),
                      b.fingering.Frets.begin() + 1)
        && a.fingering.TopFret == b.fingering.TopFret && a.tuning == b.tuning && a.name == b.name
        && a.fingers == b.fingers && a.instrument == b.instrument;
}

void ChordSheet::insert(std::size_t index, SheetDiagram diagram)
{
    index = std::min(index, m_diagrams.size());
    m_diagrams.insert(m_diagrams.begin() + static_cast<std::ptrdiff_t>(index), std::move(diagram));
}

bool ChordSheet::remove(std::size_t index)
{
    if (index >= m_diagrams.size())
        return false;
    m_diagrams.erase(m_diagrams.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ChordSheet::move(std::size_t from, std::size_t to)
{
    if (from >= m_diagrams.size() || to >= m_diagrams.size())
        return false;
    const auto first = m_diagrams.begin();
    const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
    // With A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(first + f, first + f + 1, first + t + 1);
    else
        std::rotate(first + t, first + f, first + f + 1);
    return true;
}

bool ChordSheet::rename(std::size_t index, std::string name)
{
    if (index >= m_diagrams.size())
        return false;
    m_diagrams[index].name = std::move(name);
    return true;
}
