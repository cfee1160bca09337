// Where the chord sheet window opens, on a real X server: beside the main window (right of it
// where the screen has room, else left, else cascaded from its corner), never over it while there
// is room beside it; and dialogs centred on their window. Once without a window manager, then
// under openbox, which the test starts itself: its frames count as part of each window.

#include "frmmain.h"
#include "sheetwindow.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void beside_data();
    void beside();
    void sheetBesideTheWindow_data();
    void sheetBesideTheWindow();
    void dialogCentredOnItsWindow();
    void underOpenbox();

private:
    void sheetBeside(const QString &where);
    void dialogCentred();
    QString describe(const QRect &r) const
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    bool m_managed = false; // openbox is running: frames have decorations
};

// The rule itself, on a screen of 1000 x 700 whose free area starts below a 30-pixel panel.
void tst_WindowPlacement::beside_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    const QSize sheet(400, 300);
    QTest::newRow("room on the right") << QRect(100, 100, 300, 200) << sheet << QPoint(400, 100);
    QTest::newRow("exactly room on the right")
        << QRect(300, 100, 300, 200) << sheet << QPoint(600, 100);
    QTest::newRow("one pixel short on the right: left")
        << QRect(401, 100, 300, 200) << sheet << QPoint(1, 100);
    QTest::newRow("room on the left only")
        << QRect(550, 100, 300, 200) << sheet << QPoint(150, 100);
    QTest::newRow("no room either side: cascaded")
        << QRect(350, 100, 300, 200) << sheet << QPoint(382, 132);
    QTest::newRow("cascaded, kept on the screen")
        << QRect(350, 500, 300, 200) << sheet << QPoint(382, 400);
    QTest::newRow("beside, lowered to stay on the screen")
        << QRect(100, 600, 300, 100) << sheet << QPoint(400, 400);
    QTest::newRow("beside, below the panel") << QRect(100, 0, 300, 200) << sheet << QPoint(400, 30);
}

void tst_WindowPlacement::beside()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    const QRect room(0, 30, 1000, 670);
    const QPoint at = besideFrame(anchor, frame, room);
    QCOMPARE(at, expected);
    QVERIFY(room.contains(QRect(at, frame)));
}

void tst_WindowPlacement::sheetBesideTheWindow_data()
{
    QTest::addColumn<QString>("where"); // where the main window stands, and where the sheet goes
    QTest::newRow("at the left edge: right") << "right";
    QTest::newRow("at the right edge: left") << "left";
    QTest::newRow("in the middle: cascaded") << "cascaded";
}

void tst_WindowPlacement::sheetBesideTheWindow()
{
    QFETCH(QString, where);
    sheetBeside(where);
}

void tst_WindowPlacement::dialogCentredOnItsWindow()
{
    dialogCentred();
}

// The same checks with a window manager that decorates every window.
void tst_WindowPlacement::underOpenbox()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        QFAIL("openbox is not installed (velvane.sh installs it for the tests)");
    QProcess wm;
    wm.setProgram(openbox);
    wm.setArguments({QStringLiteral("--sm-disable")});
    wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm.start();
    QVERIFY(wm.waitForStarted());
    // Managing once a window shown after it starts gets a frame: a new probe each time, since a
    // window mapped before it took over may keep the frame it had.
    bool managing = false;
    for (int attempt = 0; attempt < 30 && !managing; ++attempt) {
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        QTest::qWaitForWindowExposed(&probe);
        managing =
            QTest::qWaitFor([&] { return probe.frameGeometry().height() > probe.height(); }, 500);
    }
    if (!managing) {
        wm.kill();
        wm.waitForFinished(5000);
        QFAIL("openbox did not take the windows over");
    }
    m_managed = true;
    for (const QString where : {"right", "left", "cascaded"}) {
        sheetBeside(where);
        if (QTest::currentTestFailed()) {
            wm.kill();
            wm.waitForFinished(5000);
            return;
        }
    }
    if (!QTest::currentTestFailed())
        dialogCentred();
    m_managed = false;
    wm.terminate();
    wm.waitForFinished(5000);
}

void tst_WindowPlacement::sheetBeside(const QString &where)
{
    frmMain w;
    const QRect room = w.screen()->availableGeometry();
    const int y = room.top() + 100;
    if (where == QLatin1String("right"))
        w.move(room.left() + 10, y);
    else if (where == QLatin1String("left"))
        w.move(room.right() - 320, y);
    // In the middle the window is where it centres itself.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (m_managed)
        QTRY_VERIFY(w.frameGeometry().height() > w.height());
    QTest::qWait(50);
    const QRect main = w.frameGeometry();

    w.findChild<QAction *>(QStringLiteral("mnuShowSheet"))->trigger();
    SheetWindow *sheet = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<SheetWindow *>(top))
            sheet = found;
    }
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    if (m_managed)
        QTRY_VERIFY(sheet->frameGeometry().height() > sheet->height());
    QTest::qWait(50);
    const QRect placed = sheet->frameGeometry();
    const QString seen = describe(main) + " and " + describe(placed);

    QVERIFY2(room.contains(placed), qPrintable(seen));
    if (where == QLatin1String("cascaded")) {
        // No room beside it on this screen: one step down and right of its corner, raised as
        // far as the screen's bottom needs.
        QVERIFY2(main.right() + placed.width() > room.right(), qPrintable(seen));
        QVERIFY2(main.left() - placed.width() < room.left(), qPrintable(seen));
        QCOMPARE(placed.left(), main.left() + 32);
        QCOMPARE(placed.top(), std::min(main.top() + 32, room.bottom() + 1 - placed.height()));
    } else {
        QVERIFY2(!placed.intersects(main), qPrintable(seen));
        QCOMPARE(placed.top(), main.top());
        if (where == QLatin1String("right"))
            QCOMPARE(placed.left(), main.right() + 1);
        else
            QCOMPARE(placed.right(), main.left() - 1);
    }
    // Once placed, it stays where the user leaves it: hidden and shown again, it comes back there.
    sheet->hide();
    w.findChild<QAction *>(QStringLiteral("mnuShowSheet"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTest::qWait(50);
    QCOMPARE(sheet->frameGeometry().topLeft(), placed.topLeft());
}

void tst_WindowPlacement::dialogCentred()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (m_managed)
        QTRY_VERIFY(w.frameGeometry().height() > w.height());
    QTest::qWait(50);
    QRect dialogFrame;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Under load the window manager may take a while to frame the dialog: until then its
        // frame is not where it ends up.
        QTest::qWaitFor(
            [&] {
                const QRect frame = dialog->frameGeometry();
                return dialog->isVisible() && frame.width() >= dialog->width()
                    && (!m_managed || frame.height() > dialog->height());
            },
            10000);
        QTest::qWait(100);
        dialogFrame = dialog->frameGeometry();
        dialog->reject();
    });
    w.findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(dialogFrame.isValid());
    // Qt centres a dialog before the window manager has given it a frame: it may sit lower by
    // as much as a title bar.
    const QPoint offset = dialogFrame.center() - w.frameGeometry().center();
    const int titleBar = w.frameGeometry().height() - w.height();
    QVERIFY2(qAbs(offset.x()) <= 4 && offset.y() >= -titleBar - 4 && offset.y() <= titleBar + 4,
             qPrintable(describe(w.frameGeometry()) + " and " + describe(dialogFrame)));
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
