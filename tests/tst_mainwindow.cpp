/*
 * Drives a real frmMain with simulated mouse and keyboard input and checks its state, texts and
 * pixels. Each test function, and each row of a data table, gets a fresh window from init(), so
 * presses and tunings do not carry over. The tests press pixels of picChord, read the result from
 * Chord and ChordName, and compare the picture with one that expectedPicture() redraws from those
 * same values. Popups and the modal dialog block the call that opens them, so what looks at them
 * is queued on a zero timer beforehand and runs inside their event loop.
 */
#include "application.h"
#include "frmabout.h"
#include "frmmain.h"
#include "imagecontrol.h"
#include "naming.h"
#include "picchord.h"
#include "renderer.h"
#include "tables.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// QtTest calls the private slots as tests in the order declared, except init() and cleanup(),
// which it runs around each test, and the _data slots, which fill the table for the test of the
// same name. A new test therefore has to be a private slot, and a helper must stay out of that
// section.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUp();
    void layout_data();
    void layout();
    void controlsLookAndStay();
    void focusOrder();
    void menus();
    void pressesOnTheDiagram_data();
    void pressesOnTheDiagram();
    void everyButtonPresses();
    void doubleClickIsTwoPresses();
    void arrows_data();
    void arrows();
    void arrowAtBoundStillNames();
    void clearFromButtonAndMenu();
    void popupMarksAndChoice();
    void popupDismissed();
    void presets();
    void aboutIsModalOverTheWindow();
    void exitCloses();
    void randomUse();

private:
    // Runs `inPopup` with the tuning popup once it is open, then clicks box k.
    void withPopup(int k, const std::function<void(QMenu *)> &inPopup);
    // A double-click as the window system delivers it: press, release, press, release.
    void doubleClick(QWidget *widget, QPoint pos = QPoint());
    void press(int px, int py, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
    QImage expectedPicture(bool withName) const;
    QStringList boxTexts() const;

    // Owns the window. The controls reached through it go when it is reset, so no pointer to one
    // may be kept from one test to the next.
    std::unique_ptr<frmMain> w;
};

void tst_MainWindow::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    // Input and geometry checks need a window that is really on the screen. Exposed is enough for
    // the mouse; a test that depends on keyboard focus must also wait for the window to be active,
    // as focusOrder() does.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_MainWindow::cleanup()
{
    w.reset();
}

// Takes pixels of picChord, not twips. The strings lie at x = 17, 29, 41, 53, 65 and 77 and the
// rows 1 to 5 at y = 26, 38, 50, 62 and 74, so press(29, 50) is string 2, row 3. A y of 10 is
// above the grid and toggles the string between open and muted.
void tst_MainWindow::press(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(w->picChord, button, modifiers, QPoint(px, py));
    QTest::mouseRelease(w->picChord, button, modifiers, QPoint(px, py));
}

void tst_MainWindow::doubleClick(QWidget *widget, QPoint pos)
{
    // QPoint(0, 0) counts as null, so the default argument means the centre of the widget, and the
    // very top left pixel cannot be asked for.
    if (pos.isNull())
        pos = widget->rect().center();
    // The events go to the native window instead of the widget, so the position has to be mapped
    // from the widget to the window that contains it.
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(widget->window(), pos));
}

// What the diagram must show for the window's current state, drawn from scratch.
QImage tst_MainWindow::expectedPicture(bool withName) const
{
    // A QImage made this way starts with undefined pixels, so the comparison relies on SetFrets()
    // painting the whole 88 by 85 area.
    QImage picture(88, 85, QImage::Format_RGB32);
    SetFrets(picture, StandardGeometry(), w->Chord);
    // The name comes from the window itself, so this proves that ChordName is printed, not that it
    // is the right name. Tests that care about the name compare ChordName separately. Pass false
    // where the window keeps a name but the picture must not show it, as after Clear.
    if (withName)
        DrawChordName(picture, w->ChordName);
    return picture;
}

QStringList tst_MainWindow::boxTexts() const
{
    QStringList texts;
    for (QLineEdit *box : w->txtTuning)
        texts << box->text();
    return texts;
}

// The click on box k returns only when the popup has closed, so whatever inPopup captures by
// reference is filled in by the time this returns.
void tst_MainWindow::withPopup(int k, const std::function<void(QMenu *)> &inPopup)
{
    bool ran = false;
    // Queued before the click: the timer cannot fire until an event loop runs, and the first one
    // to run is the popup's own.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu) {
            ran = true;
            inPopup(menu);
        }
        // A choice or Escape in inPopup has already closed the popup. If inPopup only looked at
        // it, it is closed here, since otherwise the click below would never return.
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    });
    QTest::mouseClick(w->txtTuning[k], Qt::LeftButton);
    QVERIFY2(ran, "the popup did not open");
}

void tst_MainWindow::startUp()
{
    QCOMPARE(w->windowTitle(), "Velvane");
    QCOMPARE(w->Chord.TopFret, 1);
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(w->Chord.Frets[s], Fingering::Muted);
    QVERIFY(w->ChordName.isEmpty());
    QCOMPARE(boxTexts(), QStringList({"E", "A", "D", "G", "B", "E"}));
    // Geometry is in twips, 15 to a pixel: string 1 at 255 is x = 17, and row 5 at 1110 is y = 74.
    // These are the pixels that the press tests aim at.
    QCOMPARE(w->Geometry.StringX[1], 255);
    QCOMPARE(w->Geometry.FretY[5], 1110);
    QCOMPARE(w->picChord->image().size(), QSize(88, 85));
    QCOMPARE(w->picChord->image(), expectedPicture(false));
    QCOMPARE(w->ActiveTuningBox, nullptr);
    QVERIFY(!w->windowIcon().isNull());
}

void tst_MainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // The rectangles are in twips and layout() divides them by 15, so the client area of 4095 by
    // 2385 becomes 273 by 159 pixels. Keep new values multiples of 15, or the integer division
    // drops the remainder.
    QTest::newRow("client") << "client" << QRect(0, 0, 4095, 2385);
    QTest::newRow("Frame1") << "Frame1" << QRect(120, 0, 3855, 855);
    for (int k = 0; k < 6; ++k) {
        const QString label = QStringLiteral("lblTuning(%1)").arg(k);
        const QString box = QStringLiteral("txtTuning(%1)").arg(k);
        // The boxes are 600 twips apart but 615 wide, which is 40 and 41 pixels, so neighbours
        // overlap by one pixel.
        QTest::newRow(qPrintable(label)) << label << QRect(120 + 600 * k, 240, 615, 255);
        QTest::newRow(qPrintable(box)) << box << QRect(120 + 600 * k, 480, 615, 285);
    }
    QTest::newRow("picChord") << "picChord" << QRect(1200, 960, 1320, 1275);
    QTest::newRow("imgUp") << "imgUp" << QRect(960, 1215, 195, 135);
    QTest::newRow("imgDown") << "imgDown" << QRect(960, 1395, 195, 135);
    QTest::newRow("cmdClear") << "cmdClear" << QRect(2880, 1320, 1095, 375);
    QTest::newRow("cmdCopy") << "cmdCopy" << QRect(2880, 1800, 1095, 375);
}

// Finds each control by its object name, so renaming an object fails here even when its place is
// right. The rectangle is compared with geometry(), which is relative to the control's parent.
void tst_MainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    if (name == "client") {
        // The client area sits right below the menu bar.
        QCOMPARE(control->size(), pixels.size());
        QCOMPARE(control->mapTo(w.get(), QPoint(0, 0)), QPoint(0, w->menuBar()->height()));
        return;
    }
    QCOMPARE(control->geometry(), pixels);
}

void tst_MainWindow::controlsLookAndStay()
{
    for (QLineEdit *box : w->txtTuning) {
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->cursor().shape(), Qt::WhatsThisCursor);
        // Only the frame's title is bold. Qt hands a widget's font down to its children, so the
        // boxes are checked on their own.
        QVERIFY(!box->font().bold());
    }
    QVERIFY(w->Frame1->font().bold());
    QCOMPARE(w->Frame1->title(), "Tuning");
    QCOMPARE(w->cmdClear->text(), "Clear");
    QCOMPARE(w->cmdCopy->text(), "Copy");

    // The arrows: dark blue triangles on clear ground, apex up for imgUp, down for imgDown.
    const QRgb blue = qRgb(0, 0, 192);
    for (ImageControl *arrow : {w->imgUp, w->imgDown}) {
        const QImage picture = arrow->picture().toImage();
        // This is the size of the picture, not of the control, which layout() expects to be 13 by
        // 9 pixels (195 / 15 by 135 / 15).
        QCOMPARE(picture.size(), QSize(20, 13));
        const bool up = arrow == w->imgUp;
        // The tip is in row 0 for the up arrow and in row 12 for the down arrow. In the tip's row
        // the corners must be transparent, while the base row is blue from column 0 to column 19.
        const int apexRow = up ? 0 : 12, baseRow = up ? 12 : 0;
        QCOMPARE(picture.pixel(9, apexRow), blue);
        QCOMPARE(qAlpha(picture.pixel(0, apexRow)), 0);
        QCOMPARE(qAlpha(picture.pixel(19, apexRow)), 0);
        QCOMPARE(picture.pixel(0, baseRow), blue);
        QCOMPARE(picture.pixel(19, baseRow), blue);
    }

    // Centred on the screen at start; controls keep their places when the window grows.
    const QPoint centre = w->screen()->availableGeometry().center();
    // (within the few pixels of a frame that is not known before the window is first shown)
    QVERIFY(qAbs(w->frameGeometry().center().x() - centre.x()) <= 3);
    QVERIFY(qAbs(w->frameGeometry().center().y() - centre.y()) <= 3);
    const QRect diagram = w->picChord->geometry();
    const QRect clear = w->cmdClear->geometry();
    w->resize(w->width() + 200, w->height() + 150);
    QCOMPARE(w->picChord->geometry(), diagram);
    QCOMPARE(w->cmdClear->geometry(), clear);
}

void tst_MainWindow::focusOrder()
{
    // init() waits only for exposure. Until the window is active, focusWidget() may be null and
    // the Tab presses would have no target.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->picChord);
    const QList<QWidget *> order {w->picChord,     w->cmdCopy,      w->txtTuning[0],
                                  w->txtTuning[1], w->txtTuning[2], w->txtTuning[3],
                                  w->txtTuning[4], w->txtTuning[5], w->cmdClear};
    // Starts at 1 because order[0], the diagram, already has the focus; each Tab must then reach
    // the next entry.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    QCOMPARE(w->imgUp->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w->lblTuning[0]->focusPolicy(), Qt::NoFocus);
}

void tst_MainWindow::menus()
{
    QStringList bar;
    for (QAction *menu : w->menuBar()->actions())
        bar << menu->text().remove('&'); // the mnemonics are checked in tst_editing
    QCOMPARE(bar, QStringList({"File", "Edit", "Chord", "Tuning", "View", "Help"}));

    auto captions = [](QMenu *menu) {
        QStringList texts;
        for (QAction *item : menu->actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    };
    QCOMPARE(captions(w->mnuFil),
             QStringList({"Save Image As...", "Export Image...", "Export Sound...", "-", "Exit"}));
    // The naming choices follow the three commands (their own test drives them).
    QCOMPARE(captions(w->mnuChord),
             QStringList({"Clear", "Copy to Clipboard", "Copy as Vector", "Find Chord...", "-",
                          "Name As", "Chart Names", "Spelling", "Rename...", "-", "Add to Sheet",
                          "Show Sheet", "-", "Play"}));
    QCOMPARE(captions(w->mnuTuning),
             QStringList({"Standard (EADGBE)", "Drop D (DADGBE)", "Drop G (DGDGBD)",
                          "Open E (EBEG#BE)", "-", "Capo"}));
    QCOMPARE(captions(w->mnuHelp), QStringList({"About"}));
    QStringList notes;
    // Notes is counted from 1 and the popup's actions from 0, so note n is actions()[n - 1]. Other
    // tests rely on this: actions()[3] is C and actions()[4] is C#/D-.
    for (int n = 1; n <= 12; ++n)
        notes << QString::fromLatin1(Notes[n].data(), Notes[n].size());
    QCOMPARE(captions(w->mnuPop), notes);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(w->mnuStandard[k]->objectName(), QStringLiteral("mnuStandard(%1)").arg(k));
    QVERIFY(!w->menuBar()->actions().contains(w->mnuPop->menuAction()));
    // The Chord menu gives only these four commands, while the other menus are taken whole. An
    // action added to one of those must have a shortcut and start enabled and unchecked, or the
    // loop below fails.
    QList<QAction *> designed {w->mnuClear, w->mnuCopy, w->mnuCopyVector, w->mnuFindChord};
    for (QMenu *menu : {w->mnuFil, w->mnuTuning, w->mnuHelp, w->mnuPop})
        designed += menu->actions();
    for (QAction *item : designed) {
        // Every command of the menu bar has its key (listed in tst_editing); the notes of the
        // popup have none.
        QCOMPARE(item->shortcut().isEmpty(),
                 w->mnuPop->actions().contains(item) || item->isSeparator());
        QVERIFY(!item->text().contains('&'));
        // This covers the notes of the popup too: none is marked before the popup has been opened
        // for a box.
        QVERIFY(!item->isChecked());
        QVERIFY(item->isEnabled());
    }
}

void tst_MainWindow::pressesOnTheDiagram_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("frets"); // Frets(string) after the press, from all muted
    // The first two rows pin the border between the open toggle and row 1: y = 19 still counts as
    // above the grid, and y = 20 is already row 1.
    QTest::newRow("nut's upper row: toggles string 1 open") << QPoint(17, 19) << 1 << 0;
    QTest::newRow("nut's lower row: row 1") << QPoint(17, 20) << 1 << 1;
    QTest::newRow("beside every string, row 2") << QPoint(5, 40) << 0 << 2;
    QTest::newRow("string 6, row 5") << QPoint(77, 74) << 6 << 5;
    QTest::newRow("below the grid: string 3 open") << QPoint(41, 84) << 3 << 0;
}

void tst_MainWindow::pressesOnTheDiagram()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, string);
    QFETCH(int, frets);
    const QImage before = w->picChord->image();
    press(pixel.x(), pixel.y());
    // Index 0 of Frets is a spare slot that takes a press beside the strings, so string 0 in the
    // table is a real case: (5, 40) must store row 2 there and leave strings 1 to 6 muted.
    QCOMPARE(w->Chord.Frets[string], frets);
    for (int s = 1; s <= 6; ++s) {
        if (s != string)
            QCOMPARE(w->Chord.Frets[s], Fingering::Muted);
    }
    QCOMPARE(w->picChord->image(), expectedPicture(true));
    if (string == 0)
        QCOMPARE(w->picChord->image(), before); // the spare slot draws nothing, names nothing
}

void tst_MainWindow::everyButtonPresses()
{
    // x32010 built with a different button or modifier on every press: all count the same.
    const struct
    {
        QPoint pixel;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {
        {{29, 50}, Qt::LeftButton, {}},
        {{41, 38}, Qt::RightButton, {}},
        {{53, 10}, Qt::MiddleButton, {}},
        {{65, 26}, Qt::LeftButton, Qt::ShiftModifier},
        {{77, 10}, Qt::RightButton, Qt::ControlModifier},
    };
    QString lastName;
    QImage lastPicture = w->picChord->image();
    for (const auto &p : presses) {
        press(p.pixel.x(), p.pixel.y(), p.button, p.modifiers);
        // Every press of the sequence has to change the picture, so a button or modifier that was
        // ignored is caught at its own step and not only in the final name.
        QVERIFY(w->picChord->image() != lastPicture);
        lastPicture = w->picChord->image();
    }
    QCOMPARE(w->ChordName, "CMaj");
    QCOMPARE(w->picChord->image(), expectedPicture(true));
    // A release or a move alone changes nothing.
    QTest::mouseRelease(w->picChord, Qt::LeftButton, {}, QPoint(17, 26));
    QTest::mouseMove(w->picChord, QPoint(29, 26));
    QCOMPARE(w->picChord->image(), lastPicture);
    // The release was at string 1, row 1. Had it counted as a press, this would be 1.
    QCOMPARE(w->Chord.Frets[1], Fingering::Muted);
}

void tst_MainWindow::doubleClickIsTwoPresses()
{
    // The open toggle shows that both presses count: an odd number would leave the string open and
    // named G. A press on a row only sets the dot, so the second case ends at row 1, and G raised
    // by one fret is G#/A-.
    doubleClick(w->picChord, QPoint(53, 10)); // above string 4: open, then muted again
    QCOMPARE(w->Chord.Frets[4], Fingering::Muted);
    QCOMPARE(w->ChordName, "");
    doubleClick(w->picChord, QPoint(53, 26)); // row 1 twice: the dot stays
    QCOMPARE(w->Chord.Frets[4], 1);
    QCOMPARE(w->ChordName, "G#/A-");
}

void tst_MainWindow::arrows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("end");
    QTest::newRow("down from 1") << 1 << false << false << 2;
    QTest::newRow("up at 1 stays") << 1 << true << false << 1;
    QTest::newRow("down at 24 stays") << 24 << false << false << 24;
    // The first press reaches 24 and the second must stop there. The up arrow lowers TopFret and
    // the down arrow raises it, within 1 to 24.
    QTest::newRow("double down from 23") << 23 << false << true << 24;
    QTest::newRow("double up from 5") << 5 << true << true << 3;
}

void tst_MainWindow::arrows()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(bool, twice);
    QFETCH(int, end);
    press(29, 50); // string 2, row 3
    press(41, 40); // string 3, row 2
    // Sets the start directly instead of clicking up to 23 times. Nothing is redrawn or named by
    // this, so the name and picture checked below come from the arrow press.
    w->Chord.TopFret = static_cast<int16_t>(start);
    ImageControl *arrow = up ? w->imgUp : w->imgDown;
    if (twice)
        doubleClick(arrow);
    else
        QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(w->Chord.TopFret, end);
    // The name of the fingering at the final top fret is printed.
    Fingering expected = w->Chord;
    // Frets holds rows counted from TopFret, so an arrow changes the sounding notes without
    // touching Frets. Rows 3 and 2 on the A and D strings are C and E at top fret 1, and C# and F
    // at top fret 2.
    const OpenStrings standard {"E", "A", "D", "G", "B", "E"};
    QCOMPARE(w->ChordName, QString::fromStdString(NameChord(expected, standard)));
    QVERIFY(!w->ChordName.isEmpty());
    QCOMPARE(w->picChord->image(), expectedPicture(true));
}

// Retuning leaves the old name standing, which makes a new naming visible: string 3 goes from D to
// C, so its row 1 changes from D#/E- to C#/D- as soon as the arrow is pressed, although TopFret
// stays at 1.
void tst_MainWindow::arrowAtBoundStillNames()
{
    press(41, 26); // string 3 row 1: D# alone
    QCOMPARE(w->ChordName, "D#/E-");
    withPopup(2, [](QMenu *menu) {
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions()[3]).center());
    });
    QCOMPARE(w->txtTuning[2]->text(), "C");
    QCOMPARE(w->ChordName, "D#/E-"); // the choice alone does not rename
    QTest::mouseClick(w->imgUp, Qt::LeftButton);
    QCOMPARE(w->Chord.TopFret, 1);
    QCOMPARE(w->ChordName, "C#/D-");
    QCOMPARE(w->picChord->image(), expectedPicture(true));
}

void tst_MainWindow::clearFromButtonAndMenu()
{
    QImage cleared[2];
    for (int route = 0; route < 2; ++route) {
        press(29, 50);
        press(53, 10);
        QTest::mouseClick(w->imgDown, Qt::LeftButton);
        QTest::mouseClick(w->imgDown, Qt::LeftButton);
        const QString named = w->ChordName;
        QVERIFY(!named.isEmpty());
        if (route == 0)
            QTest::mouseClick(w->cmdClear, Qt::LeftButton);
        else
            w->mnuClear->trigger();
        QCOMPARE(w->Chord.TopFret, 1);
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(w->Chord.Frets[s], Fingering::Muted);
        // Clear keeps ChordName while the picture no longer prints it, so the two are meant to
        // differ here.
        QCOMPARE(w->ChordName, named);
        cleared[route] = w->picChord->image();
        QCOMPARE(cleared[route], expectedPicture(false));
    }
    QCOMPARE(cleared[0], cleared[1]);
}

void tst_MainWindow::popupMarksAndChoice()
{
    auto checkedItems = [](QMenu *menu) {
        QStringList checked;
        for (QAction *item : menu->actions()) {
            if (item->isChecked())
                checked << item->text();
        }
        return checked;
    };
    QStringList marks;
    // Closing the popup without a choice changes no tuning, so this only reads the mark.
    // ActiveTuningBox stays set to the box that was clicked after the popup has closed.
    withPopup(0, [&](QMenu *menu) { marks = checkedItems(menu); });
    QCOMPARE(marks, QStringList {"E"});
    QCOMPARE(w->ActiveTuningBox, w->txtTuning[0]);
    withPopup(1, [&](QMenu *menu) { marks = checkedItems(menu); });
    QCOMPARE(marks, QStringList {"A"});
    QCOMPARE(w->ActiveTuningBox, w->txtTuning[1]);

    // A choice changes only that box: no redraw, no naming.
    press(29, 26); // A string row 1: A#
    const QImage picture = w->picChord->image();
    const QString name = w->ChordName;
    const auto frets = w->Chord.Frets;
    withPopup(1, [](QMenu *menu) {
        QAction *cSharp = menu->actions()[4];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(cSharp).center());
    });
    QCOMPARE(boxTexts(), QStringList({"E", "C#/D-", "D", "G", "B", "E"}));
    QCOMPARE(w->picChord->image(), picture);
    QCOMPARE(w->ChordName, name);
    QCOMPARE(w->Chord.Frets, frets);
    // The next naming reads the new note.
    press(29, 38); // row 2 on the C#/D- string: D#
    // Row 2 replaces row 1 on string 2, and two frets above C# is D#. With the old A the name
    // would have been B.
    QCOMPARE(w->ChordName, "D#/E-");
    withPopup(1, [&](QMenu *menu) { marks = checkedItems(menu); });
    QCOMPARE(marks, QStringList {"C#/D-"});
}

void tst_MainWindow::popupDismissed()
{
    press(53, 10);
    const QImage picture = w->picChord->image();
    withPopup(3, [](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QCOMPARE(boxTexts(), QStringList({"E", "A", "D", "G", "B", "E"}));
    QCOMPARE(w->picChord->image(), picture);
    QCOMPARE(w->ChordName, "G");
}

void tst_MainWindow::presets()
{
    // The second round starts in Drop D already, so it shows that choosing the preset in force
    // still clears the fingering and takes TopFret from 2 back to 1.
    for (int round = 0; round < 2; ++round) {
        press(17, 10);
        press(29, 40);
        QTest::mouseClick(w->imgDown, Qt::LeftButton);
        const QString named = w->ChordName;
        w->mnuStandard[1]->trigger();
        QCOMPARE(boxTexts(), QStringList({"D", "A", "D", "G", "B", "E"}));
        QCOMPARE(w->Chord.TopFret, 1);
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(w->Chord.Frets[s], Fingering::Muted);
        QCOMPARE(w->ChordName, named);
        QCOMPARE(w->picChord->image(), expectedPicture(false));
    }
    w->mnuStandard[2]->trigger();
    QCOMPARE(boxTexts(), QStringList({"D", "G", "D", "G", "B", "D"}));
    w->mnuStandard[3]->trigger();
    QCOMPARE(boxTexts(), QStringList({"E", "B", "E", "G#/A-", "B", "E"}));
    w->mnuStandard[0]->trigger();
    QCOMPARE(boxTexts(), QStringList({"E", "A", "D", "G", "B", "E"}));
}

void tst_MainWindow::aboutIsModalOverTheWindow()
{
    // Looked at from inside the dialog's own event loop, which is left at once in every case.
    QWidget *owner = nullptr;
    // The findings are stored and compared after the dialog has closed. A failing QVERIFY inside
    // the lambda would return before close() and leave the modal loop running.
    bool modal = false;
    QStringList cutOff;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        if (!about)
            return;
        seen = true;
        owner = about->parentWidget();
        modal = about->isModal();
        // In the program's interface font every text fits its label.
        for (QLabel *label : about->findChildren<QLabel *>()) {
            const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
            const QRect room = label->contentsRect();
            // A label with word wrap grows in height and one without grows in width, so both are
            // compared with the room. The names are collected so that a failure lists each label
            // that does not fit.
            const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
            if (needed.height() > room.height() || needed.width() > room.width())
                cutOff << label->objectName();
        }
        about->close();
    });
    w->mnuAbout->trigger();
    QVERIFY(seen);
    QCOMPARE(owner, w.get());
    QVERIFY(modal);
    QCOMPARE(cutOff, QStringList());
    QVERIFY(w->isVisible());
}

void tst_MainWindow::exitCloses()
{
    // File > Exit inside the program's own event loop: the loop must end with nothing asked.
    press(29, 50);
    QTimer::singleShot(0, w->mnuExit, &QAction::trigger);
    // A guard against a hang, which must not outlive this test: fired later, its exit() would end
    // every event loop of the tests after it, popups included.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    // exec() returns 0 when closing the window ends the loop, and 1 when the guard had to end it,
    // so a hang shows up as a failed comparison.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w->isVisible());
}

// Mixes about 70% presses, 15% arrows, 10% popups and 5% presets, and checks the ranges after each
// step, so a failure stops at the action that broke them. Presses fall anywhere in the 88 by 85
// picture, including beside the strings and on its edges.
void tst_MainWindow::randomUse()
{
    // A fixed seed, so that a failure can be replayed.
    QRandomGenerator generator(20261214);
    auto *random = &generator;
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int i = 0; i < 3000; ++i) {
        const int what = random->bounded(100);
        if (what < 70) {
            press(random->bounded(88), random->bounded(85), buttons[random->bounded(3)]);
        } else if (what < 85) {
            ImageControl *arrow = random->bounded(2) ? w->imgUp : w->imgDown;
            if (random->bounded(4) == 0)
                doubleClick(arrow);
            else
                QTest::mouseClick(arrow, Qt::LeftButton);
        } else if (what < 95) {
            const int box = random->bounded(6);
            // 0 to 11 choose the note at that index in the popup, and 12 lies past the last one
            // and stands for Escape.
            const int note = random->bounded(13); // 12: dismiss
            withPopup(box, [note](QMenu *menu) {
                if (note == 12)
                    QTest::keyClick(menu, Qt::Key_Escape);
                else
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(menu->actions()[note]).center());
            });
        } else {
            w->mnuStandard[random->bounded(4)]->trigger();
        }
        // Frets holds rows of the box and not absolute frets, so 5 is the limit even when TopFret
        // is 24.
        for (int s = 1; s <= 6; ++s)
            QVERIFY(w->Chord.Frets[s] >= -1 && w->Chord.Frets[s] <= 5);
        QVERIFY(w->Chord.TopFret >= 1 && w->Chord.TopFret <= 24);
    }
    for (const QString &text : boxTexts())
        QVERIFY(GetNoteIndex(text.toStdString()) > 0);
}

// Stands in place of QTEST_MAIN so that SetUpApplication() runs between making the application and
// making the first window. The checks of fonts and label sizes depend on that setup. The exit code
// is the one from qExec(), which is not zero when a test failed.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
