#pragma once

// Where a window that works beside the main one (the chord sheet) opens: right of the main
// window where its screen has room, else left of it, else cascaded from its corner, never over it
// while there is room beside it. The window's frame counts, decorations included: a window not yet
// shown is taken to get the same frame as the main window has.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of a frame of `frameSize` beside `anchorFrame`, within `room` (the screen's
// available area).
QPoint besideFrame(const QRect &anchorFrame, const QSize &frameSize, const QRect &room);

// Moves `window`, not yet shown, beside `anchor`, a shown window, on the anchor's screen.
void placeBeside(QWidget *window, const QWidget *anchor);
