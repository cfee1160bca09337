#pragma once

// The main window's View menu: Diagram Style > Classic or Song Sheet, where Song Sheet shows its
// finger numbers (in the dots or under the strings), and Left-Handed. It only keeps the choice
// and reports it (styleChanged); the window hands the style to picChord, which shows the diagram
// in it and gives it to Export Image... and Copy as Vector, and tests presses against the places
// that styledGeometry gives for it. A style is a way of looking at the diagram, not an edit of
// it: choosing one leaves no undo step. The classic 88 x 85 picture that Copy and Save Image As...
// write is the same whatever the style. What the dots say (View > Dot Labels, dotlabelsmenu.h)
// is part of the style: that unit's choice reaches it through setDotLabels.

#include "diagramstyle.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class DiagramView : public QObject
{
    Q_OBJECT

public:
    explicit DiagramView(QObject *parent = nullptr);

    // Adds the View menu to the menu bar, before `before` (Help).
    void addTo(QMenuBar *menuBar, QAction *before);

    DiagramStyle style() const { return m_style; }
    // Checks the items of `style` and reports it as a choice in the menu would.
    void setStyle(const DiagramStyle &style);
    // The labels in the dots and the root's rings, reported as a change of style.
    void setDotLabels(DotLabels labels, bool markRoot);
    // The View menu, once added, for other units' items.
    QMenu *menu() const { return m_menu; }

signals:
    void styleChanged(const DiagramStyle &style);

private:
    void chosen();

    DiagramStyle m_style;
    DotLabels m_dotLabels = DotLabels::Fingers;
    bool m_markRoot = false;
    QMenu *m_menu = nullptr;
    QAction *m_classic = nullptr;
    QAction *m_songSheet = nullptr;
    QAction *m_inDots = nullptr;
    QAction *m_underStrings = nullptr;
    QAction *m_leftHanded = nullptr;
};
