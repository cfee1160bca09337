#pragma once

// View > Dot Labels: what the diagram's dots say — Fingers (as Velvane has always drawn them),
// Notes, Intervals or None — and Mark Root, which draws the root's dots as rings. A pick is
// reported (chosen) and the window hands it to the View menu's style (DiagramView::setDotLabels),
// which picChord, the exports and the sheet window draw in; when the style changes otherwise
// (the kept preferences, Reset to Defaults) the window shows it here (showStyle), which checks
// the items without reporting a pick. Like Left-Handed it is a way of looking at the diagram,
// not an edit: no undo step.

#include "diagramstyle.h"

#include <QObject>

class QAction;
class QMenu;

class DotLabelsMenu : public QObject
{
    Q_OBJECT

public:
    explicit DotLabelsMenu(QObject *parent = nullptr);

    // Adds the Dot Labels submenu at the end of `menu`.
    void addTo(QMenu *menu);

    void showStyle(const DiagramStyle &style);
    DotLabels labels() const { return m_labels; }
    bool markRoot() const { return m_markRoot; }
    QMenu *menu() const { return m_menu; }

signals:
    void chosen(DotLabels labels, bool markRoot);

private:
    void picked();

    DotLabels m_labels = DotLabels::Fingers;
    bool m_markRoot = false;
    QMenu *m_menu = nullptr;
    QAction *m_kinds[4] = {};
    QAction *m_root = nullptr;
};
