#include "diagramcommand.h"

#include <array>

namespace {

// Indexed by DiagramCommand::Kind.
constexpr std::array<const char *, 13> ActionNames {
    "Press",   "Top Fret", "Tuning",     "Preset", "Clear",  "Paste",
    "Name As", "Rename",   "Find Chord", "Load",   "Finger", "Instrument",
    "Capo",
};

} // namespace

DiagramCommand::DiagramCommand(Kind kind, DiagramState before, DiagramState after, Apply apply)
    : m_kind(kind)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_apply(std::move(apply))
{
    setText(QString::fromLatin1(ActionNames.at(kind)));
}

void DiagramCommand::undo()
{
    m_apply(m_before);
    m_done = false;
}

void DiagramCommand::redo()
{
    // Pushed after the window made the change: the state is already the one after.
    if (m_done)
        return;
    m_apply(m_after);
    m_done = true;
}
