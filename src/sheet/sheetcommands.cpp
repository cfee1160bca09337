/*
 * Implements the edits as pairs of opposite SheetModel calls. Pushing a command onto a QUndoStack
 * calls its redo(), so the constructors only record data and the first redo() makes the change.
 * Rows are stored as plain numbers, which hold because the stack undoes and redoes in strict
 * order; a change made to the model past the stack would shift them.
 */
#include "sheetcommands.h"

AddDiagramCommand::AddDiagramCommand(SheetModel *model, int row, SheetDiagram diagram)
    : QUndoCommand(QStringLiteral("Add"))
    , m_model(model)
    , m_row(row)
    , m_diagram(std::move(diagram))
{
}

void AddDiagramCommand::redo()
{
    m_model->insertDiagram(m_row, m_diagram);
}

void AddDiagramCommand::undo()
{
    m_model->removeDiagram(m_row);
}

RemoveDiagramCommand::RemoveDiagramCommand(SheetModel *model, int row)
    : QUndoCommand(QStringLiteral("Remove"))
    , m_model(model)
    , m_row(row)
    , m_diagram(model->diagram(row))
{
}

void RemoveDiagramCommand::redo()
{
    m_model->removeDiagram(m_row);
}

void RemoveDiagramCommand::undo()
{
    m_model->insertDiagram(m_row, m_diagram);
}

MoveDiagramCommand::MoveDiagramCommand(SheetModel *model, int from, int to)
    : QUndoCommand(QStringLiteral("Move"))
    , m_model(model)
    , m_from(from)
    , m_to(to)
{
}

void MoveDiagramCommand::redo()
{
    m_model->moveDiagram(m_from, m_to);
}

void MoveDiagramCommand::undo()
{
    // Both rows are final positions, so swapping them is the exact reverse: a move from 1 to 3 is
    // undone by one from 3 to 1.
    m_model->moveDiagram(m_to, m_from);
}

RenameDiagramCommand::RenameDiagramCommand(SheetModel *model, int row, std::string name)
    : QUndoCommand(QStringLiteral("Rename"))
    , m_model(model)
    , m_row(row)
    , m_before(model->diagram(row).name)
    , m_after(std::move(name))
{
}

void RenameDiagramCommand::redo()
{
    m_model->renameDiagram(m_row, m_after);
}

void RenameDiagramCommand::undo()
{
    m_model->renameDiagram(m_row, m_before);
}

TitleCommand::TitleCommand(SheetModel *model, std::string title)
    : QUndoCommand(QStringLiteral("Title"))
    , m_model(model)
    , m_before(model->sheet().title())
    , m_after(std::move(title))
{
}

void TitleCommand::redo()
{
    m_model->setTitle(m_after);
}

void TitleCommand::undo()
{
    m_model->setTitle(m_before);
}
