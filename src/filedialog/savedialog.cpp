/*
 * Takes a save from the file dialog to the finished file. The chosen path goes through the
 * optional check, the overwrite question and the writer in turn, and the first to decline ends the
 * save with false.
 */
#include "savedialog.h"

#include "commondialog.h"
#include "messagebox.h"

#include <QDir>
#include <QFileInfo>

bool SaveWithDialog(QWidget *owner, CommonDialog &CD1, const FileWriter &write,
                    const PathCheck &adjust)
{
    if (CD1.ShowSave() != CommonDialog::ShowResult::Accepted)
        return false;

    // Past the check the path is final: whatever its extension, it gets the content that the
    // command writes.
    QString path = CD1.FileName;
    if (adjust && !adjust(path))
        return false;
    CD1.FileName = path;
    // A folder is no file, so its name skips the question and goes straight to `write`.
    if (QFileInfo(path).isFile()) {
        const auto answer = showMessage(
            owner, QMessageBox::Question, QStringLiteral("Replace existing file?"),
            QStringLiteral("The file already exists! Do you want to overwrite the existing file "
                           "with this one?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return false;
    }

    QString reason;
    if (!write(path, &reason)) {
        ReportSaveFailure(owner, path, reason);
        return false;
    }
    return true;
}

void ReportSaveFailure(QWidget *owner, const QString &path, const QString &reason)
{
    // One arg() call fills both places, so a "%2" inside the path is not replaced by the reason.
    showMessage(owner, QMessageBox::Warning, QStringLiteral("Save Failed"),
                QStringLiteral("Could not save the file %1:\n%2.")
                    .arg(QDir::toNativeSeparators(path), reason));
}
