#pragma once

// The sheet window's grid: the sheet's diagrams in N columns, row by row, each drawn by the one
// draw routine (drawDiagram) fitted into its cell, with the tuning below it when that is not the
// standard one. The columns share the view's width. The grid shows the window's SheetModel and
// changes nothing itself: a diagram dragged to another place is reported through moveRequested,
// and the window makes the move an undo step.

#include "diagramstyle.h"

#include <QListView>

class SheetGrid : public QListView
{
    Q_OBJECT

public:
    static constexpr int DefaultColumns = 4;

    explicit SheetGrid(QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The style the diagrams are drawn in: the main window's.
    const DiagramStyle &diagramStyle() const { return m_style; }
    void setDiagramStyle(const DiagramStyle &style);

    // The row that a diagram dropped at `pos` (the viewport's coordinates) goes in front of:
    // the one under it when `pos` lies in that cell's left half, the next one in its right half,
    // and the end past the last diagram.
    int insertionRow(const QPoint &pos) const;

signals:
    // The diagram at row `from` is to end up at row `to`.
    void moveRequested(int from, int to);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void updateCells();
    // The row the drag carries, when it comes from this grid's own model; -1 otherwise.
    int draggedRow(const QDropEvent *event) const;

    int m_columns = DefaultColumns;
    int m_dropRow = -1; // where the drop marker is drawn; -1 for none
    DiagramStyle m_style;
};
