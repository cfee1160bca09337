// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set by CMake): picChord
// keeps its logical size and hit testing, shows the diagram drawn at twice the size, and Copy
// still takes the 88 x 85 picture.

#include "application.h"
#include "frmmain.h"
#include "picchord.h"
#include "renderer.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Fingering)

class tst_HighDpi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sharpPicture();
    void pressesLandAsAt1x_data();
    void pressesLandAsAt1x();
    void copyTakesThePicture();

private:
    // A press as the window system delivers it: at a logical position that may lie between
    // logical pixels, one device pixel being half of one.
    void press(QPointF pos);
    QImage onScreen() const;

    std::unique_ptr<frmMain> w;
};

void tst_HighDpi::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->picChord->devicePixelRatioF(), 2.0);
}

void tst_HighDpi::cleanup()
{
    w.reset();
}

void tst_HighDpi::press(QPointF pos)
{
    QMouseEvent down(QEvent::MouseButtonPress, pos, w->picChord->mapToGlobal(pos), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(w->picChord, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, pos, w->picChord->mapToGlobal(pos), Qt::LeftButton,
                   {}, {});
    QApplication::sendEvent(w->picChord, &up);
}

QImage tst_HighDpi::onScreen() const
{
    const QPixmap grabbed = w->picChord->grab();
    [&] { QCOMPARE(grabbed.devicePixelRatio(), 2.0); }();
    QImage pixels = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

void tst_HighDpi::sharpPicture()
{
    QCOMPARE(w->picChord->size(), QSize(88, 85));
    // At start-up: all muted, no name.
    Fingering muted;
    muted.ClearFrets();
    QCOMPARE(onScreen(), renderDiagram({muted, QString()}, TwipsPerPixel / 2.0));

    // C major, pressed at whole logical pixels.
    for (const QPointF pos :
         {QPointF(29, 50), QPointF(41, 38), QPointF(53, 10), QPointF(65, 26), QPointF(77, 10)})
        press(pos);
    QCOMPARE(w->ChordName, QStringLiteral("CMaj"));
    const QImage shown = onScreen();
    QCOMPARE(shown.size(), QSize(176, 170));
    QCOMPARE(shown, renderDiagram({w->Chord, w->ChordName}, TwipsPerPixel / 2.0));
    // Not the 88 x 85 picture blown up.
    QVERIFY(shown != w->picChord->image().scaled(176, 170));

    // Clear redraws without the name.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(onScreen(), renderDiagram({w->Chord, QString()}, TwipsPerPixel / 2.0));
}

void tst_HighDpi::pressesLandAsAt1x_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("frets"); // Frets(string) after the press, from all muted
    QTest::newRow("string 2, row 3") << QPointF(29, 50) << 2 << 3;
    QTest::newRow("the device pixel after it") << QPointF(29.5, 50.5) << 2 << 3;
    QTest::newRow("nut's upper row: toggles string 1 open") << QPointF(17.5, 19.5) << 1 << 0;
    QTest::newRow("nut's lower row: row 1") << QPointF(17, 20) << 1 << 1;
    QTest::newRow("bottom device pixel row: string 6 open") << QPointF(77.5, 84.5) << 6 << 0;
    QTest::newRow("string 6, row 5") << QPointF(77.5, 74) << 6 << 5;
}

void tst_HighDpi::pressesLandAsAt1x()
{
    QFETCH(QPointF, pos);
    QFETCH(int, string);
    QFETCH(int, frets);
    press(pos);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(w->Chord.Frets[s], s == string ? frets : Fingering::Muted);
}

void tst_HighDpi::copyTakesThePicture()
{
    press(QPointF(29, 50));
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), QSize(88, 85));
    QCOMPARE(copied, w->picChord->image());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_HighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
