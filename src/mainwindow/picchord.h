#pragma once

// The chord box on the main window. It owns the persistent 88 x 85 picture that the renderer draws
// into and only copies that picture to the screen; it never draws the diagram itself. Every mouse
// press, whatever the button or modifiers, is reported in twips to the window, which runs the hit
// test, the fingering change, the redraw and the naming. The keyboard's focus cell (focuscell.h)
// is drawn over the picture while picChord has the focus, on screen only.

#include <QImage>
#include <QWidget>

class PicChord : public QWidget
{
    Q_OBJECT

public:
    explicit PicChord(QWidget *parent = nullptr);

    // The persistent picture. Whoever draws into it calls update() afterwards.
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

    QSize sizeHint() const override;

    // The focus cell's square in pixels; a null rectangle draws none.
    void setFocusCell(const QRect &cell);
    QRect focusCell() const { return m_focusCell; }

signals:
    // X, Y in twips from the top-left corner; pixel column p is reported as x = 15p.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void reportPress(QMouseEvent *event);

    QImage m_image;
    QRect m_focusCell;
};
