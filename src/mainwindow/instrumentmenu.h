#pragma once

// The main window's Instrument menu: one checkable item per row of the instrument table (the
// six-string guitar first), of which the one the window draws for is checked. A pick is reported
// (instrumentChosen) and the window makes the switch as an undoable step: the diagram gets as
// many strings and tuning boxes as the instrument has, in its own tuning, and the Tuning menu
// its presets. The window tells the menu which instrument it shows after an undo or a load
// (setCurrent), which checks the item without reporting a pick.

#include "instrument.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;

class InstrumentMenu : public QObject
{
    Q_OBJECT

public:
    explicit InstrumentMenu(QObject *parent = nullptr);

    // Adds the Instrument submenu at the end of `menu`, after a separator.
    void addTo(QMenu *menu);

    const Instrument &current() const { return *m_current; }
    void setCurrent(const Instrument &instrument);
    QMenu *menu() const { return m_menu; }

signals:
    void instrumentChosen(const Instrument *instrument);

private:
    const Instrument *m_current = &guitar();
    QMenu *m_menu = nullptr;
    QList<QAction *> m_items; // in the order of instruments()
};
