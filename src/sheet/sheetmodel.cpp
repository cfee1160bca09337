/*
 * Wraps a ChordSheet as a flat Qt list model. Each change of rows goes through one method that
 * checks or clamps the row, and encloses the change in the begin and end calls Qt requires, so
 * views and persistent indexes stay right. For drags, mimeData() writes a tag naming this model
 * plus the row, and draggedRow() accepts only data that carries the same tag.
 */
#include "sheetmodel.h"

#include "fingeringtext.h"
#include "sheetexport.h"

#include <QCoreApplication>
#include <QMimeData>

const QString SheetModel::MimeType = QStringLiteral("application/x-velvane-sheet-row");

namespace {

// This process and this model: a drag from another window or program is not a move here.
QByteArray identity(const SheetModel *model)
{
    // The closing colon ends the address, so a shorter number cannot match the start of a longer
    // one. Row 7 travels as "pid:address:7".
    return QByteArray::number(QCoreApplication::applicationPid()) + ':'
        + QByteArray::number(quintptr(model)) + ':';
}

} // namespace

SheetModel::SheetModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SheetModel::setSheet(ChordSheet sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
    // A new sheet brings its own title, which a model reset does not tell listeners.
    emit titleChanged();
}

void SheetModel::setTitle(const std::string &title)
{
    m_sheet.setTitle(title);
    emit titleChanged();
}

void SheetModel::insertDiagram(int row, const SheetDiagram &diagram)
{
    // A row equal to rowCount() appends. It is clamped before beginInsertRows(), so views hear the
    // row that is really used.
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    m_sheet.insert(std::size_t(row), diagram);
    endInsertRows();
}

void SheetModel::removeDiagram(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_sheet.remove(std::size_t(row));
    endRemoveRows();
}

// Here `to` is the row where the diagram ends up. Moving 1 to 3 tells Qt 4, moving 3 to 1 tells it
// 1. Equal rows must return early, as beginMoveRows() refuses a move onto itself.
void SheetModel::moveDiagram(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount())
        return;
    // Qt counts the destination before the move: the row the diagram goes in front of.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_sheet.move(std::size_t(from), std::size_t(to));
    endMoveRows();
}

void SheetModel::renameDiagram(int row, const std::string &name)
{
    // A negative row turns into a huge std::size_t here. When rename() reports false, views are
    // not notified.
    if (!m_sheet.rename(std::size_t(row), name))
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    // Items have no children; only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_sheet.size());
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SheetDiagram &d = diagram(index.row());
    const QString name = QString::fromStdString(d.name);
    const QString frets = QString::fromStdString(formatFrets(absoluteFrets(d.fingering)));
    const QString tuning = sheetTuningText(d);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return name;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        QString text = name.isEmpty() ? QStringLiteral("No name") : name;
        text += QStringLiteral(": %1, top fret %2").arg(frets).arg(d.fingering.TopFret);
        if (!tuning.isEmpty())
            text += QStringLiteral(", tuning %1").arg(tuning);
        return text;
    }
    default:
        return {};
    }
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const
{
    // Drops are allowed on the empty area, not on items, and items are not editable.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList SheetModel::mimeTypes() const
{
    return {MimeType};
}

QMimeData *SheetModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // Only the first index is carried, which matches a view with single selection.
    data->setData(MimeType, identity(this) + QByteArray::number(indexes.front().row()));
    return data;
}

Qt::DropActions SheetModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

int SheetModel::draggedRow(const QMimeData *data) const
{
    if (!data || !data->hasFormat(MimeType))
        return -1;
    const QByteArray carried = data->data(MimeType);
    const QByteArray own = identity(this);
    if (!carried.startsWith(own))
        return -1;
    bool number = false;
    const int row = carried.mid(own.size()).toInt(&number);
    // The row is checked against the present count, since the data is plain text and the sheet may
    // have shrunk since the drag began.
    return number && row >= 0 && row < rowCount() ? row : -1;
}
