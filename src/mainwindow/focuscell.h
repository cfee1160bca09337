#pragma once

// The keyboard's way into the chord box. Watching picChord's events, it keeps a focus cell: one of
// the strings (as many as the geometry has), in one of the five fret rows or in the row above the
// grid, where a press toggles the string open or muted. The arrow keys move the cell; Space or
// Enter reports a press at the cell's centre in twips, through the same MouseDown path a click
// takes, so a key press and a click at that place change the diagram alike. PageUp and PageDown ask
// for the steps of the arrow pictures. The digits 1 to 4, 0 (no finger) and T (the thumb) choose
// the finger of the cell's string, Backspace gives it back to the suggestion (fingerChosen). The
// window gives the cell the places the strings are drawn at (setGeometry), so that left-handed the
// cell moves as the arrows point and lies on the string it names. The cell shows, drawn by picChord
// on screen only, once picChord has the focus from the keyboard (Tab or a key of its own); a mouse
// press hides it and moves it where the press landed.

#include "fingering.h"
#include "geometry.h"

#include <QObject>
#include <QRect>

class PicChord;

class FocusCell : public QObject
{
    Q_OBJECT

public:
    static constexpr int ToggleRow = 0;

    FocusCell(PicChord *picChord, const DiagramGeometry &geometry);

    void setGeometry(const DiagramGeometry &geometry);

    int string() const { return m_string; }
    int row() const { return m_row; }
    bool isShown() const { return m_shown; }

    // The cell's square on picChord in pixels, as drawn.
    QRect cellRect() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y);
    void stepUp();
    void stepDown();
    // finger as FingerChoices holds it: '1'..'4', 'T', '0', or NotChosen.
    void fingerChosen(int string, char finger);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cell's centre in twips: on the string's line, in the middle of the row.
    double centreX() const;
    double centreY() const;
    bool handleKey(int key, bool autoRepeat);
    // +1 when the last string lies right of string 1, -1 when left-handed.
    int rightward() const;
    void show(bool shown);

    PicChord *m_picChord;
    DiagramGeometry m_geometry;
    int m_string = 1;
    int m_row = 1;
    bool m_shown = false;
};
