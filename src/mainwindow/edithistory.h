#pragma once

// The main window's undo history. Every handler that can change the diagram opens a Change at its
// start; when the outermost Change ends, the window's state is read again and, if it differs from
// the state read at the start, one DiagramCommand holding both is pushed. So one user action is
// one undo step whatever the handler calls inside (a preset runs Clear), and an action that
// changes nothing (the up arrow at top fret 1 with the same name printed) leaves no step to undo.
// Undo and redo put a saved state back through the window's apply function.

#include "diagramcommand.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class EditHistory : public QObject
{
    Q_OBJECT

public:
    using Read = std::function<DiagramState()>;

    // Steps kept for undo; the oldest go first.
    static constexpr int UndoLimit = 1000;

    EditHistory(Read read, DiagramCommand::Apply apply, QObject *parent = nullptr);

    class Change
    {
    public:
        ~Change();
        Change(const Change &) = delete;
        Change &operator=(const Change &) = delete;

    private:
        friend class EditHistory;
        explicit Change(EditHistory *history);
        EditHistory *m_history;
    };

    [[nodiscard]] Change change(DiagramCommand::Kind kind);

    // A change that begins in one handler and ends in another, as a pick in the naming's menus
    // does: announced first, its name reported afterwards. An end() with no begin() before it does
    // nothing.
    void begin(DiagramCommand::Kind kind);
    void end();

    QUndoStack &stack() { return m_stack; }

signals:
    // After every action that opened a Change, every undo and every redo.
    void changed();

private:
    void open(DiagramCommand::Kind kind);
    void finish();

    Read m_read;
    DiagramCommand::Apply m_apply;
    QUndoStack m_stack;
    int m_depth = 0;
    int m_begun = 0;
    DiagramCommand::Kind m_kind = DiagramCommand::Press;
    DiagramState m_before;
};
