/*
 * Folds nested changes into one undo step by counting the open ones. The first open keeps the kind
 * and the state before; the finish that brings the count back to zero compares and pushes.
 */
#include "edithistory.h"

EditHistory::EditHistory(Read read, DiagramCommand::Apply apply, QObject *parent)
    : QObject(parent)
    , m_read(std::move(read))
    , m_apply([this, apply = std::move(apply)](const DiagramState &state) {
        apply(state);
        emit changed();
    })
{
    m_stack.setUndoLimit(UndoLimit);
}

EditHistory::Change EditHistory::change(DiagramCommand::Kind kind)
{
    open(kind);
    return Change(this);
}

void EditHistory::begin(DiagramCommand::Kind kind)
{
    open(kind);
    ++m_begun;
}

void EditHistory::end()
{
    if (m_begun == 0)
        return;
    --m_begun;
    finish();
}

void EditHistory::open(DiagramCommand::Kind kind)
{
    // A preset that runs Clear counts 1, 2, 1, 0, and its step is named Preset.
    if (m_depth++ == 0) {
        m_kind = kind;
        m_before = m_read();
    }
}

EditHistory::Change::Change(EditHistory *history)
    : m_history(history)
{
}

EditHistory::Change::~Change()
{
    m_history->finish();
}

void EditHistory::finish()
{
    if (--m_depth > 0)
        return;
    DiagramState after = m_read();
    if (!(after == m_before))
        m_stack.push(new DiagramCommand(m_kind, m_before, std::move(after), m_apply));
    emit changed();
}
