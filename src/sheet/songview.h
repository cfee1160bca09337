#pragma once

// The song page on screen: the pages of the song's layout (songpage.h) one under the other, as
// they print, at the screen's size of a point. The sheet window's song pane hands it the song's
// drawing; a double-click on a diagram of the block reports which one (diagramActivated), and
// the pane opens Find Chord on that chord. A grey star marks the diagrams whose voicing is
// Velvane's choice rather than the song's own {define}, and hovering a diagram says which.

#include "songpage.h"

#include <QWidget>

class SongView : public QWidget
{
    Q_OBJECT

public:
    explicit SongView(QWidget *parent = nullptr);

    // chosenByVelvane by index of the drawing's diagrams.
    void setDrawing(const SongDrawing &drawing, const QList<bool> &chosenByVelvane);
    const SongDrawing &drawing() const { return m_drawing; }
    const SongLayout &layout() const { return m_layout; }

    // The diagram under a point of the widget; -1 for none.
    int diagramAt(const QPointF &position) const;
    // Where a diagram is drawn, in the widget's coordinates.
    QRectF diagramFrame(int diagram) const;

    QSize sizeHint() const override;

signals:
    void diagramActivated(int diagram);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    qreal scale() const;
    qreal pageTop(qsizetype page) const;

    SongDrawing m_drawing;
    SongLayout m_layout;
    QList<bool> m_chosenByVelvane;
};
