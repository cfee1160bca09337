// Mouse events go through the window, so each reaches the control under the pointer as a real
// move would.
#define QTEST_QPA_MOUSE_HANDLING

#include "apimodule.h"
#include "fakeshell.h"
#include "frmabout.h"
#include "messageboxcatcher.h"
#include "scratchmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// Each test builds its own dialog on a fresh main window, with the desktop replaced by a fake
// shell and the program folder by a temporary one. The controls are found by object name, so
// renaming one in the dialog breaks the lookups here.
class tst_frmAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadTexts();
    void version_data();
    void version();
    void window();
    void controls_data();
    void controls();
    void separatorLines();
    void centredOnScreen();
    void hover_data();
    void hover();
    void enterAndEscClose_data();
    void enterAndEscClose();
    void reopensWithLinksDark();
    void linkClicks_data();
    void linkClicks();
    void clickNeedsPressAndReleaseOnTheLink();
    void failureKeepsDialogOpen();
    void linkFileOnFullDisk();

private:
    frmAbout *showDialog();
    template<typename T = QWidget> T *control(const char *name);
    QPoint pointFor(const QString &move);
    static QColor textColor(QWidget *widget);

    // Stands in for the program folder. It lives as long as the test object, so files written by
    // one test are still there for the next unless init removes them.
    QTemporaryDir m_dir;
    FakeShell m_shell;
    std::unique_ptr<QWidget> m_frmMain;
    // The dialog is a child of m_frmMain and is also owned here. It has to be destroyed first: a
    // main window deleted before it would delete the dialog as its child, and this pointer would
    // then delete it a second time.
    std::unique_ptr<frmAbout> m_dialog;
};

static const QColor DarkBlue(0, 0, 128);
static const QColor Red(255, 0, 0);

static QIcon programIcon()
{
    // One flat colour at the exact size of picIcon, so no scaling takes place and the icon tests
    // can compare whole images.
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(10, 200, 30));
    return QIcon(pixmap);
}

void tst_frmAbout::initTestCase()
{
    // The dialog takes its title, its heading and its icon from the application, so these are set
    // before the first dialog is built.
    QApplication::setApplicationName("Velvane");
    QApplication::setApplicationVersion(VELVANE_VERSION);
    QApplication::setWindowIcon(programIcon());
    QVERIFY(m_dir.isValid());
}

void tst_frmAbout::init()
{
    // Assigning a new value clears the recorded calls and failure switches of the previous test
    // while the object keeps its address.
    m_shell = FakeShell();
    APIModule::setShell(&m_shell);
    APIModule::setProgramFolder(m_dir.path());
    // A link file left by an earlier test would let linkClicks pass without the click having
    // written anything. The result is ignored because the file is often absent.
    QFile::remove(m_dir.filePath("link.htm"));
    m_frmMain = std::make_unique<QWidget>();
    m_frmMain->setObjectName("frmMain");
    m_frmMain->resize(300, 200);
    m_frmMain->show();
}

void tst_frmAbout::cleanup()
{
    // The dialog goes before its parent, and both go before the shell and folder they were set up
    // with are taken away.
    m_dialog.reset();
    m_frmMain.reset();
    APIModule::setShell(nullptr);
    APIModule::setProgramFolder(QString());
}

frmAbout *tst_frmAbout::showDialog()
{
    m_dialog = std::make_unique<frmAbout>(m_frmMain.get());
    m_dialog->show();
    // Null tells the caller that the window did not appear in time. Callers wrap the call in
    // QVERIFY, which ends the test before it touches the controls.
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        return nullptr;
    return m_dialog.get();
}

template<typename T> T *tst_frmAbout::control(const char *name)
{
    // Gives null when there is no dialog, no child of that name, or a child of another type.
    // Things that are not widgets, such as tmrClear, need their type named, since the default is
    // QWidget.
    return m_dialog ? m_dialog->findChild<T *>(QLatin1String(name)) : nullptr;
}

QColor tst_frmAbout::textColor(QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// A move is named by the control whose middle it goes to, or given as "x,y" in the dialog.
QPoint tst_frmAbout::pointFor(const QString &move)
{
    const QStringList xy = move.split(',');
    // "300,108" splits into two parts and becomes a point, while "lblLink" stays whole and is
    // looked up. The geometry of a control is relative to its parent, so the centre is a point in
    // the dialog for its direct children: for lblLink it is (60, 143).
    if (xy.size() == 2)
        return QPoint(xy[0].toInt(), xy[1].toInt());
    QWidget *widget = control(move.toLatin1().constData());
    // The point (-1, -1) lies outside the dialog, so a misspelt name fails the bounds check in
    // hover instead of moving the pointer somewhere harmless.
    return widget ? widget->geometry().center() : QPoint(-1, -1);
}

void tst_frmAbout::loadTexts()
{
    QVERIFY(showDialog());
    QCOMPARE(m_dialog->windowTitle(), "About Velvane");
    QCOMPARE(control<QLabel>("lblTitle")->text(), "Velvane");
    QCOMPARE(control<QLabel>("lblDescription")->text(),
             "Velvane makes chord diagrams that can be pasted into Word or other documents, or "
             "saved as a BMP file.\r\n\r\nClick on the diagram to set fingering, and use the "
             "Up/Down arrows to set the top fret number.");
    QCOMPARE(control<QLabel>("lblDisclaimer")->text(),
             "Look for updates and other cool stuff online at:");
    QCOMPARE(control<QLabel>("Label2")->text(), "Check out Orsolin online! Free music and more...");
    // Each link shows the domain name of the address it opens, nothing of scheme or path.
    QCOMPARE(control<QLabel>("lblLink")->text(), QUrl(VELVANE_HOME_URL).host());
    QCOMPARE(control<QLabel>("Label1")->text(), QUrl(VELVANE_MUSICIAN_URL).host());
    // An address that cannot be parsed has an empty host, and two empty texts would pass the
    // comparison above.
    QVERIFY(!control<QLabel>("lblLink")->text().isEmpty());
    QVERIFY(!control<QLabel>("lblLink")->text().contains('/'));
    QCOMPARE(control<QPushButton>("cmdOK")->text(), "OK");
}

void tst_frmAbout::version_data()
{
    QTest::addColumn<QString>("applicationVersion");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the build's own")
        << QStringLiteral(VELVANE_VERSION) << QStringLiteral("Version " VELVANE_VERSION);
    // A version record's text form, with padding zeros, still shows plain numbers.
    QTest::newRow("zero-padded record") << "3.04.0012"
                                        << "Version 3.4.12";
    QTest::newRow("two-digit parts") << "12.10.20"
                                     << "Version 12.10.20";
    // Parts that are absent count as zero, so three numbers are shown in every case.
    QTest::newRow("major only") << "2"
                                << "Version 2.0.0";
}

void tst_frmAbout::version()
{
    QFETCH(QString, applicationVersion);
    QFETCH(QString, shown);
    QApplication::setApplicationVersion(applicationVersion);
    m_dialog = std::make_unique<frmAbout>(m_frmMain.get());
    // The version is put back before the check, because a failed QCOMPARE returns at once and
    // would leave the wrong version for later tests. This works because the label is filled while
    // the dialog is being constructed; it is not even shown here.
    QApplication::setApplicationVersion(VELVANE_VERSION);
    QCOMPARE(control<QLabel>("lblVersion")->text(), shown);
}

void tst_frmAbout::window()
{
    QVERIFY(showDialog());
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    // The window type is a value in the low bits and not a set of separate flags, so it is masked
    // out and compared as a whole.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(m_dialog->size(), QSize(347, 151));
    QCOMPARE(m_dialog->minimumSize(), QSize(347, 151));
    QCOMPARE(m_dialog->maximumSize(), QSize(347, 151));
    QCOMPARE(m_dialog->parentWidget(), m_frmMain.get());
    // QIcon has no comparison of its own, so both icons are rendered at the same size and their
    // pixels compared.
    QCOMPARE(m_dialog->windowIcon().pixmap(32, 32).toImage(),
             programIcon().pixmap(32, 32).toImage());

    auto *timer = control<QTimer>("tmrClear");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 3000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer->isActive());

    auto *ok = control<QPushButton>("cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(m_dialog->focusWidget(), ok);

    auto *icon = control<QLabel>("picIcon");
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
    // Both images are brought to one format first, so that a difference in alpha channel or
    // storage does not count as a difference in picture.
    QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             programIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32));
}

void tst_frmAbout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color"); // invalid: the default text colour
    // Design positions in twips divided by 15.
    QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 32, 32) << false << false << QColor();
    QTest::newRow("lblTitle") << "lblTitle" << QRect(70, 16, 123, 16) << true << true
                              << QColor(Qt::black);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(216, 16, 115, 15) << false << false
                                << QColor();
    QTest::newRow("lblDescription")
        << "lblDescription" << QRect(70, 32, 259, 70) << false << false << QColor(Qt::black);
    QTest::newRow("lblDisclaimer")
        << "lblDisclaimer" << QRect(8, 108, 121, 31) << false << false << QColor(Qt::black);
    QTest::newRow("Label2") << "Label2" << QRect(136, 108, 129, 31) << false << false
                            << QColor(Qt::black);
    QTest::newRow("lblLink") << "lblLink" << QRect(8, 136, 105, 15) << false << true << DarkBlue;
    QTest::newRow("Label1") << "Label1" << QRect(136, 136, 105, 15) << false << true << DarkBlue;
    QTest::newRow("cmdOK") << "cmdOK" << QRect(272, 119, 68, 23) << false << false << QColor();
}

void tst_frmAbout::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, color);
    QVERIFY(showDialog());
    QWidget *widget = control(name.toLatin1().constData());
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    // Bold and underline sit on top of the dialog's own font.
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().underline(), underline);
    QCOMPARE(widget->font().family(), m_dialog->font().family());
    // The description is a pixel smaller so that its two paragraphs fit in the label.
    const int smaller = name == "lblDescription" ? 1 : 0;
    // QFontInfo gives the size really used. QFont::pixelSize would return -1 for a font whose size
    // was set in points.
    QCOMPARE(QFontInfo(widget->font()).pixelSize(),
             QFontInfo(m_dialog->font()).pixelSize() - smaller);
    // An invalid colour in the table means that the control must follow the dialog's palette,
    // whatever the desktop theme makes of it.
    QCOMPARE(textColor(widget),
             color.isValid() ? color : m_dialog->palette().color(QPalette::WindowText));
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // The labels paint their own background in the dialog's colour, so where two overlap, the
        // upper one hides what lies beneath.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window),
                 m_dialog->palette().color(QPalette::Window));
    }
    const bool link = name == "lblLink" || name == "Label1";
    QCOMPARE(widget->cursor().shape(), link ? Qt::WhatsThisCursor : Qt::ArrowCursor);
}

void tst_frmAbout::separatorLines()
{
    QVERIFY(showDialog());
    QVERIFY(control("Line1(0)"));
    QVERIFY(control("Line1(1)"));
    // The grab renders the dialog with its children, so the pixels show the final stacking. RGB32
    // makes each pixel opaque and directly comparable with the values below.
    const QImage image = m_dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = m_dialog->palette().color(QPalette::Window).rgb();
    const QRgb grey = qRgb(128, 128, 128);
    const QRgb white = qRgb(255, 255, 255);
    // x 100 lies over lblDisclaimer, 300 over the bare dialog: the separator runs across both.
    for (int x : {6, 100, 300, 343}) {
        QCOMPARE(image.pixel(x, 107), grey);
        QCOMPARE(image.pixel(x, 110), background);
    }
    // The white band starts one pixel further right than the grey line, at 7 instead of 6, and
    // both end at 343. The single checks after the loop pin these ends from outside.
    for (int x : {7, 100, 300, 343}) {
        QCOMPARE(image.pixel(x, 108), white);
        QCOMPARE(image.pixel(x, 109), white);
    }
    QCOMPARE(image.pixel(5, 107), background);
    QCOMPARE(image.pixel(344, 107), background);
    QCOMPARE(image.pixel(6, 108), background);
}

void tst_frmAbout::centredOnScreen()
{
    // The owner sits in a corner: the dialog still goes to the middle of the screen.
    m_frmMain->move(0, 0);
    QVERIFY(showDialog());
    const QPoint offset =
        m_dialog->frameGeometry().center() - m_frmMain->screen()->geometry().center();
    // QRect::center rounds to a whole pixel, so an even and an odd size can differ by one even
    // when properly centred. The frame counts, title bar included.
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QString("frame centre off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void tst_frmAbout::hover_data()
{
    QTest::addColumn<QStringList>("moves"); // "tick" fires tmrClear instead of moving
    QTest::addColumn<QColor>("link");
    QTest::addColumn<QColor>("label1");
    QTest::addColumn<bool>("timerOn");
    const QColor B = DarkBlue;
    const QColor R = Red;
    QTest::newRow("nothing lit") << QStringList {"5,60"} << B << B << false;
    QTest::newRow("over lblLink") << QStringList {"5,60", "lblLink"} << R << B << true;
    QTest::newRow("over Label1") << QStringList {"5,60", "Label1"} << B << R << true;
    // Lighting one link must darken the other at once, without the pointer crossing the background
    // in between.
    QTest::newRow("lblLink straight to Label1")
        << QStringList {"lblLink", "Label1"} << B << R << true;
    QTest::newRow("Label1 straight to lblLink")
        << QStringList {"Label1", "lblLink"} << R << B << true;
    // These controls do not react to the pointer: the link stays red and the timer keeps running,
    // so it is the timer that darkens the link in the end.
    for (const char *passive : {"Label2", "lblTitle", "lblVersion", "lblDescription", "picIcon"}) {
        QTest::addRow("lit, then %s", passive)
            << QStringList {"lblLink", passive} << R << B << true;
    }
    QTest::newRow("lit, then Label2, then tick")
        << QStringList {"Label1", "Label2", "tick"} << B << B << false;
    QTest::newRow("tick, then lit again")
        << QStringList {"lblLink", "tick", "Label1"} << B << R << true;
    // These darken the link as soon as the pointer reaches them and stop the timer, so nothing is
    // left to fire later.
    for (const char *clearing : {"5,60", "cmdOK", "lblDisclaimer"}) {
        QTest::addRow("lit, then %s", clearing)
            << QStringList {"lblLink", clearing} << B << B << false;
    }
    // The separator takes no moves: what lies beneath it decides.
    QTest::newRow("separator over the background")
        << QStringList {"Label1", "300,108"} << B << B << false;
    QTest::newRow("separator over lblDisclaimer")
        << QStringList {"Label1", "60,109"} << B << B << false;
    QTest::newRow("separator over Label2") << QStringList {"Label1", "200,108"} << B << R << true;
    // The bottom strip of lblDisclaimer reaches into lblLink, which lies on top.
    QTest::newRow("strip shared with lblDisclaimer")
        << QStringList {"5,60", "60,137"} << R << B << true;
}

void tst_frmAbout::hover()
{
    QFETCH(QStringList, moves);
    QFETCH(QColor, link);
    QFETCH(QColor, label1);
    QFETCH(bool, timerOn);
    QVERIFY(showDialog());
    auto *timer = control<QTimer>("tmrClear");
    // The pointer comes in over the background, and each row's path starts from there.
    QTest::mouseMove(m_dialog.get(), QPoint(2, 2));
    for (const QString &move : moves) {
        if (move == "tick") {
            QVERIFY(timer->isActive());
            // Emits the timer's signal by name, which spares the wait of 3 seconds. Emitting does
            // not stop a timer, so an expected timerOn of false also proves that the dialog's
            // handler stops it.
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        } else {
            const QPoint at = pointFor(move);
            QVERIFY2(m_dialog->rect().contains(at), qPrintable(move));
            QTest::mouseMove(m_dialog.get(), at);
        }
    }
    QCOMPARE(textColor(control("lblLink")), link);
    QCOMPARE(textColor(control("Label1")), label1);
    QCOMPARE(timer->isActive(), timerOn);
}

void tst_frmAbout::enterAndEscClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void tst_frmAbout::enterAndEscClose()
{
    QFETCH(int, key);
    QFETCH(int, result);
    frmAbout dialog(m_frmMain.get());
    QPointer<QWidget> focused;
    // The key goes where the user's key would: to the focused control of the modal dialog.
    QTimer::singleShot(0, &dialog, [&] {
        focused = dialog.focusWidget();
        if (focused)
            QTest::keyClick(focused.data(), Qt::Key(key));
        // If the key did not close the dialog, exec would never return. The code -1 is neither
        // Accepted nor Rejected, so the comparison below fails instead of the test hanging.
        if (dialog.isVisible())
            dialog.done(-1);
    });
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(focused.data(), dialog.findChild<QWidget *>("cmdOK"));
    QVERIFY(!dialog.isVisible());
}

void tst_frmAbout::reopensWithLinksDark()
{
    QVERIFY(showDialog());
    QTest::mouseMove(m_dialog.get(), pointFor("lblLink"));
    // Proves that the link was lit before closing; without this the checks on the second dialog
    // could pass with hovering broken.
    QCOMPARE(textColor(control("lblLink")), Red);
    m_dialog->close();
    m_dialog.reset();

    QVERIFY(showDialog());
    QCOMPARE(textColor(control("lblLink")), DarkBlue);
    QCOMPARE(textColor(control("Label1")), DarkBlue);
    QVERIFY(!control<QTimer>("tmrClear")->isActive());
}

void tst_frmAbout::linkClicks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("lblLink") << QStringList {"lblLink"} << QStringList {VELVANE_HOME_URL};
    QTest::newRow("Label1") << QStringList {"Label1"} << QStringList {VELVANE_MUSICIAN_URL};
    QTest::newRow("both") << QStringList {"lblLink", "Label1"}
                          << QStringList {VELVANE_HOME_URL, VELVANE_MUSICIAN_URL};
}

void tst_frmAbout::linkClicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, opened);
    QVERIFY(showDialog());
    for (const QString &name : clicks)
        QTest::mouseClick(control(name.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(m_shell.opened, opened);
    QFile file(m_dir.filePath("link.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is the same whichever link was clicked. In the row with two clicks it must still
    // hold the contents once, so the second write replaces the first and does not append.
    QCOMPARE(file.readAll(), APIModule::linkFileContents());
    QVERIFY(m_dialog->isVisible());
}

void tst_frmAbout::clickNeedsPressAndReleaseOnTheLink()
{
    QVERIFY(showDialog());
    QWidget *link = control("lblLink");
    QWidget *other = control("Label1");
    QTest::mousePress(link, Qt::LeftButton);
    // Qt sends the release to the control that took the press, so lblLink receives it with a
    // position over Label1. Neither link may open, and the right click after it must not count
    // either.
    QTest::mouseRelease(m_dialog.get(), Qt::LeftButton, {}, other->geometry().center());
    QTest::mouseClick(link, Qt::RightButton);
    QCOMPARE(m_shell.opened, QStringList());
}

void tst_frmAbout::failureKeepsDialogOpen()
{
    // A program folder that cannot be written still lets the link go on to the lookup.
    QFile blocker(m_dir.filePath("plain-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    APIModule::setProgramFolder(m_dir.filePath("plain-file/sub"));
    m_shell.hasHandler = false;
    QVERIFY(showDialog());

    // Created before the click, so that it is already in place when the dialog puts up its message
    // box.
    MessageBoxCatcher boxes;
    QTest::mouseClick(control("Label1"), Qt::LeftButton);

    QCOMPARE(m_shell.lookups, 1);
    QCOMPARE(m_shell.opened, QStringList());
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, "App Not Found");
    // The main window owns the box, not the dialog.
    QCOMPARE(boxes.seen.first().parent.data(), m_frmMain.get());
    QVERIFY(m_dialog->isVisible());

    // Second failure: a handler is found but opening fails. The fake shell records the attempt all
    // the same, and seen keeps the first box, so its size rises to 2.
    m_shell.hasHandler = true;
    m_shell.openFails = true;
    QTest::mouseClick(control("Label1"), Qt::LeftButton);
    QCOMPARE(m_shell.opened, QStringList {VELVANE_MUSICIAN_URL});
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.last().title, "URL Load Failed");
    QCOMPARE(boxes.seen.last().parent.data(), m_frmMain.get());
    QVERIFY(m_dialog->isVisible());
}

// The program's folder on a file system with no space left: the click goes on to the lookup
// and the browser without a link.htm, leaves none behind, and a click once there is space
// again writes it whole.
void tst_frmAbout::linkFileOnFullDisk()
{
    ScratchMount disk(64 * 1024);
    // Where a small file system cannot be mounted, the test is skipped with the reason and not
    // reported as a failure.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    QVERIFY(disk.fill("filler", 0));
    APIModule::setProgramFolder(disk.path());
    QVERIFY(showDialog());
    MessageBoxCatcher boxes;
    const QString linkFile = disk.filePath("link.htm");

    QTest::mouseClick(control("lblLink"), Qt::LeftButton);
    QCOMPARE(m_shell.lookups, 1);
    QCOMPARE(m_shell.opened, QStringList {VELVANE_HOME_URL});
    QVERIFY(!QFileInfo::exists(linkFile));
    // Hidden entries are listed too, so a temporary file left over from the failed write would
    // show up beside the filler.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {"filler"});

    QVERIFY(QFile::remove(disk.filePath("filler")));
    QTest::mouseClick(control("lblLink"), Qt::LeftButton);
    QCOMPARE(m_shell.lookups, 2);
    // Declared after disk and therefore destroyed before it, so the file is closed by the time the
    // file system goes away.
    QFile file(linkFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), APIModule::linkFileContents());
    QVERIFY(boxes.seen.isEmpty());
}

// Creates a full QApplication, which the windows, palettes and mouse events used here depend on.
QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
