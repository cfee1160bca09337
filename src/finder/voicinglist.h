#pragma once

// The Find Chord dialog's list of voicings: a QListView of small diagrams in rows, where Page Up
// and Page Down move by the voicings the view shows at once (its columns times the rows that fit
// whole), not by one row as the arrows do. The dialog fills it from a VoicingModel.

#include <QListView>

class VoicingList : public QListView
{
    Q_OBJECT

public:
    explicit VoicingList(QWidget *parent = nullptr);

    // How many voicings one page holds: the columns of a row times the rows that fit whole in the
    // viewport, at least one of each.
    int pageStep() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};
