// The Export Image... dialog: its controls follow the choice it was given, the size controls count
// for PNG only, and the preview shows what will be written as the choice changes.

#include "chordtext.h"
#include "exportdialog.h"
#include "exportname.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// Drives a real ExportDialog through its child widgets, found by object name, and compares what
// they show and what choice() returns with expected values. Most of the tests build a dialog for
// one C major diagram, set the format or size boxes as a user would, then read back the preview
// pixmap, the details text and the choice. The last test needs no dialog: it passes paths to
// judgeExportName and checks the verdict and the corrected path. Each test makes its own dialog,
// so the constant diagram is all they share.
Q_DECLARE_METATYPE(ExportChoice)

namespace {

const ChordDiagram CMajor {fingeringFrom("x32010"), QStringLiteral("CMaj")};

// Borrowed pointers: the dialog owns the widgets, so a Controls must not be used after its dialog
// is gone.
struct Controls
{
    QComboBox *format;
    QComboBox *size;
    QSpinBox *width;
    QLabel *preview;
    QLabel *details;
};

// findChild gives null when no child has that type and object name, so renaming a widget in the
// dialog makes the tests crash on the null pointer instead of failing a comparison.
Controls controlsOf(const ExportDialog &dialog)
{
    // The values are matched to the fields by position. Two fields are combo boxes and two are
    // labels, so swapping a pair would still compile.
    return {dialog.findChild<QComboBox *>(QStringLiteral("format")),
            dialog.findChild<QComboBox *>(QStringLiteral("size")),
            dialog.findChild<QSpinBox *>(QStringLiteral("width")),
            dialog.findChild<QLabel *>(QStringLiteral("preview")),
            dialog.findChild<QLabel *>(QStringLiteral("details"))};
}

// Image equality also depends on the pixel format, so the preview is brought to RGB32 here and
// expected pictures must be converted the same way before comparing.
QImage shown(const Controls &controls)
{
    return controls.preview->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs first and fills the table,
// then its partner runs once for each row.
class tst_ExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheChoice_data();
    void startsFromTheChoice();
    void pngPreviewIsThePicture_data();
    void pngPreviewIsThePicture();
    void vectorPreviews();
    void ownWidth();
    void buttons();
    void nameAgainstFormat_data();
    void nameAgainstFormat();
};

void tst_ExportDialog::startsFromTheChoice_data()
{
    QTest::addColumn<ExportChoice>("choice");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("sizeEnabled");
    QTest::addColumn<bool>("widthEnabled");
    // The listed sizes are multiples of 88 × 85, so a width of 352 is 4× and its height is 4 · 85
    // = 340.
    QTest::newRow("PNG 4x") << ExportChoice {ImageFormat::Png, 352} << "PNG picture"
                            << "4× (352 × 340)" << true << false;
    QTest::newRow("PNG 1x") << ExportChoice {ImageFormat::Png, 88} << "PNG picture"
                            << "1× (88 × 85)" << true << false;
    // 1000 is no listed multiple of 88, so the size box falls to its entry for a free width and
    // the width box is enabled.
    QTest::newRow("PNG of a width of its own")
        << ExportChoice {ImageFormat::Png, 1000} << "PNG picture"
        << "Width in pixels" << true << true;
    // A vector format disables both size controls, yet they still show the width they were given,
    // here 176 as 2×.
    QTest::newRow("SVG") << ExportChoice {ImageFormat::Svg, 176} << "SVG drawing"
                         << "2× (176 × 170)" << false << false;
    QTest::newRow("PDF") << ExportChoice {ImageFormat::Pdf, 704} << "PDF document"
                         << "8× (704 × 680)" << false << false;
}

void tst_ExportDialog::startsFromTheChoice()
{
    QFETCH(ExportChoice, choice);
    QFETCH(QString, format);
    QFETCH(QString, size);
    QFETCH(bool, sizeEnabled);
    QFETCH(bool, widthEnabled);
    ExportDialog dialog(CMajor, choice);
    const Controls controls = controlsOf(dialog);
    QCOMPARE(controls.format->currentText(), format);
    QCOMPARE(controls.size->currentText(), size);
    QCOMPARE(controls.width->value(), choice.width);
    QCOMPARE(controls.size->isEnabled(), sizeEnabled);
    QCOMPARE(controls.width->isEnabled(), widthEnabled);
    QCOMPARE(dialog.choice().format, choice.format);
    QCOMPARE(dialog.choice().width, choice.width);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export Image"));
}

void tst_ExportDialog::pngPreviewIsThePicture_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<int>("width");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QString>("details");
    // Smaller pictures enlarged by whole pixels, larger ones reduced to the preview's size.
    const QImage one = diagramPicture(CMajor, 88);
    // 88 · 4 = 352 and 85 · 4 = 340. The default scaling does not smooth, so each source pixel
    // becomes an exact 4 × 4 block. At 96 dpi, 88 pixels are 88 / 96 · 25.4 = 23.3 mm.
    QTest::newRow("1x, each pixel four times")
        << 0 << 88 << one.scaled(352, 340) << "88 × 85 pixels at 96 dpi: 23.3 × 22.5 mm";
    QTest::newRow("2x, twice") << 1 << 176 << diagramPicture(CMajor, 176).scaled(352, 340)
                               << "176 × 170 pixels at 192 dpi";
    QTest::newRow("4x as it is") << 2 << 352 << diagramPicture(CMajor, 352)
                                 << "352 × 340 pixels at 384 dpi";
    QTest::newRow("8x reduced") << 3 << 704
                                << diagramPicture(CMajor, 704)
                                       .scaled(352, 340, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation)
                                << "704 × 680 pixels at 768 dpi";
}

void tst_ExportDialog::pngPreviewIsThePicture()
{
    QFETCH(int, sizeIndex);
    QFETCH(int, width);
    QFETCH(QImage, expected);
    QFETCH(QString, details);
    // Starting from SVG makes the switch to PNG part of the test. In the 4x row the size index is
    // already 2, so setting it again signals nothing and the format change alone has to refresh
    // the preview.
    ExportDialog dialog(CMajor, {ImageFormat::Svg, 352});
    const Controls controls = controlsOf(dialog);
    controls.format->setCurrentIndex(0);
    controls.size->setCurrentIndex(sizeIndex);
    QCOMPARE(shown(controls), expected.convertToFormat(QImage::Format_RGB32));
    // A row may give just part of the details, as those without millimetres do.
    QVERIFY2(controls.details->text().contains(details), qPrintable(controls.details->text()));
    QCOMPARE(dialog.choice().width, width);
}

void tst_ExportDialog::vectorPreviews()
{
    ExportDialog dialog(CMajor, {ImageFormat::Png, 352});
    const Controls controls = controlsOf(dialog);
    // Taken before the format changes, as the reference for both vector previews.
    const QImage png = shown(controls);
    for (const int format : {1, 2}) {
        controls.format->setCurrentIndex(format);
        QCOMPARE(dialog.choice().format, format == 1 ? ImageFormat::Svg : ImageFormat::Pdf);
        const QImage vector = shown(controls);
        QCOMPARE(vector.size(), QSize(352, 340));
        // The same diagram at the same size: the grid lines lie on the same pixels, only the
        // texts' edges differ.
        for (const QPoint onLine :
             {QPoint(68, 76), QPoint(69, 300), QPoint(308, 128), QPoint(200, 320)})
            QVERIFY(qGray(vector.pixel(onLine)) < 64 && qGray(png.pixel(onLine)) == 0);
        // Counts pixels whose grey differs by more than 85, a third of the range. The limit of
        // 1200 is about 1% of the 352 × 340 = 119,680 pixels, room for text edges but not for a
        // shifted drawing.
        int different = 0;
        for (int y = 0; y < vector.height(); ++y) {
            for (int x = 0; x < vector.width(); ++x)
                different += qAbs(qGray(vector.pixel(x, y)) - qGray(png.pixel(x, y))) > 85;
        }
        QVERIFY2(different < 1200, qPrintable(QString::number(different)));
    }
    // The loop ended on index 2, so the details now describe the PDF. Its size is in points of
    // 1/72 inch: 88 / 72 · 25.4 = 31.0 mm.
    QVERIFY(controls.details->text().startsWith(QStringLiteral("PDF document")));
    QVERIFY(controls.details->text().contains(QStringLiteral("88 × 85 points: 31.0 × 30.0 mm")));
    controls.format->setCurrentIndex(1);
    QVERIFY(controls.details->text().startsWith(QStringLiteral("SVG drawing")));
}

void tst_ExportDialog::ownWidth()
{
    ExportDialog dialog(CMajor, {ImageFormat::Png, 176});
    const Controls controls = controlsOf(dialog);
    QCOMPARE(controls.width->minimum(), 88);
    QCOMPARE(controls.width->maximum(), 4400);
    // The entry for a free width is the last one, so counting from the end still finds it if more
    // sizes are listed.
    controls.size->setCurrentIndex(controls.size->count() - 1);
    QVERIFY(controls.width->isEnabled());
    // Starts from the size chosen before.
    QCOMPARE(dialog.choice().width, 176);
    controls.width->setValue(296);
    QCOMPARE(dialog.choice().width, 296);
    // Doubling 296 would pass 352, so the preview stays at actual size. The height is 296 · 85 /
    // 88 = 285.9, rounded to 286, and the resolution 296 · 96 / 88 = 322.9, rounded to 323 dpi.
    QCOMPARE(shown(controls).size(), QSize(296, 286));
    QVERIFY(controls.details->text().contains(QStringLiteral("296 × 286 pixels at 323 dpi")));
    // Typed beyond the range, the box keeps to it.
    controls.width->setValue(100000);
    QCOMPARE(dialog.choice().width, 4400);
    // A listed size again takes over.
    controls.size->setCurrentIndex(0);
    QVERIFY(!controls.width->isEnabled());
    QCOMPARE(dialog.choice().width, 88);
}

void tst_ExportDialog::buttons()
{
    // Each way of closing gets a fresh dialog, so the result of the first cannot carry over to the
    // second.
    for (const bool accept : {true, false}) {
        ExportDialog dialog(CMajor, {ImageFormat::Png, 352});
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        auto *exportButton = dialog.findChild<QPushButton *>(QStringLiteral("export"));
        QCOMPARE(exportButton->text(), QStringLiteral("Export..."));
        QVERIFY(exportButton->isDefault());
        dialog.show();
        // The simulated click needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(accept ? exportButton : box->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), accept ? QDialog::Accepted : QDialog::Rejected);
    }
}

// The test slots defined below still run, because the class declaration above already lists them.
QTEST_MAIN(tst_ExportDialog)
#include "tst_exportdialog.moc"

void tst_ExportDialog::nameAgainstFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("chosen"); // ImageFormat
    QTest::addColumn<int>("verdict"); // ExportName::Verdict
    QTest::addColumn<QString>("corrected");
    using V = ExportName::Verdict;
    // The enums travel through the table as plain ints, which need no metatype of their own, and
    // the test casts the format back.
    const int png = int(ImageFormat::Png), svg = int(ImageFormat::Svg), pdf = int(ImageFormat::Pdf);
    QTest::newRow("fits") << "/t/C.svg" << svg << int(V::Fits) << "";
    QTest::newRow("fits in capitals") << "/t/C.SVG" << svg << int(V::Fits) << "";
    QTest::newRow("png typed, svg chosen")
        << "/t/wrong.png" << svg << int(V::OtherFormat) << "/t/wrong.svg";
    // Just the last extension is replaced, whatever its case: a.b.PDF keeps a.b and becomes
    // a.b.png.
    QTest::newRow("PDF typed, png chosen")
        << "/t/a.b.PDF" << png << int(V::OtherFormat) << "/t/a.b.png";
    // An extension that names no known format is taken as part of the name, so the chosen one is
    // added after it.
    QTest::newRow("an unknown extension") << "/t/C.v2" << pdf << int(V::Unknown) << "/t/C.v2.pdf";
    // The trailing dot is reused, giving C.png and not C..png.
    QTest::newRow("a trailing dot") << "/t/C." << png << int(V::Unknown) << "/t/C.png";
    // The dot belongs to the folder, so the file counts as having no extension.
    QTest::newRow("a dotted folder, no extension")
        << "/t/my.songs/C" << svg << int(V::Unknown) << "/t/my.songs/C.svg";
    // A refused picture type gets no corrected path, whichever format is chosen.
    QTest::newRow("bmp is refused") << "/t/C.bmp" << png << int(V::Unwritable) << "";
    QTest::newRow("jpeg is refused") << "/t/C.Jpeg" << svg << int(V::Unwritable) << "";
}

void tst_ExportDialog::nameAgainstFormat()
{
    QFETCH(QString, path);
    QFETCH(int, chosen);
    QFETCH(int, verdict);
    QFETCH(QString, corrected);
    const ExportName name = judgeExportName(path, ImageFormat(chosen));
    QCOMPARE(int(name.verdict), verdict);
    QCOMPARE(name.corrected, corrected);
    // The format read from the typed name is checked where it conflicts with the chosen one: for
    // a.b.PDF its extension must be pdf.
    if (name.verdict == ExportName::Verdict::OtherFormat)
        QCOMPARE(fileExtension(name.named), QFileInfo(path).suffix().toLower());
}
