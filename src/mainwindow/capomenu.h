#pragma once

// Tuning > Capo in the main window: None, or a capo on fret 1 to 12. The menu only reports the
// fret the user picks (chosen); the window makes the change as one undo step ("Undo Capo"), as it
// makes a tuning change, and tells the menu the fret it now has (setFret), also when undo or redo
// puts one back. With a capo on, the diagram's fingering is the shape played behind it: the
// window hands the fret to the naming (ChordOnDiagram::capo), which names what sounds, and to
// picChord, which draws the capo.

#include <QObject>

#include <array>

class QAction;
class QMenu;

class CapoMenu : public QObject
{
    Q_OBJECT

public:
    explicit CapoMenu(QObject *parent = nullptr);

    // A separator and the Capo submenu, at the end of the Tuning menu.
    void addTo(QMenu *tuningMenu);

    int fret() const { return m_fret; }
    // The fret the window now has; checks its item, reports nothing.
    void setFret(int fret);

signals:
    // A fret the user picked that differs from the one the window has.
    void chosen(int fret);

private:
    int m_fret = 0;
    QMenu *m_menu = nullptr;
    std::array<QAction *, 13> m_frets {}; // None, then frets 1 to 12
};
