#include "exportcommands.h"

#include "commondialog.h"
#include "imagecommands.h"
#include "imageexport.h"
#include "safewrite.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void ExportCommands::ExportImage(QWidget *owner, CommonDialog &CD1, const ChordDiagram &diagram,
                                 const QString &ChordName)
{
    ExportDialog dialog(diagram, m_choice, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_choice = dialog.choice();

    const ExportChoice choice = m_choice;
    const QString extension = QLatin1Char('.') + fileExtension(choice.format);
    CD1.DialogTitle = QStringLiteral("Export Chord As...");
    CD1.Filter = fileDialogFilter(choice.format);
    CD1.FilterIndex = 0;
    CD1.CancelError = true;
    CD1.DefaultExt = extension;
    CD1.FileName = proposedFileName(ChordName) + extension;
    SaveWithDialog(owner, CD1, [&](const QString &path, QString *reason) {
        return writeFileSafely(path, diagramFile(diagram, choice.format, choice.width), reason);
    });
}

void ExportCommands::CopyAsVector(const ChordDiagram &diagram)
{
    const int width = 4 * MinPictureWidth;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), diagramSvg(diagram));
    data->setData(QStringLiteral("image/png"), diagramPng(diagram, width));
    data->setImageData(diagramPicture(diagram, width));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}
