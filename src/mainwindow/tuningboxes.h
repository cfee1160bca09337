#pragma once

// The tuning frame of the main window: for each string of the instrument a label ("String 1") and
// a read-only box that holds the string's open note, which the window's note popup and presets
// write and every naming reads. The window creates them for the instrument's count of strings
// (again at each switch of instrument) and has placeTuningBoxes put them in a row in the order the
// diagram draws the strings, so that left-handed the box of string 1 is on the right. The frame
// keeps its width up to six strings and grows by one box for each string more.

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

struct TuningBoxes
{
    QList<QLabel *> labels; // string 1 first
    QList<QLineEdit *> boxes;
};

// The labels and boxes of as many strings as `notes` holds, in `frame`, each box showing its note;
// `filter` watches the boxes' clicks and keys (the note popup).
TuningBoxes createTuningBoxes(QWidget *frame, const QStringList &notes, QObject *filter);

// The frame's width in twips for `strings` strings.
int tuningFrameWidth(int strings);

// Places the labels and boxes given left to right, in that order, resizes the frame to fit them,
// and makes Tab go from `before` through the boxes in that order to `after`.
void placeTuningBoxes(QWidget *frame, const QList<QLabel *> &labels,
                      const QList<QLineEdit *> &boxes, QWidget *before, QWidget *after);
