/*
 * Turns widget geometry into plain rectangles and picks a spot among them: placeBeside gathers the
 * anchor's frame, the frame size expected for the new window and the screen's free area, and
 * besideFrame works out the corner from these alone.
 */
#include "windowplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The step of a cascade, as window managers commonly take it: the title bars stay readable.
constexpr int CascadeStep = 32;

int clampInto(int at, int length, int first, int last)
{
    // The + 1 is there because QRect's right() and bottom() are the last pixel inside: length 300
    // in 0..999 starts at 700 at most. When length exceeds the room, first wins and the overflow
    // falls at the far end.
    return std::max(first, std::min(at, last + 1 - length));
}

} // namespace

QPoint besideFrame(const QRect &anchorFrame, const QSize &frameSize, const QRect &room)
{
    const int top = clampInto(anchorFrame.top(), frameSize.height(), room.top(), room.bottom());
    if (anchorFrame.right() + frameSize.width() <= room.right())
        return {anchorFrame.right() + 1, top};
    if (anchorFrame.left() - frameSize.width() >= room.left())
        return {anchorFrame.left() - frameSize.width(), top};
    return {
        clampInto(anchorFrame.left() + CascadeStep, frameSize.width(), room.left(), room.right()),
        clampInto(anchorFrame.top() + CascadeStep, frameSize.height(), room.top(), room.bottom())};
}

void placeBeside(QWidget *window, const QWidget *anchor)
{
    const QScreen *screen = anchor->screen();
    if (!screen)
        return;
    const QRect anchorFrame = anchor->frameGeometry();
    const QSize decorations = anchorFrame.size() - anchor->size();
    window->move(
        besideFrame(anchorFrame, window->size() + decorations, screen->availableGeometry()));
}
