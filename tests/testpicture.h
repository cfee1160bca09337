#pragma once

// Test helper: a stand-in for picChord's image. Every pixel has a colour of its own, with red,
// green and blue unlike each other, so a flipped row order, a mirrored row, a shifted byte or
// swapped colour channels all change the picture.

#include <QImage>

inline QImage testPicture(int width = 88, int height = 85)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * 5 + y * 7) & 0xff));
    }
    return picture;
}

// How pictures are compared: pixels only, whatever format each came in.
inline QImage pixelsOf(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}
