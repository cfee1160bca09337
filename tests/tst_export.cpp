// Copy and Save Image As... through the real main window: what leaves the program is exactly
// picChord's picture, and Save proposes the file name from the last chord named.

#include "application.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"
#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_Export : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpPictureSaved();
    void proposals();
    void copyEqualsSave();

private:
    // Runs File > Save Image As..., noting the proposal and saving to `path`.
    QString save(const QString &path);
    void press(int px, int py);

    std::unique_ptr<frmMain> w;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_Export::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_Export::cleanup()
{
    w.reset();
    dir.reset();
}

void tst_Export::press(int px, int py)
{
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(px, py));
}

QString tst_Export::save(const QString &path)
{
    ModalDriver driver;
    SaveDialogView view;
    driver.then(saveDialogStep(path, &view));
    w->mnuSaveImage->trigger();
    [&] { QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; "))); }();
    return view.proposal;
}

void tst_Export::startUpPictureSaved()
{
    const QString path = dir->filePath("start.bmp");
    QCOMPARE(save(path), "Chord");
    QImage saved(path, "BMP");
    QCOMPARE(saved.size(), QSize(88, 85));
    QImage expected(88, 85, QImage::Format_RGB32);
    Fingering muted;
    muted.ClearFrets();
    SetFrets(expected, StandardGeometry(), muted);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected);
    QCOMPARE(w->picChord->image(), expected);
}

void tst_Export::proposals()
{
    // x 1 3 3 2 1 at fret 1 on the A string up: A#/B- major, a name that holds "/".
    press(17, 10); // string 1 open
    press(17, 10); // muted again
    press(29, 26);
    press(41, 50);
    press(53, 50);
    press(65, 50);
    QCOMPARE(w->ChordName, "A#/B-Maj");
    QCOMPARE(save(dir->filePath("sharp.bmp")), "ChordA#_B-Maj");
    QCOMPARE(w->ChordName, "A#/B-Maj");

    // After Clear the picture has no name, yet the proposal keeps the last one.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    const QString path = dir->filePath("cleared.bmp");
    QCOMPARE(save(path), "ChordA#_B-Maj");
    QCOMPARE(QImage(path, "BMP").convertToFormat(QImage::Format_RGB32), w->picChord->image());
}

void tst_Export::copyEqualsSave()
{
    press(29, 50);
    press(41, 38);
    press(53, 10);
    press(65, 26);
    press(77, 10);
    QCOMPARE(w->ChordName, "CMaj");
    const QString path = dir->filePath("c.bmp");
    QCOMPARE(save(path), "ChordCMaj");
    QApplication::clipboard()->setText("something else");
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, QImage(path, "BMP").convertToFormat(QImage::Format_RGB32));
    QCOMPARE(copied, w->picChord->image());
    QVERIFY(QApplication::clipboard()->text().isEmpty());

    // The menu item copies the same picture.
    QApplication::clipboard()->clear();
    w->mnuCopy->trigger();
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), copied);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_Export test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export.moc"
