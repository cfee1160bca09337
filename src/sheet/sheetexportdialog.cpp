/*
 * Lets the user set the form of an exported sheet and tells at once what comes out. A change in a
 * field runs showChoice(), which gathers the fields with choice(), lays the sheet out anew with
 * sheetLayout() and derives from that the text and whether Export is enabled. The combo boxes
 * carry their enum values as item data, so choice() does not depend on the order or wording of the
 * items. The column count has no field and passes through unchanged.
 */
#include "sheetexportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString pages(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

} // namespace

SheetExportDialog::SheetExportDialog(const SheetDrawing &drawing, const SheetExportChoice &choice,
                                     QWidget *parent)
    : QDialog(parent)
    , m_drawing(drawing)
    , m_columns(choice.columns)
{
    setWindowTitle(QStringLiteral("Export Sheet"));

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("format"));
    m_format->addItem(QStringLiteral("PDF document"), int(ImageFormat::Pdf));
    m_format->addItem(QStringLiteral("PNG picture"), int(ImageFormat::Png));
    m_format->addItem(QStringLiteral("SVG drawing"), int(ImageFormat::Svg));

    m_scale = new QDoubleSpinBox(this);
    m_scale->setObjectName(QStringLiteral("scale"));
    // Range and decimals come before the value set further down, which is clamped and rounded to
    // them: 2.26 would become 2.3.
    m_scale->setRange(MinSheetScale, MaxSheetScale);
    m_scale->setDecimals(1);
    m_scale->setSingleStep(0.5);
    m_scale->setSuffix(QStringLiteral("×"));

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    m_paper->addItem(QStringLiteral("A4"), int(Paper::A4));
    m_paper->addItem(QStringLiteral("Letter"), int(Paper::Letter));

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setWordWrap(true);
    m_details->setMinimumWidth(320);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_export = buttons->addButton(QStringLiteral("Export..."), QDialogButtonBox::AcceptRole);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), m_format);
    form->addRow(QStringLiteral("&Scale:"), m_scale);
    form->addRow(QStringLiteral("&Paper:"), m_paper);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_details);
    layout->addWidget(buttons);
    // Ties the window to its size hint, so it follows the details text when that wraps to more or
    // fewer lines, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // findData() gives -1 for a format that is not in the list, such as Bmp. Index 0 is taken
    // then, so the box always has a current item for choice() to read, here PDF.
    m_format->setCurrentIndex(std::max(0, m_format->findData(int(choice.format))));
    m_scale->setValue(choice.scale);
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(choice.paper))));

    // Connected after the stored choice is in place, so that setting the three fields does not lay
    // the sheet out three times; one call follows.
    connect(m_format, &QComboBox::currentIndexChanged, this, &SheetExportDialog::showChoice);
    connect(m_scale, &QDoubleSpinBox::valueChanged, this, &SheetExportDialog::showChoice);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &SheetExportDialog::showChoice);
    showChoice();
}

SheetExportChoice SheetExportDialog::choice() const
{
    SheetExportChoice choice;
    choice.format = ImageFormat(m_format->currentData().toInt());
    choice.columns = m_columns;
    choice.scale = m_scale->value();
    choice.paper = Paper(m_paper->currentData().toInt());
    return choice;
}

void SheetExportDialog::showChoice()
{
    const SheetExportChoice current = choice();
    // Scale counts only for PNG and paper only for PDF. A disabled field keeps its value, which
    // stays part of the choice.
    m_scale->setEnabled(current.format == ImageFormat::Png);
    m_paper->setEnabled(current.format == ImageFormat::Pdf);

    // The layout is computed from the same choice that the caller will read, so the numbers shown
    // belong to what is exported.
    const SheetLayout layout = sheetLayout(m_drawing, current);
    const QSize size = layout.pageSize.toSize();
    const QString columns = current.columns == 1
        ? QStringLiteral("1 column")
        : QStringLiteral("%1 columns").arg(current.columns);
    QString text;
    bool possible = true;
    switch (current.format) {
    case ImageFormat::Png:
        // The product is formed in 64 bits, as 50000 x 50000 is 2,500,000,000 and does not fit an
        // int. The sides are limited on their own too, because a long narrow picture can have few
        // pixels and still one very long side.
        possible = qint64(size.width()) * size.height() <= MaxSheetPicturePixels
            && size.width() <= MaxSheetPictureSide && size.height() <= MaxSheetPictureSide;
        text = possible ? QStringLiteral("PNG picture of %1 × %2 pixels, %3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(columns)
                        : QStringLiteral("A PNG picture of %1 × %2 pixels would be too large: "
                                         "choose a smaller scale.")
                              .arg(size.width())
                              .arg(size.height());
        break;
    case ImageFormat::Svg:
        // Scale is disabled for SVG, so the way out offered in the message is more columns, which
        // make the sheet less tall. They are set outside this dialog.
        possible = svgSheetFits(layout);
        text = possible ? QStringLiteral("SVG drawing of %1 × %2 pixels at 96 dpi, %3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(columns)
                        : QStringLiteral("An SVG drawing of %1 × %2 pixels would be too large "
                                         "for SVG readers: choose more columns.")
                              .arg(size.width())
                              .arg(size.height());
        break;
    case ImageFormat::Pdf:
    // Bmp is not offered in the box; the label keeps the switch complete over the formats named
    // here. This case leaves possible true, so a PDF is not refused for its size.
    case ImageFormat::Bmp:
        text = QStringLiteral("PDF document: %1 of %2, %3")
                   .arg(pages(layout.pages.size()), m_paper->currentText(), columns);
        break;
    }
    m_details->setText(text);
    m_export->setEnabled(possible);
}
