/*
 * Turns a chord sheet into a picture, an SVG or PDF pages in three steps: sheetDrawing gathers
 * what is shown, sheetLayout places it in the format's own units, and drawPage paints one placed
 * page through whatever painter it is given. Because placing needs no output device, size limits
 * are checked before a picture is allocated or an SVG file opened. sheetFile and writeSheet refuse
 * choices out of range with a reason, while sheetLayout clamps the columns and sheetPicture the
 * scale without a word.
 */
#include "sheetexport.h"

#include "drawntext.h"
#include "safewrite.h"
#include "spelling.h"
#include "svgwriter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// In pixels of the 88 x 85 picture, scaled with the diagrams: PNG and SVG.
constexpr qreal PictureMargin = 16, PictureGap = 16, PictureTitleSize = 18, PictureTitleGap = 12;
// The tunings under the diagrams, as large as the names above them (8 pt in the 88 x 85 picture),
// on a line half as high again.
constexpr qreal TuningSize = 11, TuningLine = 1.5;
// A title may widen a narrow grid up to this many columns before it is cut short.
constexpr int TitleColumns = 6;

// On paper, in points.
constexpr qreal PaperMargin = 36, PaperTitleSize = 16, PaperTitleGap = 12;
// Twice the single diagram's PDF page, 88 x 85 points.
constexpr qreal LargestPaperScale = 2;

constexpr int PictureDotsPerMetre = 3780; // 96 dpi
constexpr int SvgResolution = 96;

// The title on its one line, as every output shows it.
QString shownTitle(const SheetDrawing &drawing)
{
    // Line breaks and runs of blanks become single spaces, and a title of blanks alone becomes
    // empty, which the layout treats as no title.
    return drawnText(drawing.title).simplified();
}

// Sizes of one layout, in its units.
struct Measures
{
    qreal scale; // per pixel of the 88 x 85 picture
    qreal margin, gap, titleSize, titleGap;
    QSizeF paper; // empty: one page as large as the sheet needs
};

// For PDF the paper is fixed and the scale follows from the columns; for PNG and SVG the scale is
// fixed and the page grows with the sheet. The empty paper size of the second case is what layOut
// tests to tell them apart.
Measures measuresFor(const SheetExportChoice &choice)
{
    if (choice.format == ImageFormat::Pdf) {
        const QSizeF paper = paperSize(choice.paper);
        const int columns = choice.columns;
        const qreal width = paper.width() - 2 * PaperMargin;
        // With a picture 88 wide, four columns on A4 share 595 - 72 = 523 points among 4 * 88 + 3
        // * 16 = 400 pixels, a scale of about 1.31. Two columns would give 523 / 192, about 2.72,
        // and are held at 2.
        const qreal scale = std::min(
            LargestPaperScale, width / (columns * MinPictureWidth + (columns - 1) * PictureGap));
        return {scale, PaperMargin, PictureGap * scale, PaperTitleSize, PaperTitleGap, paper};
    }
    // The scale is a PNG setting: an SVG ignores it and stays at 1.
    const qreal scale = choice.format == ImageFormat::Png ? choice.scale : 1;
    return {scale,
            PictureMargin * scale,
            PictureGap * scale,
            PictureTitleSize * scale,
            PictureTitleGap * scale,
            QSizeF()};
}

// Needs columns to be at least 1, which sheetLayout sees to: zero would divide by zero in i %
// columns below. All results are in the units of m, so a caller that paints at another resolution
// passes its factor to drawPage and does not lay out again.
SheetLayout layOut(const SheetDrawing &drawing, int columns, const Measures &m)
{
    SheetLayout layout;
    layout.diagramScale = m.scale;
    layout.titleSize = m.titleSize;
    const bool tuned = std::any_of(drawing.tunings.begin(), drawing.tunings.end(),
                                   [](const QString &text) { return !text.isEmpty(); });
    // One diagram with a tuning is enough to give every row the extra line, which keeps all rows
    // equally high; with none, the size 0 switches the line off everywhere.
    layout.tuningSize = tuned ? TuningSize * m.scale : 0;
    // Fewer twips per pixel make a larger picture: at scale 2, 15 / 2 = 7.5.
    const QSizeF picture = diagramSize(TwipsPerPixel / m.scale);
    // A row's height: the diagram and the line under it.
    const QSizeF cell(picture.width(), picture.height() + layout.tuningSize * TuningLine);
    const bool paged = !m.paper.isEmpty();
    const qsizetype count = drawing.diagrams.size();
    // A picture is no wider than its diagrams need: 3 diagrams in 4 columns take 3, and an empty
    // sheet keeps one column's width. On paper the chosen columns stand, since the scale was
    // worked out from them.
    if (!paged)
        columns = int(std::clamp<qsizetype>(count, 1, columns));
    const qreal gridWidth = columns * cell.width() + (columns - 1) * m.gap;

    const QString title = shownTitle(drawing);
    const bool titled = !title.isEmpty();
    const QFontMetricsF metrics(sheetTitleFont(m.titleSize));
    qreal contentWidth = gridWidth;
    if (paged) {
        contentWidth = m.paper.width() - 2 * m.margin;
    } else if (titled) {
        // With pictures 88 wide and gaps of 16, a title may widen the page to 6 * 88 + 5 * 16 =
        // 608 pixels at scale 1. Beyond that drawPage cuts it short, unless the grid itself is
        // wider.
        const qreal widest = TitleColumns * cell.width() + (TitleColumns - 1) * m.gap;
        contentWidth = std::max(gridWidth, std::min(widest, metrics.horizontalAdvance(title)));
    }

    layout.pages.append(SheetLayout::Page());
    qreal top = m.margin;
    if (titled) {
        layout.pages.front().title = QRectF(m.margin, top, contentWidth, metrics.height());
        top += metrics.height() + m.titleGap;
    }
    const qreal bottom = paged ? m.paper.height() - m.margin : 0;
    qreal y = top;
    for (qsizetype i = 0; i < count; ++i) {
        const int column = int(i % columns);
        if (column == 0 && i > 0)
            y += cell.height() + m.gap;
        // A row that does not fit starts the next page, unless it is the page's first.
        if (paged && column == 0 && y + cell.height() > bottom && y > top) {
            layout.pages.append(SheetLayout::Page());
            // top moves along with y because later pages have no title. It marks the first row of
            // the current page, and a row standing there is kept even if it is too tall; otherwise
            // it would be pushed on to an empty page.
            top = y = m.margin;
        }
        const QPointF corner(m.margin + column * (cell.width() + m.gap), y);
        layout.pages.back().diagrams.append(SheetLayout::Placed {int(i), QRectF(corner, picture)});
    }

    if (paged) {
        layout.pageSize = m.paper;
    } else {
        // y is the top of the last row, so its height is still to be added. Without diagrams the
        // page ends under the title, less the gap that was meant for the grid; without a title
        // too, only the two margins remain.
        const qreal end = count > 0 ? y + cell.height() : titled ? top - m.titleGap : top;
        layout.pageSize = QSizeF(2 * m.margin + contentWidth, end + m.margin);
    }
    return layout;
}

QFont sheetTuningFont(qreal pixelSize)
{
    QFont font = sheetTitleFont(pixelSize);
    font.setBold(false);
    return font;
}

// `k` device units for each of the layout's.
void drawPage(QPainter &painter, const SheetDrawing &drawing, const SheetLayout &layout,
              const SheetLayout::Page &page, qreal k)
{
    // A new QImage holds undefined pixels, so the whole page is painted before anything is placed
    // on it.
    painter.fillRect(QRectF(QPointF(), layout.pageSize * k), Qt::white);
    if (!page.title.isEmpty()) {
        const QFont font = sheetTitleFont(layout.titleSize * k);
        const QRectF frame(page.title.topLeft() * k, page.title.size() * k);
        painter.save();
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The title is measured again for the painter's own device and font size, where its width
        // can differ a little from the layout's, and is shortened to the frame that was reserved.
        const QString text = QFontMetricsF(font, painter.device())
                                 .elidedText(shownTitle(drawing), Qt::ElideRight, frame.width());
        painter.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    }
    const QFont tuningFont = sheetTuningFont(layout.tuningSize * k);
    for (const SheetLayout::Placed &placed : page.diagrams) {
        // Both factors go into the divisor: the layout's units per picture pixel and the device's
        // units per layout unit. A PDF at scale 1.31 with k of 16.67 gets 15 / 21.8, about 0.69
        // twips per device unit.
        drawDiagram(painter, drawing.diagrams.at(placed.diagram),
                    {placed.frame.topLeft() * k, TwipsPerPixel / (layout.diagramScale * k)});
        // value() gives an empty text for an index past the end, so a drawing with fewer tunings
        // than diagrams is valid.
        const QString tuning = drawing.tunings.value(placed.diagram);
        const QRectF line = sheetTuningFrame(layout, placed.frame);
        if (tuning.isEmpty() || line.isEmpty())
            continue;
        painter.save();
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(tuningFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(line.topLeft() * k, line.size() * k),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, drawnText(tuning));
        painter.restore();
    }
}

// The result is false in every case, so a caller can set the reason and return in one statement; a
// null errorText just drops the reason.
bool fail(QString *errorText, const QString &reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

QString documentTitle(const SheetDrawing &drawing)
{
    const QString title = shownTitle(drawing);
    return title.isEmpty() ? QStringLiteral("Chord sheet") : title;
}

QByteArray png(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // As for the single diagram: zlib's fastest level, and one byte a pixel for greys.
    writer.setQuality(80);
    // The conversion loses nothing, since it is made only when every pixel is grey already. The
    // resolution is set on the grey copy too, so both branches write the same physical size.
    if (picture.allGray()) {
        QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        grey.setDotsPerMeterX(picture.dotsPerMeterX());
        grey.setDotsPerMeterY(picture.dotsPerMeterY());
        writer.write(grey);
    } else {
        writer.write(picture);
    }
    return bytes;
}

// Written to `out` as it is drawn; false when a write failed.
bool writeSvg(const SheetDrawing &drawing, const SheetLayout &layout, QIODevice *out)
{
    SvgWriter generator(out, layout.pageSize.toSize(), documentTitle(drawing),
                        QStringLiteral("%1 chord diagrams").arg(drawing.diagrams.size()),
                        SvgResolution);
    QPainter painter(&generator);
    drawPage(painter, drawing, layout, layout.pages.front(), 1);
    // The painter is ended before ok() is asked, so that the answer also covers what is written
    // while the drawing is being closed.
    painter.end();
    return generator.ok();
}

QByteArray svg(const SheetDrawing &drawing, const SheetLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeSvg(drawing, layout, &buffer);
    return bytes;
}

QByteArray pdf(const SheetDrawing &drawing, const SheetLayout &layout, Paper paper)
{
    return pdfPages(paper, documentTitle(drawing), layout.pages.size(),
                    [&](QPainter &painter, qsizetype page, qreal k) {
                        // The layout is in points, and k takes it to the PDF writer's units; PNG
                        // and SVG are laid out in their own pixels and pass 1.
                        drawPage(painter, drawing, layout, layout.pages.at(page), k);
                    });
}

std::optional<QString> pictureTooLarge(const SheetLayout &layout)
{
    const QSize size = layout.pageSize.toSize();
    // The product is taken in 64 bits, as two int sides could overflow. Both tests are needed:
    // 32000 x 2000 keeps to the side limit but has 64 million pixels, while 40000 x 1000 has only
    // 40 million but too long a side.
    if (qint64(size.width()) * size.height() <= MaxSheetPicturePixels
        && size.width() <= MaxSheetPictureSide && size.height() <= MaxSheetPictureSide)
        return std::nullopt;
    return QStringLiteral("the picture would be %1 x %2 pixels, more than the %3 million a picture "
                          "may have; choose a smaller scale or more columns")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxSheetPicturePixels / 1'000'000);
}

QString columnsRefused(const SheetExportChoice &choice)
{
    return QStringLiteral("a sheet has %1 to %2 columns, not %3")
        .arg(MinSheetColumns)
        .arg(MaxSheetColumns)
        .arg(choice.columns);
}

QString svgRefused(const SheetLayout &layout)
{
    const QSize size = layout.pageSize.toSize();
    return QStringLiteral("the drawing would be %1 x %2 pixels, larger than the %3 a side that "
                          "SVG readers draw; choose more columns")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxSheetDrawingSide);
}

} // namespace

ChordDiagram chordDiagramOf(const SheetDiagram &diagram, const DiagramStyle &style)
{
    ChordDiagram drawn;
    drawn.chord = diagram.fingering;
    drawn.name = QString::fromStdString(diagram.name);
    drawn.instrument = diagram.instrument;
    drawn.geometry = StandardGeometry(diagram.fingering.Strings);
    // Fingers are set only when the sheet records some; left unset, they are suggested when the
    // diagram is drawn.
    if (diagram.fingers)
        drawn.fingers = chosenFingers(diagram.fingering, *diagram.fingers);
    drawn.style = style;
    drawn.tuning = openClassesOf(diagram.tuning);
    return drawn;
}

QString sheetTuningText(const SheetDiagram &diagram)
{
    if (diagram.hasStandardTuning())
        return {};
    QStringList notes;
    for (const std::string &note : diagram.tuning) {
        // A note that parses is respelled the way charts write it; one that does not is printed
        // exactly as the sheet has it, so no string goes missing from the line.
        const auto pitchClass = parseNoteName(note);
        const std::string text =
            pitchClass ? std::string(noteName(*pitchClass, Spelling::Charts)) : note;
        notes << QString::fromStdString(text);
    }
    return notes.join(QLatin1Char(' '));
}

SheetDrawing sheetDrawing(const ChordSheet &sheet, const DiagramStyle &style)
{
    SheetDrawing drawing;
    drawing.title = QString::fromStdString(sheet.title());
    drawing.diagrams.reserve(qsizetype(sheet.size()));
    // Both lists grow by one for each diagram, with an empty text for the standard tuning, so that
    // an index means the same diagram in both.
    for (const SheetDiagram &diagram : sheet.diagrams()) {
        drawing.diagrams.append(chordDiagramOf(diagram, style));
        drawing.tunings.append(sheetTuningText(diagram));
    }
    return drawing;
}

QRectF sheetTuningFrame(const SheetLayout &layout, const QRectF &frame)
{
    if (layout.tuningSize <= 0)
        return {};
    // Centred under the strings, which lie right of the picture's middle (pixels 17 to 77 of 88).
    const qreal shift = 3 * layout.diagramScale;
    // The strings' middle is (17 + 77) / 2 = 47 and the picture's is 44, hence 3 pixels, or 6
    // units at scale 2. The frame keeps the picture's width and begins at its lower edge, in the
    // space that layOut added to each row.
    return QRectF(frame.left() + shift, frame.bottom(), frame.width(),
                  layout.tuningSize * TuningLine);
}

SheetLayout sheetLayout(const SheetDrawing &drawing, const SheetExportChoice &choice)
{
    // Columns out of range are clamped here, so any choice gives a layout; callers that want to
    // refuse them must check before this call.
    return layOut(drawing, std::clamp(choice.columns, MinSheetColumns, MaxSheetColumns),
                  measuresFor(choice));
}

QFont sheetTitleFont(qreal pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // Qt accepts only pixel sizes above zero. drawPage depends on the lower bound as well: without
    // a tuning line it asks for a font of size 0, which it then never draws with.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Unhinted, its width grows with its size, so the layout holds at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage sheetPicture(const SheetDrawing &drawing, int columns, qreal scale)
{
    SheetExportChoice choice;
    choice.format = ImageFormat::Png;
    choice.columns = columns;
    choice.scale = std::clamp(scale, MinSheetScale, MaxSheetScale);
    const SheetLayout layout = sheetLayout(drawing, choice);
    // The size is checked before the image is allocated. Callers that need the reason ask
    // pictureTooLarge themselves, since a null image carries none.
    if (pictureTooLarge(layout))
        return {};
    QImage picture(layout.pageSize.toSize(), QImage::Format_RGB32);
    // At scale 2 this is 7560 dots per metre, or 192 dpi, so the picture has the same printed size
    // at every scale and only gets finer.
    const int dotsPerMetre = qRound(PictureDotsPerMetre * choice.scale);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&picture);
    drawPage(painter, drawing, layout, layout.pages.front(), 1);
    return picture;
}

std::optional<QByteArray> sheetFile(const SheetDrawing &drawing, const SheetExportChoice &choice,
                                    QString *errorText)
{
    // This has to come before sheetLayout, which would clamp 20 columns to 12 and hide the
    // mistake.
    if (choice.columns < MinSheetColumns || choice.columns > MaxSheetColumns) {
        fail(errorText, columnsRefused(choice));
        return std::nullopt;
    }
    const SheetLayout layout = sheetLayout(drawing, choice);
    switch (choice.format) {
    case ImageFormat::Png: {
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        if (!(choice.scale >= MinSheetScale && choice.scale <= MaxSheetScale)) {
            fail(errorText,
                 QStringLiteral("the scale must be %1 to %2, not %3")
                     .arg(MinSheetScale)
                     .arg(MaxSheetScale)
                     .arg(choice.scale));
            return std::nullopt;
        }
        if (const auto tooLarge = pictureTooLarge(layout)) {
            fail(errorText, *tooLarge);
            return std::nullopt;
        }
        // sheetPicture lays the sheet out once more. Columns and scale are in range by now, so its
        // clamps change nothing and it arrives at the size just checked.
        return png(sheetPicture(drawing, choice.columns, choice.scale));
    }
    case ImageFormat::Svg:
        if (!svgSheetFits(layout)) {
            fail(errorText, svgRefused(layout));
            return std::nullopt;
        }
        return svg(drawing, layout);
    case ImageFormat::Pdf:
        return pdf(drawing, layout, choice.paper);
    case ImageFormat::Bmp:
        break;
    }
    fail(errorText, QStringLiteral("a sheet is written as PNG, SVG or PDF"));
    return std::nullopt;
}

bool svgSheetFits(const SheetLayout &layout)
{
    // Only the sides count here, with no limit on the area, as the drawing is written out as text
    // and never held as pixels.
    const QSize size = layout.pageSize.toSize();
    return size.width() <= MaxSheetDrawingSide && size.height() <= MaxSheetDrawingSide;
}

bool writeSheet(const SheetDrawing &drawing, const QString &path, const SheetExportChoice &choice,
                QString *errorText)
{
    if (choice.format != ImageFormat::Svg) {
        const std::optional<QByteArray> bytes = sheetFile(drawing, choice, errorText);
        // When sheetFile gives nothing, its reason is already in errorText and the path is not
        // touched.
        return bytes && writeFileSafely(path, *bytes, errorText);
    }
    // An SVG goes to the file as it is drawn, so that a sheet of any length needs the memory of
    // a few diagrams and not of the whole drawing.
    if (choice.columns < MinSheetColumns || choice.columns > MaxSheetColumns)
        return fail(errorText, columnsRefused(choice));
    const SheetLayout layout = sheetLayout(drawing, choice);
    if (!svgSheetFits(layout))
        return fail(errorText, svgRefused(layout));
    SafeFile file(path);
    // The order matters: commit() is reached only after the file was opened and the whole drawing
    // written without an error. Whichever of the three fails, the file supplies the reason.
    if (!file.open() || !writeSvg(drawing, layout, &file) || !file.commit())
        return fail(errorText, file.errorString());
    return true;
}
