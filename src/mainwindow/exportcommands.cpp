/*
 * Writes the diagram to a file or puts it on the clipboard. ExportImage runs the export dialog,
 * prepares CD1 for the chosen format and hands SaveWithDialog two callbacks: one settles the typed
 * name through followName, the other makes the file's bytes. The last choice stays in m_choice for
 * the next export, while CopyAsVector keeps no state.
 */
#include "exportcommands.h"

#include "commondialog.h"
#include "exportname.h"
#include "imagecommands.h"
#include "imageexport.h"
#include "messagebox.h"
#include "safewrite.h"
#include "savedialog.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString formatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Svg:
        return QStringLiteral("SVG drawing");
    case ImageFormat::Pdf:
        return QStringLiteral("PDF document");
    case ImageFormat::Png:
    case ImageFormat::Bmp:
        break;
    }
    return QStringLiteral("PNG picture");
}

} // namespace

void ExportCommands::ExportImage(QWidget *owner, CommonDialog &CD1, const ChordDiagram &diagram,
                                 const QString &ChordName)
{
    ExportDialog dialog(diagram, m_choice, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept before the file dialog opens, so cancelling that one still leaves the format and size
    // remembered.
    m_choice = dialog.choice();

    // Both callbacks refer to this copy. When followName switches its format, diagramFile writes
    // the new one at the same width.
    ExportChoice choice = m_choice;
    const QString extension = QLatin1Char('.') + fileExtension(choice.format);
    CD1.DialogTitle = QStringLiteral("Export Chord As...");
    CD1.Filter = fileDialogFilter(choice.format);
    CD1.FilterIndex = 0;
    CD1.CancelError = true;
    CD1.DefaultExt = extension;
    CD1.FileName = proposedFileName(ChordName) + extension;
    SaveWithDialog(
        owner, CD1,
        [&](const QString &path, QString *reason) {
            return writeFileSafely(path, diagramFile(diagram, choice.format, choice.width), reason);
        },
        [&](QString &path) { return followName(owner, path, choice); });
}

// A name typed with another format's extension would give a file that viewers refuse: the user
// chooses between that format and the chosen one's extension.
bool ExportCommands::followName(QWidget *owner, QString &path, ExportChoice &choice)
{
    const ExportName name = judgeExportName(path, choice.format);
    const QString file = QFileInfo(path).fileName();
    // True lets the save go on with path as it now stands, and false gives it up. A corrected name
    // is written back through path.
    switch (name.verdict) {
    case ExportName::Verdict::Fits:
        return true;
    case ExportName::Verdict::Unwritable:
        showMessage(owner, QMessageBox::Warning, QStringLiteral("Export Image"),
                    QStringLiteral("Export Image... cannot write \"%1\": it writes PNG pictures, "
                                   "SVG drawings and PDF documents (.png, .svg, .pdf), not .%2 "
                                   "files. Nothing was written.")
                        .arg(file, name.extension));
        return false;
    case ExportName::Verdict::Unknown:
        path = name.corrected;
        return true;
    case ExportName::Verdict::OtherFormat:
        break;
    }
    const auto answer = showMessage(
        owner, QMessageBox::Question, QStringLiteral("Export Image"),
        QStringLiteral("\"%1\" ends in .%2, the extension of a %3, but %4 is chosen.\n\n"
                       "Export a %3 instead? (No keeps the %4 and names the file \"%5\".)")
            .arg(file, name.extension, formatName(name.named), formatName(choice.format),
                 QFileInfo(name.corrected).fileName()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // With PNG chosen and a name ending in .svg, Yes writes an SVG under the typed name, and No
    // writes a PNG under the corrected one.
    if (answer == QMessageBox::Yes) {
        choice.format = name.named;
        m_choice.format = name.named; // the next Export Image... shows it, and its preview
        return true;
    }
    if (answer == QMessageBox::No) {
        path = name.corrected;
        return true;
    }
    return false;
}

void ExportCommands::CopyAsVector(const ChordDiagram &diagram)
{
    const int width = 4 * MinPictureWidth;
    // The clipboard takes ownership in setMimeData, so the object is not deleted here.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), diagramSvg(diagram));
    data->setData(QStringLiteral("image/png"), diagramPng(diagram, width));
    // Qt converts this image to the picture formats of the system, for programs that don't look
    // for the two types above.
    data->setImageData(diagramPicture(diagram, width));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}
