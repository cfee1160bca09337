#include "imagecommands.h"

#include "commondialog.h"
#include "imageexport.h"
#include "messagebox.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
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
    SaveWithDialog(owner, CD1, [&picture](const QString &path, QString *reason) {
        return saveBmp(picture, path, reason);
    });
}

void SaveWithDialog(QWidget *owner, CommonDialog &CD1, const FileWriter &write)
{
    if (CD1.ShowSave() != CommonDialog::ShowResult::Accepted)
        return;

    // The path is final: whatever its extension, it gets the content that the command writes.
    const QString path = CD1.FileName;
    if (QFileInfo(path).isFile()) {
        const auto answer = showMessage(
            owner, QMessageBox::Question, QStringLiteral("Replace existing file?"),
            QStringLiteral("The file already exists! Do you want to overwrite the existing file "
                           "with this one?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }

    QString reason;
    if (!write(path, &reason)) {
        showMessage(owner, QMessageBox::Warning, QStringLiteral("Save Failed"),
                    QStringLiteral("Could not save the file %1:\n%2.")
                        .arg(QDir::toNativeSeparators(path), reason));
    }
}
