/*
 * Collects the target of a batch export and works out its result while the user types. The
 * constructor fills the fields from the last choice, and a change in one of them runs
 * showChoice(), which reads them back through choice(), computes the file names and keeps them in
 * m_fileNames. Whether that list is empty decides if Export can be pressed, so the button and
 * fileNames() always agree. Nothing is written to disk here.
 */
#include "diagramsexportdialog.h"

#include "diagramexport.h"
#include "diagramfiles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// File names shown before "...".
constexpr int NamesShown = 4;

} // namespace

DiagramsExportDialog::DiagramsExportDialog(const QStringList &names,
                                           const DiagramsExportChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_names(names)
{
    setWindowTitle(QStringLiteral("Export Diagrams"));

    m_folder = new QLineEdit(QDir::toNativeSeparators(choice.folder), this);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    // Push buttons in a dialog are auto-default and take over the Enter key while they have the
    // focus; this leaves Enter to Export.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &DiagramsExportDialog::browse);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);

    m_template = new QLineEdit(choice.nameTemplate, this);
    m_template->setObjectName(QStringLiteral("nameTemplate"));
    m_template->setToolTip(QStringLiteral("%name% stands for the name printed on each diagram; "
                                          "the extension chooses the format: .png, .svg, .pdf "
                                          "or .bmp"));

    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("width"));
    // The range must be set before the value: a spin box starts out with 0 to 99 and would cut a
    // width of 800 down to 99.
    m_width->setRange(MinPictureWidth, MaxPictureWidth);
    m_width->setSuffix(QStringLiteral(" px"));
    m_width->setValue(choice.width);

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setWordWrap(true);
    // The text repeats what the user typed, so a folder or name with angle brackets must not be
    // taken for rich text.
    m_details->setTextFormat(Qt::PlainText);
    m_details->setMinimumWidth(360);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_export = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::AcceptRole);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    // A row that holds a layout gets no buddy for its mnemonic by itself.
    auto *folderLabel = new QLabel(QStringLiteral("&Folder:"), this);
    folderLabel->setBuddy(m_folder);
    form->addRow(folderLabel, folderRow);
    form->addRow(QStringLiteral("&Names:"), m_template);
    form->addRow(QStringLiteral("&Width:"), m_width);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_details);
    layout->addWidget(buttons);

    // Connected only once the fields are filled and the label and button exist, since showChoice()
    // uses them all. The call below then sets the first state.
    connect(m_folder, &QLineEdit::textChanged, this, &DiagramsExportDialog::showChoice);
    connect(m_template, &QLineEdit::textChanged, this, &DiagramsExportDialog::showChoice);
    connect(m_width, &QSpinBox::valueChanged, this, &DiagramsExportDialog::showChoice);
    showChoice();
}

// The fields show native separators, while callers get the folder with Qt's forward slashes and
// without surrounding blanks. The template is passed on exactly as typed.
DiagramsExportChoice DiagramsExportDialog::choice() const
{
    return {QDir::fromNativeSeparators(m_folder->text().trimmed()), m_template->text(),
            m_width->value()};
}

void DiagramsExportDialog::browse()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Export Diagrams To"), choice().folder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Empty means the user cancelled, and the typed folder stays. Otherwise setText() triggers
    // showChoice() through textChanged.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void DiagramsExportDialog::showChoice()
{
    const DiagramsExportChoice current = choice();
    // Emptied first, so that a branch below that only reports a problem leaves the list empty and
    // Export disabled.
    m_fileNames.clear();
    const auto format = formatFromFileName(current.nameTemplate);
    // A disabled width keeps its value, and choice() still returns it.
    m_width->setEnabled(format == ImageFormat::Png || format == ImageFormat::Bmp);

    QString error;
    const auto names = diagramFileNames(current.nameTemplate, m_names, &error);
    if (!names) {
        error[0] = error[0].toUpper();
        m_details->setText(error + QLatin1Char('.'));
    } else if (current.folder.isEmpty() || !QFileInfo(current.folder).isDir()) {
        m_details->setText(current.folder.isEmpty()
                               ? QStringLiteral("Choose the folder for the files.")
                               : QStringLiteral("There is no folder %1.")
                                     .arg(QDir::toNativeSeparators(current.folder)));
    } else {
        m_fileNames = *names;
        // With six names the label reads "6 files:" followed by the first four and "..."; with
        // four or fewer the dots are left out.
        QStringList shown = m_fileNames.mid(0, NamesShown);
        if (m_fileNames.size() > NamesShown)
            shown << QStringLiteral("...");
        m_details->setText(QStringLiteral("%1 files: %2")
                               .arg(m_fileNames.size())
                               .arg(shown.join(QStringLiteral(", "))));
    }
    m_export->setEnabled(!m_fileNames.isEmpty());
}
