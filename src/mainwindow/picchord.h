#pragma once

// The chord box on the main window. It owns the persistent 88 x 85 picture, which the window has
// the renderer redraw through drawFrets (SetFrets) and drawName (the naming's last step), and
// which Copy and Save take as it is. It also keeps what that picture shows, so that on a screen
// whose device pixel ratio is above 1 it can show the same diagram drawn at that ratio, crisp,
// in the same logical size; hit testing stays in the picture's pixels. In any style but the
// classic one (setStyle: the song-sheet look, left-handed) it shows the diagram drawn in that
// style at its logical size instead, while the 88 x 85 picture stays classic; the window tests
// presses against the places that style draws the strings at. Every mouse press,
// whatever the button or modifiers, is reported in twips to the window, which runs the hit test,
// the fingering change, the redraw and the naming. The keyboard's focus cell (focuscell.h) is
// drawn over the diagram while picChord has the focus, on screen only. With a capo on
// (Tuning > Capo) both pictures show it. Notes, intervals and root rings in the dots (View > Dot
// Labels) are a style too: the 88 x 85 picture never shows them.

#include "diagrampainter.h"

#include <QImage>
#include <QWidget>

class PicChord : public QWidget
{
    Q_OBJECT

public:
    explicit PicChord(QWidget *parent = nullptr);

    // The persistent 88 x 85 picture.
    const QImage &image() const { return m_image; }
    // What the picture shows: the fingering drawn last with its fingers, the name when one was
    // drawn since, and the style the box is shown in.
    const ChordDiagram &diagram() const { return m_diagram; }

    // Clears the picture to the grid and draws the fingering, without a name; a short string of
    // the instrument is drawn from where it starts.
    void drawFrets(const DiagramGeometry &geometry, const Fingering &fingering,
                   const FingerChoices &fingers = NothingChosen,
                   const Instrument &instrument = guitar());
    void setStyle(const DiagramStyle &style);
    // The capo's fret (0: none) for the pictures that drawFrets draws from now on.
    void setCapo(int fret) { m_capo = fret; }
    // The open strings' pitch classes, for notes and intervals in the dots, in the pictures that
    // drawFrets draws from now on.
    void setTuning(const OpenClasses &tuning) { m_tuning = tuning; }
    // Draws the name over the picture; an empty name draws nothing.
    void drawName(const QString &name);

    QSize sizeHint() const override;

    // Shows the diagram `zoom` times as large (1 to 6), drawn at that size; presses are still
    // reported in the twips of the 88 x 85 picture, and the focus cell is given in its pixels.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }

    // The focus cell's square in pixels; a null rectangle draws none.
    void setFocusCell(const QRect &cell);
    QRect focusCell() const { return m_focusCell; }

signals:
    // X, Y in twips from the top-left corner; pixel column p is reported as x = 15p (at a zoom z,
    // 15p / z).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void reportPress(QMouseEvent *event);

    QImage m_image;
    ChordDiagram m_diagram;
    QImage m_sharp; // m_diagram in its style at the screen's ratio, drawn when first painted
    QRect m_focusCell;
    int m_zoom = 1;
    int m_capo = 0;
    std::optional<OpenClasses> m_tuning;
};
