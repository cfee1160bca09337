#pragma once

// One undoable change of the diagram: the state before and the state after, and the window's way
// to put a state back. The window makes the change itself, through the same procedures as always,
// and the history (edithistory.h) pushes the command afterwards, so the first redo that
// QUndoStack::push asks for has nothing left to do. Its text names the user's action for the Edit
// menu: "Undo Press", "Redo Tuning".

#include "diagramstate.h"

#include <QUndoCommand>

#include <functional>

class DiagramCommand : public QUndoCommand
{
public:
    enum Kind {
        Press,
        TopFret,
        Tuning,
        Preset,
        Clear,
        Paste,
        NameAs,
        Rename,
        FindChord,
        Load,
        Finger,
        InstrumentChange,
        Capo
    };

    using Apply = std::function<void(const DiagramState &)>;

    DiagramCommand(Kind kind, DiagramState before, DiagramState after, Apply apply);

    Kind kind() const { return m_kind; }
    const DiagramState &before() const { return m_before; }
    const DiagramState &after() const { return m_after; }

    void undo() override;
    void redo() override;

private:
    Kind m_kind;
    DiagramState m_before;
    DiagramState m_after;
    Apply m_apply;
    bool m_done = true;
};
