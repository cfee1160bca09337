/*
 * Lets the user choose an export format and width while a preview and a line of text follow the
 * choice. The controls hold the state: choice() reads it back from them, and showChoice() passes
 * that one result to both preview() and details(), so picture and text agree. The constructor
 * fills the controls from the last choice before it connects their signals. Accepting just closes
 * the dialog; the caller then reads choice().
 */
#include "exportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The size choices: whole multiples of the 88 x 85 diagram, then a width of the user's.
constexpr int Multiples[] = {1, 2, 4, 8};
// Item data that marks the entry for a width of one's own; it cannot clash with a listed width, as
// those are multiples of MinPictureWidth.
constexpr int OwnWidth = 0;

constexpr qreal MillimetresPerInch = 25.4, PicturePixelsPerInch = 96, PointsPerInch = 72;

QString sizeText(int width)
{
    return QStringLiteral("%1 × %2").arg(width).arg(pictureHeight(width));
}

QString millimetres(qreal inches)
{
    return QString::number(inches * MillimetresPerInch, 'f', 1);
}

QString details(const ExportChoice &choice)
{
    // The printed size does not depend on the chosen width, because the dpi grows with it: 88
    // pixels at 96 dpi and 352 at 384 dpi both print 23.3 mm wide.
    const QString printed =
        QStringLiteral("%1 × %2 mm")
            .arg(millimetres(MinPictureWidth / PicturePixelsPerInch),
                 millimetres(pictureHeight(MinPictureWidth) / PicturePixelsPerInch));
    switch (choice.format) {
    case ImageFormat::Png:
        return QStringLiteral("PNG picture of %1 pixels at %2 dpi: %3 printed")
            .arg(sizeText(choice.width))
            .arg(qRound(PicturePixelsPerInch * choice.width / MinPictureWidth))
            .arg(printed);
    case ImageFormat::Svg:
        return QStringLiteral("SVG drawing, sharp at any size: %1 printed").arg(printed);
    // These leave the switch for the PDF text below; BMP is not offered in the format list.
    case ImageFormat::Pdf:
    case ImageFormat::Bmp:
        break;
    }
    return QStringLiteral("PDF document, one page of %1 points: %2 × %3 mm")
        .arg(sizeText(MinPictureWidth), millimetres(MinPictureWidth / PointsPerInch),
             millimetres(pictureHeight(MinPictureWidth) / PointsPerInch));
}

// A picture shown in the preview: enlarged by whole pixels, so that each of its pixels shows as a
// block, or reduced smoothly when it is larger than the preview.
QImage fitted(const QImage &picture, const QSize &room)
{
    // The tighter side decides, so the whole picture fits. In a room of 352 x 340 an 88 x 85
    // picture gets factor 4, and one 704 wide gets 0.5 and is reduced.
    const qreal factor =
        std::min(qreal(room.width()) / picture.width(), qreal(room.height()) / picture.height());
    if (factor >= 1) {
        // Rounded down, so a factor of 1.5 shows the picture at its own size with a margin rather
        // than with blocks of uneven size.
        const int whole = int(std::floor(factor));
        return picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio,
                              Qt::FastTransformation);
    }
    return picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ExportDialog::ExportDialog(const ChordDiagram &diagram, const ExportChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_diagram(diagram)
{
    setWindowTitle(QStringLiteral("Export Image"));

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("format"));
    // Each entry carries its ImageFormat as data, which choice() casts back, so the entries may be
    // reordered freely.
    m_format->addItem(QStringLiteral("PNG picture"), int(ImageFormat::Png));
    m_format->addItem(QStringLiteral("SVG drawing"), int(ImageFormat::Svg));
    m_format->addItem(QStringLiteral("PDF document"), int(ImageFormat::Pdf));

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    for (const int multiple : Multiples) {
        const int width = multiple * MinPictureWidth;
        m_size->addItem(QStringLiteral("%1× (%2)").arg(multiple).arg(sizeText(width)), width);
    }
    m_size->addItem(QStringLiteral("Width in pixels"), OwnWidth);

    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_width->setRange(MinPictureWidth, MaxPictureWidth);
    m_width->setSuffix(QStringLiteral(" px"));
    m_width->setAccelerated(true);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(previewSize());
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAccessibleName(QStringLiteral("Preview"));

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton *exportButton =
        buttons->addButton(QStringLiteral("Export..."), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("export"));
    exportButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), m_format);
    form->addRow(QStringLiteral("&Size:"), m_size);
    form->addRow(QStringLiteral("&Width:"), m_width);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addWidget(m_details);
    layout->addWidget(buttons);
    // The dialog keeps to its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // findData gives -1 for a format that is not listed, such as BMP; the first entry, PNG, is
    // then chosen.
    m_format->setCurrentIndex(std::max(0, m_format->findData(int(choice.format))));
    // A width of 352 selects the 4× entry; 500 matches none and selects the entry for one's own
    // width.
    const int listed = m_size->findData(choice.width);
    m_size->setCurrentIndex(listed >= 0 ? listed : m_size->findData(OwnWidth));
    // The spin box pulls a width outside its range to the nearest limit.
    m_width->setValue(choice.width);

    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::showChoice);
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] {
        // Choosing a listed size shows its width, a starting point for a width of one's own.
        const int width = m_size->currentData().toInt();
        if (width != OwnWidth)
            m_width->setValue(width);
        // Still needed after setValue, which emits nothing when the width is unchanged and is not
        // called for one's own width.
        showChoice();
    });
    connect(m_width, &QSpinBox::valueChanged, this, &ExportDialog::showChoice);
    showChoice();
}

QSize ExportDialog::previewSize()
{
    // Fewer twips to a pixel make a larger picture, so a quarter of them gives four times the
    // size.
    return diagramPixelSize(TwipsPerPixel / 4.0);
}

ExportChoice ExportDialog::choice() const
{
    const int listed = m_size->currentData().toInt();
    return {ImageFormat(m_format->currentData().toInt()),
            listed == OwnWidth ? m_width->value() : listed};
}

void ExportDialog::showChoice()
{
    const ExportChoice current = choice();
    const bool png = current.format == ImageFormat::Png;
    // Width matters to PNG alone, so both size controls are off for the other formats but keep
    // their values for a return to PNG.
    m_size->setEnabled(png);
    m_width->setEnabled(png && m_size->currentData().toInt() == OwnWidth);
    m_preview->setPixmap(preview(current));
    m_details->setText(details(current));
}

QPixmap ExportDialog::preview(const ExportChoice &choice) const
{
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels for a sharp preview: at a ratio of 2 a 352 x 340 label gets a 704 x
    // 680 image.
    const QSize room = (QSizeF(previewSize()) * ratio).toSize();
    QImage shown;
    switch (choice.format) {
    case ImageFormat::Png:
    case ImageFormat::Bmp:
        // Made at the width to be exported and then fitted, so a small export shows its coarse
        // pixels.
        shown = fitted(diagramPicture(m_diagram, choice.width), room);
        break;
    case ImageFormat::Svg: {
        // The file as another program reads it.
        QSvgRenderer svg(diagramSvg(m_diagram));
        shown = QImage(room, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it must be filled before anything is drawn. The
        // case's braces end the painter before the image is read.
        shown.fill(Qt::white);
        QPainter painter(&shown);
        svg.render(&painter, QRectF(QPointF(), room));
        break;
    }
    case ImageFormat::Pdf: {
        // The page's own drawing, which a scaled painter makes vector drawing.
        shown = QImage(room, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // drawDiagram works in units of the smallest picture: a room 352 wide gives scale 4.
        const qreal scale = qreal(room.width()) / MinPictureWidth;
        painter.scale(scale, scale);
        drawDiagram(painter, m_diagram);
        break;
    }
    }
    QPixmap pixmap = QPixmap::fromImage(shown);
    // Tells Qt the pixels are device pixels; without it the picture would show ratio times too
    // large for the label.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
