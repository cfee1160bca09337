// View > Zoom In, Zoom Out and Actual Size through the real main window: the box drawn at the zoom
// is the exported picture of that size, clicks and the focus cell land on the same strings and
// rows at every zoom, the window grows with the box but stays on its screen, the menu stops at the
// bounds, and Actual Size gives back the classic window exactly. Copy keeps the 88 x 85 picture.

#include "diagramexport.h"
#include "diagrampress.h"
#include "focuscell.h"
#include "frmmain.h"
#include "picchord.h"
#include "windowzoom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <memory>

class tst_WindowZoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuAndBounds();
    void actualSizeIsTheClassicWindow();
    void drawnAtTheZoom_data();
    void drawnAtTheZoom();
    void clicksAndKeysLandOnTheSameCells();
    void windowStaysOnTheScreen();

private:
    QAction *item(const char *name) const
    {
        auto *action = w->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no action %s", name);
        return action;
    }
    // What the user sees of the menu: the items are brought up to date as the View menu opens.
    void refresh() const
    {
        auto *view = w->findChild<QMenu *>(QStringLiteral("mnuView"));
        emit view->aboutToShow();
    }
    QImage onScreen() const
    {
        return w->picChord->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The geometry of every control, and of the window, as one text.
    QString layout() const;
    // The largest zoom whose window, frame included, fits the screen's free area.
    int largestFitting() const;

    std::unique_ptr<frmMain> w;
};

void tst_WindowZoom::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void tst_WindowZoom::cleanup()
{
    w.reset();
}

QString tst_WindowZoom::layout() const
{
    QStringList parts;
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const char *name :
         {"client", "Frame1", "picChord", "imgUp", "imgDown", "cmdClear", "cmdCopy"})
        parts << QString::fromLatin1(name) + ' ' + text(w->findChild<QWidget *>(name)->geometry());
    for (int k = 0; k < 6; ++k)
        parts << text(w->findChild<QWidget *>(QStringLiteral("txtTuning(%1)").arg(k))->geometry());
    parts << QStringLiteral("window %1x%2, minimum %3x%4, maximum %5x%6")
                 .arg(w->width())
                 .arg(w->height())
                 .arg(w->minimumWidth())
                 .arg(w->minimumHeight())
                 .arg(w->maximumWidth())
                 .arg(w->maximumHeight());
    return parts.join(QStringLiteral("; "));
}

int tst_WindowZoom::largestFitting() const
{
    const QSize room = w->screen()->availableGeometry().size();
    const QSize decorations = w->frameGeometry().size() - w->size();
    // The classic client is 273 x 159 below the menu bar; the box adds 88 x 85 for each step.
    int zoom = 1;
    while (zoom < 6) {
        const QSize next = w->size() + decorations + QSize(88, 85) * zoom;
        if (next.width() > room.width() || next.height() > room.height())
            break;
        ++zoom;
    }
    return zoom;
}

void tst_WindowZoom::menuAndBounds()
{
    QCOMPARE(item("mnuZoomIn")->shortcut(), QKeySequence(QKeySequence::ZoomIn));
    QCOMPARE(item("mnuZoomOut")->shortcut(), QKeySequence("Ctrl+-"));
    QCOMPARE(item("mnuActualSize")->shortcut(), QKeySequence("Ctrl+0"));

    // At 1x only Zoom In is offered.
    refresh();
    QVERIFY(item("mnuZoomIn")->isEnabled());
    QVERIFY(!item("mnuZoomOut")->isEnabled());
    QVERIFY(!item("mnuActualSize")->isEnabled());

    // The keys go up to the largest zoom the screen has room for, and no further.
    const int largest = largestFitting();
    QVERIFY2(largest >= 4, "the test screen should take a 4x window");
    qInfo("screen %dx%d: up to %dx", w->screen()->size().width(), w->screen()->size().height(),
          largest);
    for (int k = 0; k < 8; ++k)
        QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w->picChord->zoom(), largest);
    QCOMPARE(w->picChord->size(), QSize(88, 85) * largest);
    refresh();
    QVERIFY(!item("mnuZoomIn")->isEnabled());
    QVERIFY(item("mnuZoomOut")->isEnabled());
    item("mnuZoomIn")->trigger(); // greyed, but a trigger must not pass the bound either
    QCOMPARE(w->picChord->zoom(), largest);

    // Down again, and at 1x Zoom Out stops.
    for (int k = 0; k < 8; ++k)
        QTest::keyClick(w.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w->picChord->zoom(), 1);
    refresh();
    QVERIFY(!item("mnuZoomOut")->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w->picChord->zoom(), 1);
}

void tst_WindowZoom::actualSizeIsTheClassicWindow()
{
    const QString classic = layout();
    // The classic client area: 4095 x 2385 twips.
    QCOMPARE(w->findChild<QWidget *>("client")->size(), QSize(273, 159));
    pressFingering(w->picChord, "x32010");
    const QImage picture = w->picChord->image();

    item("mnuZoomIn")->trigger();
    item("mnuZoomIn")->trigger();
    QCOMPARE(w->picChord->zoom(), 3);
    const QString zoomed = layout();
    QVERIFY(zoomed != classic);
    // The controls keep out of the larger box: arrows left of it, buttons right of it.
    const QRect box = w->picChord->geometry();
    for (const char *name : {"imgUp", "imgDown"})
        QVERIFY(w->findChild<QWidget *>(name)->geometry().right() < box.left());
    for (const char *name : {"cmdClear", "cmdCopy"}) {
        const QRect button = w->findChild<QWidget *>(name)->geometry();
        QVERIFY(button.left() > box.right());
        QVERIFY(w->findChild<QWidget *>("client")->rect().contains(button));
    }
    QVERIFY(w->findChild<QWidget *>("client")->rect().contains(box));
    // Copy keeps the classic picture.
    QCOMPARE(w->picChord->image(), picture);
    w->findChild<QAction *>("mnuCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);

    item("mnuActualSize")->trigger();
    QCOMPARE(layout(), classic);
    QCOMPARE(onScreen(), picture);
}

void tst_WindowZoom::drawnAtTheZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("style"); // the View item chosen first, if any
    for (const int zoom : {1, 2, 4}) {
        QTest::addRow("classic %dx", zoom) << zoom << "";
        QTest::addRow("song sheet %dx", zoom) << zoom << "mnuStyleSheet";
        QTest::addRow("left-handed %dx", zoom) << zoom << "mnuLeftHanded";
    }
}

void tst_WindowZoom::drawnAtTheZoom()
{
    QFETCH(int, zoom);
    QFETCH(QString, style);
    pressFingering(w->picChord, "133211");
    if (!style.isEmpty())
        item(qPrintable(style))->trigger();
    for (int k = 1; k < zoom; ++k)
        item("mnuZoomIn")->trigger();
    QCOMPARE(w->picChord->zoom(), zoom);
    // Exactly the PNG export of that width: drawn at the size, not the small picture enlarged.
    const QImage exported = diagramPicture(w->picChord->diagram(), 88 * zoom);
    QCOMPARE(onScreen(), exported.convertToFormat(QImage::Format_RGB32));
}

// The same places of the 88 x 85 picture, clicked at every zoom in the middle of their enlarged
// pixel, give the same diagram; the keyboard's cell is drawn over the string it names.
void tst_WindowZoom::clicksAndKeysLandOnTheSameCells()
{
    const int largest = largestFitting();
    QString first;
    for (int zoom = 1; zoom <= largest; ++zoom) {
        w->findChild<QAction *>("mnuClear")->trigger();
        while (w->picChord->zoom() < zoom)
            item("mnuZoomIn")->trigger();
        // String 1 opened above the grid, strings 2 to 6 at rows 2..5 and 1, and a press beside
        // the box, which lands on no string.
        const QList<QPoint> places {{17, 10}, {29, 38}, {41, 50}, {53, 62},
                                    {65, 74}, {77, 26}, {3, 40}};
        for (const QPoint &at : places)
            QTest::mouseClick(w->picChord, Qt::LeftButton, {}, at * zoom + QPoint(zoom, zoom) / 2);
        QString state;
        for (int s = 1; s <= 6; ++s)
            state += QString::number(w->Chord.Frets[s]) + ' ';
        if (zoom == 1)
            first = state;
        QCOMPARE(state, first);
        QCOMPARE(state, QStringLiteral("0 2 3 4 5 1 "));

        // The cell, moved by keys to string 3, row 4, presses there and is drawn on it.
        w->picChord->clearFocus();
        w->picChord->setFocus(Qt::TabFocusReason);
        QVERIFY(w->picChordCell->isShown());
        while (w->picChordCell->string() > 1)
            QTest::keyClick(w->picChord, Qt::Key_Left);
        while (w->picChordCell->row() > 1)
            QTest::keyClick(w->picChord, Qt::Key_Up);
        QTest::keyClick(w->picChord, Qt::Key_Right);
        QTest::keyClick(w->picChord, Qt::Key_Right);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(w->picChord, Qt::Key_Down);
        QTest::keyClick(w->picChord, Qt::Key_Space);
        QCOMPARE(w->Chord.Frets[3], int16_t(4));
        const QRect cell = w->picChordCell->cellRect();
        const QRect drawn(cell.topLeft() * zoom, cell.size() * zoom);
        const QImage shown = onScreen();
        const QRgb highlight = w->picChord->palette().color(QPalette::Highlight).rgb();
        QCOMPARE(shown.pixel(drawn.topLeft()), highlight);
        QCOMPARE(shown.pixel(drawn.bottomRight()), highlight);
        // The string line the cell names runs through the middle of the drawn square.
        QVERIFY(qAbs(drawn.center().x() - (41 * zoom + zoom / 2)) <= zoom);
        w->picChord->clearFocus();
    }
}

void tst_WindowZoom::windowStaysOnTheScreen()
{
    const QRect room = w->screen()->availableGeometry();
    // Placed in the bottom-right corner, the window grows back onto the screen.
    w->move(room.bottomRight() - QPoint(w->frameGeometry().width(), w->frameGeometry().height()));
    QTest::qWait(20);
    for (int k = 1; k < largestFitting(); ++k)
        item("mnuZoomIn")->trigger();
    QTest::qWait(20);
    QVERIFY2(room.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())));
}

QTEST_MAIN(tst_WindowZoom)
#include "tst_windowzoom.moc"
