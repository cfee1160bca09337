#pragma once

// Test helper: plays a fingering on the window's chord box with the mouse, as a user would, onto
// a cleared diagram at 1x: string 1 first, a digit the fret row, 0 a press above the grid (muted
// to open), x no press.

#include <QPoint>
#include <QTest>
#include <QWidget>

inline void pressFingering(QWidget *picChord, const char *fingering)
{
    for (int s = 1; s <= 6; ++s) {
        const char c = fingering[s - 1];
        if (c == 'x')
            continue;
        const int x = 17 + 12 * (s - 1);
        const int y = c == '0' ? 10 : 26 + 12 * (c - '1');
        QTest::mouseClick(picChord, Qt::LeftButton, {}, QPoint(x, y));
    }
}
