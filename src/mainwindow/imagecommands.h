#pragma once

// The main window's two ways of handing the diagram on: Copy (cmdCopy, mnuCopy) and Save Image
// As... (mnuSaveImage). The window passes picChord's image as it is at that moment, and for Save
// also its dialog component CD1 and the current ChordName. Save talks to the user through CD1 and
// message boxes over owner; the file itself is written by the diagram library.

#include "savedialog.h"

#include <QImage>
#include <QString>

class QWidget;

// Empties the clipboard, then puts the picture on it as an image.
void CopyPicture(const QImage &picture);

// Sets up CD1 for a bitmap and proposes "Chord" + ChordName, then saves the BMP through
// SaveWithDialog.
void SaveImageAs(QWidget *owner, CommonDialog &CD1, const QImage &picture,
                 const QString &ChordName);
