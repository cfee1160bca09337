/*
 * Hands the picture to the clipboard or to a save dialog, whose fields are all set before
 * SaveWithDialog is called.
 */
#include "imagecommands.h"

#include "commondialog.h"
#include "imageexport.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyPicture(const QImage &picture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}

void SaveImageAs(QWidget *owner, CommonDialog &CD1, const QImage &picture, const QString &ChordName)
{
    CD1.DialogTitle = QStringLiteral("Save Chord As...");
    CD1.Filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    CD1.FilterIndex = 0;
    CD1.CancelError = true;
    CD1.DefaultExt = QStringLiteral(".bmp");
    CD1.FileName = proposedFileName(ChordName);
    // The callback holds picture by reference, so it may run only while the caller's image is
    // alive.
    SaveWithDialog(owner, CD1, [&picture](const QString &path, QString *reason) {
        return saveBmp(picture, path, reason);
    });
}
