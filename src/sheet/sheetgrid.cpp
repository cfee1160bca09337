/*
 * Shows the sheet as a wrapping list whose cell size is computed from the viewport's width, and
 * turns drags inside it into move requests. updateCells() sets the grid size whenever the columns
 * or the width change, and the delegate paints into those cells with the style it fetches from the
 * grid. During a drag m_dropRow holds the place for the marker: dragMoveEvent() sets it,
 * paintEvent() draws it, and leaving or dropping resets it to -1. The model is never changed here;
 * dropEvent() only emits moveRequested.
 */
#include "sheetgrid.h"

#include "diagrampainter.h"
#include "sheetexport.h"
#include "sheetmodel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int Padding = 4;
// A cell is never narrower than the 88 x 85 picture and its padding.
constexpr int SmallestCell = 88 + 2 * Padding;

// Draws a diagram of the sheet in its cell: the view's selection and focus, the diagram as large
// as the cell allows, and the tuning under it.
class DiagramDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto *model = qobject_cast<const SheetModel *>(index.model());
        // The delegate needs the whole SheetDiagram, which only a SheetModel can give; with
        // another model the cell stays blank.
        if (!model)
            return;
        QStyleOptionViewItem look = option;
        initStyleOption(&look, index);
        // initStyleOption() has filled in the diagram's name as text. It is taken out so that the
        // style draws just the panel with its selection.
        look.text.clear();
        look.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &look, painter, widget);

        const SheetDiagram &diagram = model->diagram(index.row());
        const QRect cell = option.rect.adjusted(Padding, Padding, -Padding, -Padding);
        const int line = option.fontMetrics.height();
        // The bottom line of the cell is kept free even without a tuning text, so diagrams in a
        // row have the same size. In a cell 100 high with a line of 16, the diagram gets the upper
        // 84 and the tuning the 16 below.
        const QRect frame = cell.adjusted(0, 0, 0, -line);
        painter->save();
        // The grid passes itself as the delegate's parent, so a new style is picked up at the next
        // paint without telling the delegate.
        const auto *grid = qobject_cast<const SheetGrid *>(parent());
        drawDiagram(*painter, chordDiagramOf(diagram, grid ? grid->diagramStyle() : DiagramStyle()),
                    fitDiagram(frame));
        painter->restore();

        const QString tuning = sheetTuningText(diagram);
        if (!tuning.isEmpty()) {
            painter->save();
            const bool selected = option.state & QStyle::State_Selected;
            painter->setPen(
                option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(QRect(cell.left(), frame.bottom() + 1, cell.width(), line),
                              Qt::AlignCenter, tuning);
            painter->restore();
        }
        if ((option.state & QStyle::State_HasFocus) && style) {
            QStyleOptionFocusRect focus;
            // Copies just the common base part, such as state and palette, since the two option
            // types share no more than that.
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        if (const auto *view = qobject_cast<const QListView *>(option.widget))
            return view->gridSize();
        return {SmallestCell, SmallestCell};
    }
};

} // namespace

SheetGrid::SheetGrid(QWidget *parent)
    : QListView(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These must follow setMovement(Static), which switches dragging and the viewport's drops off.
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // paintEvent() draws its own marker between cells instead.
    setDropIndicatorShown(false);
    // Cells share the width; a scroll bar that came and went would change it at every turn.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new DiagramDelegate(this));
    viewport()->setBackgroundRole(QPalette::Base);
    updateCells();
}

void SheetGrid::setDiagramStyle(const DiagramStyle &style)
{
    m_style = style;
    // The style does not enter into the cell size, so a repaint is enough.
    viewport()->update();
}

void SheetGrid::setColumns(int columns)
{
    columns = std::clamp(columns, MinSheetColumns, MaxSheetColumns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    updateCells();
}

void SheetGrid::updateCells()
{
    const int frame = 2 * frameWidth();
    // At this width each column still gets SmallestCell: four columns need 4 * 96 = 384 pixels
    // plus the frame and the scroll bar.
    setMinimumWidth(m_columns * SmallestCell + frame + verticalScrollBar()->sizeHint().width());
    // The division rounds down, so the columns never add up to more than the viewport and wrap too
    // early. With 500 pixels and four columns a cell is 125 wide, its diagram 117, and for an 88 x
    // 85 picture 113 high.
    const int width = std::max(SmallestCell, viewport()->width() / m_columns);
    const int diagramHeight = (width - 2 * Padding) * PictureHeight / PictureWidth;
    setGridSize(QSize(width, diagramHeight + 2 * Padding + fontMetrics().height()));
}

int SheetGrid::insertionRow(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return model() ? model()->rowCount() : 0;
    return pos.x() < visualRect(index).center().x() ? index.row() : index.row() + 1;
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    updateCells();
}

void SheetGrid::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (m_dropRow < 0 || !model() || model()->rowCount() == 0)
        return;
    // A bar at the left edge of the cell the diagram would go in front of, or after the last.
    const int rows = model()->rowCount();
    // A drop at the end has no cell of its own, so the last one is used and its right edge taken.
    // QRect::right() is the last pixel inside, hence the 1 added.
    const QRect cell = visualRect(model()->index(std::min(m_dropRow, rows - 1), 0));
    const int x = m_dropRow < rows ? cell.left() : cell.right() + 1;
    QPainter painter(viewport());
    painter.fillRect(QRect(x - 1, cell.top(), 3, cell.height()),
                     palette().color(QPalette::Highlight));
}

// Replaces the base class's version, which removes the dragged rows after a move. The result of
// exec() is ignored, because the row must stay until the owner acts on moveRequested.
void SheetGrid::startDrag(Qt::DropActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !model())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData({index}));
    const QRect cell = visualRect(index);
    drag->setPixmap(viewport()->grab(cell));
    // Keeps the picture under the pointer at the spot where the cell was grabbed.
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - cell.topLeft());
    drag->exec(Qt::MoveAction);
}

int SheetGrid::draggedRow(const QDropEvent *event) const
{
    const auto *sheet = qobject_cast<const SheetModel *>(model());
    return sheet ? sheet->draggedRow(event->mimeData()) : -1;
}

void SheetGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedRow(event) < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void SheetGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedRow(event) < 0) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QRect area = viewport()->rect();
    const int margin = autoScrollMargin();
    // The base class's handler is not called, so scrolling near the upper and lower edge has to be
    // started here.
    if (pos.y() < area.top() + margin || pos.y() > area.bottom() - margin)
        startAutoScroll();
    m_dropRow = insertionRow(pos);
    viewport()->update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void SheetGrid::dragLeaveEvent(QDragLeaveEvent *event)
{
    stopAutoScroll();
    m_dropRow = -1;
    viewport()->update();
    QListView::dragLeaveEvent(event);
}

void SheetGrid::dropEvent(QDropEvent *event)
{
    stopAutoScroll();
    m_dropRow = -1;
    viewport()->update();
    const int from = draggedRow(event);
    if (from < 0) {
        event->ignore();
        return;
    }
    const int before = insertionRow(event->position().toPoint());
    // Taking the diagram out first shifts the later rows up by one. Row 1 dropped in front of row
    // 4 ends up at 3; dropped in front of 1 or 2 it stays at 1, and no signal is sent.
    const int to = before > from ? before - 1 : before;
    // The move is the window's to make; the drag only reports it, and nothing is removed at its
    // end (startDrag).
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (to != from)
        emit moveRequested(from, to);
}
