#include "commondialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace {

// Qt reads a filter's patterns from the parentheses at its end. The description is kept whole
// for the user and the appended patterns are hidden again (HideNameFilterDetails).
QStringList nameFilters(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace

CommonDialog::CommonDialog(QWidget *owner)
    : QObject(owner)
{
}

CommonDialog::ShowResult CommonDialog::ShowSave()
{
    QFileDialog dialog(qobject_cast<QWidget *>(parent()), DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Whether to replace an existing file is the caller's question, asked once.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(DefaultExt);
    return show(dialog);
}

CommonDialog::ShowResult CommonDialog::ShowOpen()
{
    QFileDialog dialog(qobject_cast<QWidget *>(parent()), DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return show(dialog);
}

CommonDialog::ShowResult CommonDialog::show(QFileDialog &dialog)
{
    // Qt's own dialog looks and behaves the same on every desktop and can be driven by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);

    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype index =
            FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex - 1 : 0;
        dialog.selectNameFilter(filters.at(index));
    }
    if (!InitDir.isEmpty() && QFileInfo(InitDir).isDir())
        dialog.setDirectory(InitDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        FileName = dialog.selectedFiles().constFirst();
        InitDir = QFileInfo(FileName).absolutePath();
        return ShowResult::Accepted;
    }
    return CancelError ? ShowResult::CancelError : ShowResult::Cancelled;
}
