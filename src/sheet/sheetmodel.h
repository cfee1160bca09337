#pragma once

// The sheet window's document: the ChordSheet it shows, as a list model for its grid. The window's
// undo commands (sheetcommands.h) change the sheet only through here, so the grid follows every
// change; opening a file or starting anew replaces the whole sheet. A drag inside the grid
// carries the row it started from in the model's own MIME type.

#include "chordsheet.h"

#include <QAbstractListModel>

class QMimeData;

class SheetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static const QString MimeType;

    explicit SheetModel(QObject *parent = nullptr);

    const ChordSheet &sheet() const { return m_sheet; }
    void setSheet(ChordSheet sheet);
    const SheetDiagram &diagram(int row) const { return m_sheet.at(std::size_t(row)); }

    void setTitle(const std::string &title);
    void insertDiagram(int row, const SheetDiagram &diagram);
    void removeDiagram(int row);
    // The diagram at `from` ends up at row `to`.
    void moveDiagram(int from, int to);
    void renameDiagram(int row, const std::string &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;

    // The row a drag from this very model carries; -1 for any other data.
    int draggedRow(const QMimeData *data) const;

signals:
    void titleChanged();

private:
    ChordSheet m_sheet;
};
