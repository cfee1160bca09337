#include "voicinglist.h"

#include <algorithm>

VoicingList::VoicingList(QWidget *parent)
    : QListView(parent)
{
}

int VoicingList::pageStep() const
{
    const QAbstractItemModel *items = model();
    const int count = items ? items->rowCount(rootIndex()) : 0;
    if (count == 0)
        return 1;
    // The items share one size; the second row's top gives the rows' pitch with the spacing.
    const QRect first = rectForIndex(items->index(0, 0, rootIndex()));
    int columns = 1;
    while (columns < count
           && rectForIndex(items->index(columns, 0, rootIndex())).top() == first.top())
        ++columns;
    const int pitch = columns < count
        ? rectForIndex(items->index(columns, 0, rootIndex())).top() - first.top()
        : first.height() + spacing();
    // Wherever the view is scrolled to, this many rows fit whole in it.
    const int rows = pitch > 0 ? (viewport()->height() - first.height()) / pitch + 1 : 1;
    return columns * std::max(1, rows);
}

QModelIndex VoicingList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction != MovePageDown && cursorAction != MovePageUp)
        return QListView::moveCursor(cursorAction, modifiers);
    const QAbstractItemModel *items = model();
    const int count = items ? items->rowCount(rootIndex()) : 0;
    if (count == 0)
        return {};
    const int from = currentIndex().isValid() ? currentIndex().row() : 0;
    const int step = cursorAction == MovePageDown ? pageStep() : -pageStep();
    return items->index(std::clamp(from + step, 0, count - 1), 0, rootIndex());
}
