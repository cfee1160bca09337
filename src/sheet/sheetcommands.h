#pragma once

// The sheet window's undoable edits, one QUndoCommand per kind, as in Qt's Undo Framework
// example: each holds what it needs to do and undo its change and makes it through the
// SheetModel. The window pushes them onto its own undo stack, whose Edit menu names them: "Undo
// Add", "Redo Move".

#include "sheetmodel.h"

#include <QUndoCommand>

class AddDiagramCommand : public QUndoCommand
{
public:
    AddDiagramCommand(SheetModel *model, int row, SheetDiagram diagram);
    void redo() override;
    void undo() override;

private:
    SheetModel *m_model;
    int m_row;
    SheetDiagram m_diagram;
};

class RemoveDiagramCommand : public QUndoCommand
{
public:
    RemoveDiagramCommand(SheetModel *model, int row);
    void redo() override;
    void undo() override;

private:
    SheetModel *m_model;
    int m_row;
    SheetDiagram m_diagram;
};

class MoveDiagramCommand : public QUndoCommand
{
public:
    MoveDiagramCommand(SheetModel *model, int from, int to);
    void redo() override;
    void undo() override;

private:
    SheetModel *m_model;
    int m_from;
    int m_to;
};

class RenameDiagramCommand : public QUndoCommand
{
public:
    RenameDiagramCommand(SheetModel *model, int row, std::string name);
    void redo() override;
    void undo() override;

private:
    SheetModel *m_model;
    int m_row;
    std::string m_before;
    std::string m_after;
};

class TitleCommand : public QUndoCommand
{
public:
    TitleCommand(SheetModel *model, std::string title);
    void redo() override;
    void undo() override;

private:
    SheetModel *m_model;
    std::string m_before;
    std::string m_after;
};
