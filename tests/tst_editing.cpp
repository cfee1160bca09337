// Editing through the real main window: undo and redo, the keyboard's focus cell, fingerings
// copied and pasted as text, the menus' keys and what a screen reader is told.

#include "application.h"
#include "chordnaming.h"
#include "edithistory.h"
#include "focuscell.h"
#include "frmmain.h"
#include "imagecontrol.h"
#include "picchord.h"
#include "renderer.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// What paste() found when its timer fired. A default-constructed value means no message box was
// open, so tests can check the shown field before reading the rest.
struct SeenWarning
{
    // Stays false both when the paste is accepted and when the active modal widget is not a
    // QMessageBox.
    bool shown = false;
    QString title;
    QString text;
    // Kept so that a test can require plain text, which stops clipboard text quoted in the message
    // from being rendered as markup.
    Qt::TextFormat format = Qt::AutoText;
};

// The pixel a click on string s (0: beside every string) in row r (0: above the grid) lands on.
QPoint cellPixel(int s, int r)
{
    // Strings and rows are 12 pixels apart, and row 1 of string 1 is centred on (17, 26). String
    // 2, row 3 is therefore 17 + 12 = 29 across and 26 + 24 = 50 down. The two zero cases lie
    // outside that grid and have pixels of their own.
    return QPoint(s == 0 ? 5 : 17 + 12 * (s - 1), r == 0 ? 10 : 26 + 12 * (r - 1));
}

} // namespace

// Most tests here are tables of short scripts. act() turns one action into a real click, key press
// or menu command, state() writes the window's condition as one line of text, and
// expectedPicture() redraws the diagram independently of the widget. The tests compare those with
// the expected values after an action, so a new table row usually needs no new code. A new verb
// goes into act(), and anything else a table must tell apart goes into state().
class tst_Editing : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around each test function and around each row of its table,
    // so no row inherits another's undo history.
    void init();
    void cleanup();

    // QTest pairs a slot named with the suffix _data with the test of the same name and runs the
    // test once per row.
    void undoRedo_data();
    void undoRedo();
    void undoTexts_data();
    void undoTexts();
    void keyboardWalkMatchesMouse();
    void focusCellOnScreenOnly();
    void tuningBoxFromTheKeyboard();
    void copyAndPasteBack_data();
    void copyAndPasteBack();
    void pasteRefused_data();
    void pasteRefused();
    void menuKeys_data();
    void menuKeys();
    void noTwoCommandsShareAKey();
    void accessibleNames();
    void descriptionFollowsEveryChange();

private:
    // "x32010@1 CMaj": rows, top fret and the name; "(CMaj)" when ChordName is not printed, ""
    // for a printed empty name; then <picked> or <typed> for a name from Name As or Rename...,
    // the tuning in brackets when it is not standard, and the fingers chosen ("f.3.T..": a dot
    // where none is) once one is.
    QString state() const;
    // What picChord must show for the window's state, drawn from scratch.
    QImage expectedPicture() const;
    // One action of the tables' scripts, through the mouse, the keys or the menus.
    void act(const QString &action);
    // Strings count from 1 here, with row 0 for the area above the grid. A press also moves the
    // focus cell to the place clicked.
    void press(int s, int r)
    {
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, cellPixel(s, r));
    }
    // Keys go to the diagram whether the focus cell handles them or a menu shortcut does. The
    // window must be active for the shortcuts to work.
    void key(int k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(w->picChord, Qt::Key(k), modifiers);
    }
    // Ctrl+V with `text` on the clipboard; notes the warning, if one shows, and closes it.
    SeenWarning paste(const QString &text);

    // The window that act(), state() and the other helpers work on. It exists from init() to
    // cleanup().
    std::unique_ptr<frmMain> w;
};

// A failed check in init() makes QTest skip the test itself, so tests can take an active window
// with the focus on the diagram for granted.
void tst_Editing::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    // Menu shortcuts and QApplication::focusWidget() depend on an active window, and show() alone
    // does not wait for that.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->picChord);
}

void tst_Editing::cleanup()
{
    // Destroys the window before the next init(). Assigning a new one there would construct it
    // while the old one was still alive.
    w.reset();
}

// The text is both the expected value in the tables and the key by which undoRedo() finds an
// earlier picture.
QString tst_Editing::state() const
{
    QString text;
    // Frets holds rows counted from the top fret, not frets on the neck: row 3 at top fret 2 is
    // fret 2 + 3 - 1 = 4 but still reads as 3. Negative entries are muted strings, and index 0 is
    // not used here.
    for (int s = 1; s <= 6; ++s)
        text += w->Chord.Frets[s] < 0 ? QStringLiteral("x") : QString::number(w->Chord.Frets[s]);
    text += QLatin1Char('@') + QString::number(w->Chord.TopFret) + QLatin1Char(' ');
    // Being printed and having a name are separate: Clear keeps ChordName but stops printing it,
    // hence "(CMaj)". The quotes keep a printed empty name distinct from the "()" of an unprinted
    // one.
    if (!w->Naming->state().printed)
        text += QLatin1Char('(') + w->ChordName + QLatin1Char(')');
    else
        text += w->ChordName.isEmpty() ? QStringLiteral("\"\"") : w->ChordName;
    using Kind = ChordNaming::Choice::Kind;
    // Classic and Reading share one mark, so the tables cannot tell which of the two kinds a pick
    // was. Normal adds nothing.
    switch (w->Naming->state().choice.kind) {
    case Kind::Normal:
        break;
    case Kind::Classic:
    case Kind::Reading:
        text += QStringLiteral(" <picked>");
        break;
    case Kind::Typed:
        text += QStringLiteral(" <typed>");
        break;
    }
    QStringList tuning;
    for (QLineEdit *box : w->txtTuning)
        tuning << box->text();
    // Leaving out the standard tuning keeps most expected states short. A missing bracket
    // therefore asserts that all six boxes read E A D G B E.
    if (tuning != QStringList({"E", "A", "D", "G", "B", "E"}))
        text += QStringLiteral(" [") + tuning.join(' ') + QLatin1Char(']');
    // One character per string from the sixth-string side of the diagram: "f..1..." is finger 1 on
    // string 3. Without any chosen finger the whole part is left out.
    if (anyChosen(w->Fingers)) {
        text += QStringLiteral(" f");
        for (const char finger : w->Fingers)
            text += finger == NotChosen ? QLatin1Char('.') : QLatin1Char(finger);
    }
    return text;
}

// Draws from Chord, ChordName and the printed flag alone, so a widget that missed a repaint after
// a change differs from it.
QImage tst_Editing::expectedPicture() const
{
    // QImage leaves new pixels uninitialised, so the comparison relies on SetFrets painting the
    // full 88 x 85 area. The format must match the widget's image too, as images of different
    // formats do not compare equal.
    QImage picture(88, 85, QImage::Format_RGB32);
    SetFrets(picture, StandardGeometry(), w->Chord);
    // Uses the printed flag rather than an empty-name test, because after Clear the name is still
    // there but must not appear.
    if (w->Naming->state().printed)
        DrawChordName(picture, w->ChordName);
    return picture;
}

// Ctrl+V does not return while a warning is open. The timer is therefore started first, and its
// slot runs inside the warning's event loop, reads the box and closes it, which lets the key press
// return.
SeenWarning tst_Editing::paste(const QString &text)
{
    QApplication::clipboard()->setText(text);
    SeenWarning seen;
    // The box is modal: it is looked at from inside its own event loop.
    QTimer look;
    look.setSingleShot(true);
    // The timer is a local object, so if no box opens it is destroyed with this function and its
    // lambda cannot run later on a dead `seen`.
    connect(&look, &QTimer::timeout, this, [&] {
        // With no message box open, `seen` keeps its defaults and the caller reads the paste as
        // accepted.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The values follow the declaration order of SeenWarning's fields. They are copied before
        // close(), since the box may not outlive it.
        seen = {true, box->windowTitle(), box->text(), box->textFormat()};
        box->close();
    });
    look.start(0);
    key(Qt::Key_V, Qt::ControlModifier);
    return seen;
}

// The first word picks the branch. The checks in here return from act() alone: they mark the test
// as failed, but the caller goes on to its own comparison.
void tst_Editing::act(const QString &action)
{
    // Words serve the verbs with plain arguments. Verbs whose argument may hold spaces, such as a
    // name or a fingering, take the rest of the action by position instead.
    const QStringList words = action.split(QLatin1Char(' '));
    const QString &verb = words[0];
    if (verb == "p") {
        press(words[1].toInt(), words[2].toInt());
    } else if (verb == "up" || verb == "down") {
        QTest::mouseClick(verb == "up" ? w->imgUp : w->imgDown, Qt::LeftButton);
    } else if (verb == "clear") {
        QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    } else if (verb == "preset") {
        // Counts from 0: preset 0 is the standard tuning and preset 1 is D A D G B E.
        w->mnuStandard[words[1].toInt()]->trigger();
    } else if (verb == "tune") {
        // An index into the popup's entries, which begin at A: "tune 1 3" passes A, A#/B- and B
        // and picks C. The box index also counts from 0, unlike the string in "p", so box 1
        // belongs to string 2.
        const int note = words[2].toInt();
        // Queued before the click because the click opens the menu and waits for it. The lambda
        // then runs while the popup is up and clicks the middle of the wanted entry.
        QTimer::singleShot(0, this, [note] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(menu->actions()[note]).center());
        });
        QTest::mouseClick(w->txtTuning[words[1].toInt()], Qt::LeftButton);
        // The offscreen platform does not hand activation back when a popup closes; a window
        // system does, and the menus' keys need it.
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
    } else if (verb == "undo") {
        // Triggers the menu's action directly, whereas "^Z" and its relatives below test the
        // shortcut as well.
        w->mnuUndo->trigger();
    } else if (verb == "redo") {
        w->mnuRedo->trigger();
    } else if (verb == "^Z") {
        key(Qt::Key_Z, Qt::ControlModifier);
    } else if (verb == "^+Z") {
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (verb == "^Y") {
        key(Qt::Key_Y, Qt::ControlModifier);
    } else if (verb == "key") {
        // Maps the names used in the scripts to key codes. Enter is missing because
        // keyboardWalkMatchesMouse() sends it by code.
        static const QHash<QString, int> keys {
            {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
            {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
            {"Space", Qt::Key_Space},   {"Return", Qt::Key_Return},
            {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
            {"Delete", Qt::Key_Delete}, {"0", Qt::Key_0},
            {"1", Qt::Key_1},           {"2", Qt::Key_2},
            {"3", Qt::Key_3},           {"4", Qt::Key_4},
            {"T", Qt::Key_T},           {"Backspace", Qt::Key_Backspace},
        };
        // Looking up an unknown name in a const QHash would quietly give key code 0, so a misspelt
        // name is stopped here.
        QVERIFY2(keys.contains(words[1]), qPrintable(action));
        key(keys[words[1]]);
    } else if (verb == "nameas") {
        // Filled as it is each time it opens, then picked.
        auto *nameAs = w->findChild<QMenu *>("mnuNameAs");
        QVERIFY(nameAs);
        // The menu is not really opened, so the signal is sent by hand to have it filled for the
        // current diagram before its entries are searched.
        emit nameAs->aboutToShow();
        // "nameas " is seven characters long, and the caption is the remainder, which must match
        // an entry's text exactly.
        const QString caption = action.mid(7);
        QAction *picked = nullptr;
        for (QAction *item : nameAs->actions()) {
            if (item->text() == caption)
                picked = item;
        }
        QVERIFY2(picked, qPrintable(action));
        picked->trigger();
    } else if (verb == "rename") {
        // For "rename " the caller's trimming leaves six characters, and mid(7) past the end gives
        // an empty string. That is how a script types an empty name.
        const QString typed = action.mid(7);
        // The rename dialog is modal, so its answer is queued before the action opens it. The text
        // is set first because accept() ends the dialog.
        QTimer::singleShot(0, this, [typed] {
            if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                dialog->setTextValue(typed);
                dialog->accept();
            }
        });
        w->findChild<QAction *>("mnuRename")->trigger();
    } else if (verb == "chartnames") {
        // Switches the setting over, so a second use in one script turns it back.
        w->findChild<QAction *>("mnuChartNames")->trigger();
    } else if (verb == "paste") {
        // Turns a backslash followed by t into a tab, which lets a table show the separator
        // between fingering and name visibly. A real tab passes through unchanged. The warning is
        // not returned, so a refused paste shows up only as an unchanged state.
        paste(action.mid(6).replace(QStringLiteral("\\t"), QStringLiteral("\t")));
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

// Script and states are matched by position, one state per action, so neither may hold a semicolon
// inside an action or a name.
void tst_Editing::undoRedo_data()
{
    QTest::addColumn<QString>("script"); // actions separated by ";"
    QTest::addColumn<QString>("states"); // the state after each action
    // "p 2 3" is row 3 on the A string at top fret 1, fret 3, a C. "p 3 2" adds fret 2 on the D
    // string, an E, and the name becomes CMaj.
    QTest::newRow("presses undone and redone one by one")
        << "p 2 3; p 3 2; undo; undo; redo; redo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x3xxxx@1 C; xxxxxx@1 (); x3xxxx@1 C; x32xxx@1 CMaj";
    QTest::newRow("Clear keeps ChordName; undo prints it again")
        << "p 2 3; p 3 2; clear; undo; redo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; xxxxxx@1 (CMaj); x32xxx@1 CMaj; xxxxxx@1 (CMaj)";
    // Changing the tuning does not rename: string 2 goes from A to C, yet the diagram still says
    // C. Pressing the same place again recomputes the name, and fret 3 above C is D#/E-.
    QTest::newRow("a tuning note is one step; the name under the old tuning comes back")
        << "p 2 3; tune 1 3; undo; redo; p 2 3; undo"
        << "x3xxxx@1 C; x3xxxx@1 C [E C D G B E]; x3xxxx@1 C; x3xxxx@1 C [E C D G B E]; "
           "x3xxxx@1 D#/E- [E C D G B E]; x3xxxx@1 C [E C D G B E]";
    // At top fret 2 the unchanged row 3 is fret 4 on the A string, hence C#/D-. The preset changes
    // the tuning, clears the strings and returns to top fret 1, and a single undo reverses the
    // lot.
    QTest::newRow("a preset and its Clear are one step")
        << "p 2 3; down; preset 1; undo; redo; undo; undo; undo"
        << "x3xxxx@1 C; x3xxxx@2 C#/D-; xxxxxx@1 (C#/D-) [D A D G B E]; x3xxxx@2 C#/D-; "
           "xxxxxx@1 (C#/D-) [D A D G B E]; x3xxxx@2 C#/D-; x3xxxx@1 C; xxxxxx@1 ()";
    // The final undo takes back the press, which proves that the arrow left nothing on the stack.
    QTest::newRow("an arrow at its bound that changes nothing is no step")
        << "p 2 3; up; undo"
        << "x3xxxx@1 C; x3xxxx@1 C; xxxxxx@1 ()";
    // Here the arrow cannot move the top fret either, but it names the empty box again. The state
    // goes from an unprinted C to a printed empty name, and that difference is worth a step.
    QTest::newRow("an arrow at its bound that prints the name again is a step")
        << "p 2 3; clear; up; undo; redo"
        << "x3xxxx@1 C; xxxxxx@1 (C); xxxxxx@1 \"\"; xxxxxx@1 (C); xxxxxx@1 \"\"";
    // The focus cell starts at string 1, row 1, so one Right and two Downs reach string 2, row 3.
    // Moving it leaves the state alone, and the undo keys skip over those moves.
    QTest::newRow("keys: Space presses, PageDown steps, Delete clears, Ctrl+Z/Y/Shift+Z")
        << "key Right; key Down; key Down; key Space; key PageDown; ^Z; ^+Z; key Delete; ^Z; ^Y"
        << "xxxxxx@1 (); xxxxxx@1 (); xxxxxx@1 (); x3xxxx@1 C; x3xxxx@2 C#/D-; x3xxxx@1 C; "
           "x3xxxx@2 C#/D-; xxxxxx@1 (C#/D-); x3xxxx@2 C#/D-; xxxxxx@1 (C#/D-)";
    QTest::newRow("paste is one step and prints the name it carries")
        << "p 2 3; paste x32010\\tmy C; undo; redo; paste x02210"
        << "x3xxxx@1 C; x32010@1 my C <typed>; x3xxxx@1 C; x32010@1 my C <typed>; x02210@1 AMin";
    QTest::newRow("a refused paste is no step") << "p 2 3; paste x3201; undo"
                                                << "x3xxxx@1 C; x3xxxx@1 C; xxxxxx@1 ()";
    // A new press goes back to a computed name, so the typed one is gone in "x320xx@1 CMaj". Undo
    // restores the kind of choice along with the name.
    QTest::newRow(
        "Name As and Rename are steps; undo gives back the pick, the press does not keep it")
        << "p 2 3; p 3 2; nameas C; undo; redo; rename My C; undo; redo; p 4 0; undo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x32xxx@1 C <picked>; x32xxx@1 CMaj; x32xxx@1 C <picked>; "
           "x32xxx@1 My C <typed>; x32xxx@1 C <picked>; x32xxx@1 My C <typed>; x320xx@1 CMaj; "
           "x32xxx@1 My C <typed>";
    // Clearing after an empty rename gives "()", without the typed mark, and undo must bring back
    // a name that is empty but still typed.
    QTest::newRow("a renamed diagram cleared and back; an empty name is a name")
        << "p 2 3; rename ; clear; undo; undo"
        << "x3xxxx@1 C; x3xxxx@1 \"\" <typed>; xxxxxx@1 (); x3xxxx@1 \"\" <typed>; x3xxxx@1 C";
    // Redo returns CMaj, not the chart name C that was showing before the undo: a step carries the
    // name recorded with it, and switching the setting does not rewrite it.
    QTest::newRow("Chart Names renames without a step of its own")
        << "p 2 3; p 3 2; chartnames; undo; redo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x32xxx@1 C; x3xxxx@1 C; x32xxx@1 CMaj";
    QTest::newRow("a pasted name is printed like a typed one")
        << "paste x32010\tC/E; p 1 0; undo"
        << "x32010@1 C/E <typed>; 032010@1 CMaj; x32010@1 C/E <typed>";
    // The last press leaves the cell on string 3, so 1 and T set the third character. After Left
    // the key 0 sets string 2, giving "f.01...", and Backspace takes it away again.
    QTest::newRow("finger keys choose the cell's string's finger, one step each")
        << "p 2 3; p 3 2; key 1; key T; undo; undo; redo; key Left; key 0; key Backspace"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x32xxx@1 CMaj f..1...; x32xxx@1 CMaj f..T...; "
           "x32xxx@1 CMaj f..1...; x32xxx@1 CMaj; x32xxx@1 CMaj f..1...; x32xxx@1 CMaj f..1...; "
           "x32xxx@1 CMaj f.01...; x32xxx@1 CMaj f..1...";
    // Left moves to string 1, which is muted and accepts no finger. Undo therefore reaches back to
    // the press.
    QTest::newRow("a finger key on a string not pressed is no step")
        << "p 2 3; key Left; key 2; undo"
        << "x3xxxx@1 C; x3xxxx@1 C; x3xxxx@1 C; xxxxxx@1 ()";
    // Moving string 3 from row 2 to row 3 removes finger 4, since it belonged to the old place.
    // The step must store the fingers for undo to return them.
    QTest::newRow("a string pressed elsewhere or Clear drops its finger; undo brings it back")
        << "p 2 3; p 3 2; key 4; p 3 3; undo; clear; undo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x32xxx@1 CMaj f..4...; x33xxx@1 Csus; "
           "x32xxx@1 CMaj f..4...; xxxxxx@1 (CMaj); x32xxx@1 CMaj f..4...";
    // Once "p 4 0" follows the undo, redo has nothing left to do and the state stays as it was.
    QTest::newRow("a new action after undo drops what could be redone")
        << "p 2 3; p 3 2; undo; p 4 0; redo; undo"
        << "x3xxxx@1 C; x32xxx@1 CMaj; x3xxxx@1 C; x3x0xx@1 CMaj; x3x0xx@1 CMaj; x3xxxx@1 C";
}

void tst_Editing::undoRedo()
{
    QFETCH(QString, script);
    QFETCH(QString, states);
    const QStringList actions = script.split(QLatin1Char(';'));
    const QStringList expected = states.split(QLatin1Char(';'));
    // Guards the loop below, which uses one index for both lists.
    QCOMPARE(actions.size(), expected.size());

    // Every state seen, with its picture: an undone or redone state must show exactly the
    // picture it showed before.
    QList<QPair<QString, QImage>> seen {{state(), w->picChord->image()}};
    // After each action the text must match the table and the picture must match a fresh drawing.
    // After an undo or redo the picture must also match the one recorded for that state.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString action = actions[i].trimmed();
        act(action);
        const QString now = state();
        QVERIFY2(now == expected[i].trimmed(),
                 qPrintable(QStringLiteral("after \"%1\": %2, expected %3")
                                .arg(action, now, expected[i].trimmed())));
        QCOMPARE(w->picChord->image(), expectedPicture());
        // The caret covers the three keyboard forms of undo and redo.
        if (action == "undo" || action == "redo" || action.startsWith('^')) {
            // Searches from the newest entry back. The starting state was put in the list
            // beforehand, so an undo that empties the history finds its picture too.
            for (auto earlier = seen.crbegin(); earlier != seen.crend(); ++earlier) {
                if (earlier->first == now) {
                    QCOMPARE(w->picChord->image(), earlier->second);
                    break;
                }
            }
        }
        // Added after the search, or the current picture would be compared with itself.
        seen.append({now, w->picChord->image()});
    }
}

// The actions run after a press on string 1, row 4. Each has to change something from there, since
// an action that changes nothing makes no step and leaves "Undo Press" in the menu.
void tst_Editing::undoTexts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("press") << "p 2 3"
                           << "Undo Press";
    QTest::newRow("Space on the focus cell") << "key Space"
                                             << "Undo Press";
    QTest::newRow("down arrow") << "down"
                                << "Undo Top Fret";
    QTest::newRow("PageDown") << "key PageDown"
                              << "Undo Top Fret";
    QTest::newRow("tuning note") << "tune 0 0"
                                 << "Undo Tuning";
    QTest::newRow("preset") << "preset 2"
                            << "Undo Preset";
    QTest::newRow("Clear button") << "clear"
                                  << "Undo Clear";
    QTest::newRow("Delete") << "key Delete"
                            << "Undo Clear";
    QTest::newRow("paste") << "paste 577655"
                           << "Undo Paste";
    // The caption has to be one that Name As offers for the prepared diagram: fret 4 on the low E
    // string is G#/A-.
    QTest::newRow("Name As") << "nameas G#/A-"
                             << "Undo Name As";
    QTest::newRow("Rename...") << "rename F major"
                               << "Undo Rename";
    // Works because string 1 is pressed in the preparation; a finger key on a muted string adds no
    // step.
    QTest::newRow("finger key") << "key 2"
                                << "Undo Finger";
}

// Follows one step through the menu: its name appears on Undo, moves to Redo once undone, and
// uncovers the preparing press beneath it.
void tst_Editing::undoTexts()
{
    QFETCH(QString, action);
    QFETCH(QString, undoText);
    // A new window has an empty history, so the caption names no action and both commands are
    // disabled.
    QCOMPARE(w->mnuUndo->text(), "Undo");
    QVERIFY(!w->mnuUndo->isEnabled());
    QVERIFY(!w->mnuRedo->isEnabled());
    press(1, 4); // something for Clear and the presets to clear
    key(Qt::Key_Up); // the focus cell, which the press took to string 1, row 4, goes to row 3
    act(action);
    QCOMPARE(w->mnuUndo->text(), undoText);
    QVERIFY(w->mnuUndo->isEnabled());
    w->mnuUndo->trigger();
    QCOMPARE(w->mnuRedo->text(), QString(undoText).replace("Undo", "Redo"));
    QVERIFY(w->mnuRedo->isEnabled());
    QCOMPARE(w->mnuUndo->text(), "Undo Press");
}

// x32010 at top fret 2, made once with the mouse and once with the keys, gives the same picture.
void tst_Editing::keyboardWalkMatchesMouse()
{
    // A second window driven by the mouse, while the fixture's window is driven by the keys. Their
    // diagrams are compared at the end.
    frmMain mouse;
    const QPoint clicks[] = {cellPixel(2, 3), cellPixel(3, 2), cellPixel(4, 0), cellPixel(5, 1),
                             cellPixel(6, 0)};
    for (const QPoint &p : clicks)
        QTest::mouseClick(mouse.picChord, Qt::LeftButton, {}, p);
    // Two steps down and one up take the top fret from 1 to 3 and back to 2, as the PageDown,
    // PageDown, PageUp of the walk do.
    QTest::mouseClick(mouse.imgDown, Qt::LeftButton);
    QTest::mouseClick(mouse.imgDown, Qt::LeftButton);
    QTest::mouseClick(mouse.imgUp, Qt::LeftButton);

    // The walk starts on string 1, row 1, and stops at the edges.
    QCOMPARE(w->picChordCell->string(), 1);
    QCOMPARE(w->picChordCell->row(), 1);
    // Each entry holds the keys to send and the string and row the cell must then be on. Surplus
    // moves test the edges: seven Downs from row 0 stop at row 5, and three Rights from string 5
    // stop at 6. Space, Return and Enter take turns at pressing.
    const QList<QPair<QList<int>, QPair<int, int>>> walk {
        {{Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}, {1, 0}},
        {{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, {2, 3}},
        {{Qt::Key_Right, Qt::Key_Up, Qt::Key_Return}, {3, 2}},
        {{Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space}, {4, 0}},
        {{Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter}, {5, 1}},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Space}, {6, 0}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
          Qt::Key_Down},
         {6, 5}},
        {{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}, {6, 5}},
    };
    for (const auto &[keys, cell] : walk) {
        for (int k : keys)
            key(k);
        QCOMPARE(w->picChordCell->string(), cell.first);
        QCOMPARE(w->picChordCell->row(), cell.second);
    }
    QCOMPARE(w->Chord.Frets, mouse.Chord.Frets);
    QCOMPARE(w->Chord.TopFret, 2);
    QCOMPARE(w->ChordName, mouse.ChordName);
    QCOMPARE(w->picChord->image(), mouse.picChord->image());

    // PageUp at top fret 1 and PageDown at 24 name again, as the arrows do.
    mouse.Chord.TopFret = 24;
    // The field is set directly in both windows, which skips 22 arrow steps but does not redraw.
    // The key and the click that follow have to rename and redraw although the top fret is at its
    // bound.
    w->Chord.TopFret = 24;
    QTest::mouseClick(mouse.imgDown, Qt::LeftButton);
    key(Qt::Key_PageDown);
    QCOMPARE(w->picChord->image(), mouse.picChord->image());
}

void tst_Editing::focusCellOnScreenOnly()
{
    const QRgb highlight = w->picChord->palette().color(QPalette::Highlight).rgb();
    // grab() renders the widget with anything painted over it, while image() gives the bare
    // diagram. The difference between them is how this test sees the focus cell.
    auto onScreen = [&] {
        return w->picChord->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QRect cell = w->picChordCell->cellRect();
    QCOMPARE(cell, QRect(12, 21, 11, 11)); // string 1, row 1: between the nut and fret line 1

    // Focused at start, but not from the keyboard: nothing drawn over the picture.
    QVERIFY(!w->picChordCell->isShown());
    QCOMPARE(onScreen(), w->picChord->image());

    key(Qt::Key_Right); // string 2
    QVERIFY(w->picChordCell->isShown());
    const QRect moved = w->picChordCell->cellRect();
    // Neighbouring strings are 12 pixels apart, so the cell moves from x = 12 to x = 24 and keeps
    // its size.
    QCOMPARE(moved, cell.translated(12, 0));
    const QImage shown = onScreen();
    // Two opposite corners are sampled, which checks that the frame covers the rectangle that
    // cellRect() reports.
    QCOMPARE(shown.pixel(moved.topLeft()), highlight);
    QCOMPARE(shown.pixel(moved.bottomRight()), highlight);
    QCOMPARE(w->picChord->image(), expectedPicture()); // never in the picture itself
    w->mnuCopy->trigger();
    // The clipboard may hand the image back in another format, and images of different formats do
    // not compare equal.
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w->picChord->image());

    // Gone when the focus leaves; back when Tab brings it round again.
    QTest::keyClick(w->picChord, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->cmdCopy);
    QCOMPARE(onScreen(), w->picChord->image());
    // The highlight is looked for at the same corner afterwards, so the cell must keep its string
    // and row while the focus is elsewhere.
    QTest::keyClick(w->cmdCopy, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->picChord);
    QCOMPARE(onScreen().pixel(moved.topLeft()), highlight);

    // A click hides it and takes it where the click landed.
    press(5, 0);
    QVERIFY(!w->picChordCell->isShown());
    QCOMPARE(onScreen(), w->picChord->image());
    // The click opened string 5, and Space on row 0 of an open string mutes it. The result shows
    // that the hidden cell had followed the click.
    key(Qt::Key_Space); // string 5 toggled back to muted, through the cell
    QCOMPARE(w->picChordCell->string(), 5);
    QCOMPARE(w->picChordCell->row(), 0);
    QCOMPARE(w->Chord.Frets[5], Fingering::Muted);
}

// Opens the note menu of string 2 with Space, picks from it with the arrow keys and checks the
// menu's place, its ticked note and the resulting undo step.
void tst_Editing::tuningBoxFromTheKeyboard()
{
    QLineEdit *box = w->txtTuning[1];
    box->setFocus(Qt::TabFocusReason);
    QStringList checked;
    QPoint opened;
    // The menu holds up the key press that opens it, so the lambda is queued first. It notes what
    // it sees, and the comparisons wait until the menu has closed.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // If no menu appears, the list of ticked entries stays empty and the comparison after the
        // key press fails.
        if (!menu)
            return;
        opened = menu->pos();
        for (QAction *item : menu->actions()) {
            if (item->isChecked())
                checked << item->text();
        }
        // Down four times: A, A#/B-, B, C.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        // Picks the highlighted note and closes the menu, which lets the Space key press below
        // return.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(checked, QStringList {"A"});
    QCOMPARE(opened, box->mapToGlobal(QPoint(0, box->height()))); // below the box
    QCOMPARE(box->text(), "C");
    QCOMPARE(w->mnuUndo->text(), "Undo Tuning");
}

// The two formats count frets differently: the text gives positions on the neck, while ChordPro
// gives rows from its base-fret.
void tst_Editing::copyAndPasteBack_data()
{
    QTest::addColumn<QString>("script"); // actions that build the diagram
    QTest::addColumn<QString>("text"); // Copy as Text
    QTest::addColumn<QString>("chordPro"); // Copy as ChordPro
    QTest::newRow("C at the nut") << "p 2 3; p 3 2; p 4 0; p 5 1; p 6 0"
                                  << "x32010\tCMaj"
                                  << "{define: CMaj base-fret 1 frets x 3 2 0 1 0}";
    // Row 1 at top fret 3 is fret 3 on the D string, an F. A lone fret 3 would otherwise be pasted
    // at top fret 1, so the text adds "@3"; ChordPro says base-fret 3 and row 1.
    QTest::newRow("top fret other than the natural one")
        << "p 3 1; down; down"
        << "xx3xxx @3\tF"
        << "{define: F base-fret 3 frets x x 1 x x x}";
    // Nine steps raise the top fret from 1 to 10, so rows 1 3 3 2 1 become frets 10 12 12 11 10.
    // Two-digit frets need spaces between them. No "@10" is added, as the paste picks that top
    // fret itself.
    QTest::newRow("two-digit frets") << "p 2 1; p 3 3; p 4 3; p 5 2; p 6 1; down; down; down; "
                                        "down; down; down; down; down; down"
                                     << "x 10 12 12 11 10\tGMin"
                                     << "{define: GMin base-fret 10 frets x 1 3 3 2 1}";
    QTest::newRow("no name printed after Clear") << "p 2 3; clear"
                                                 << "xxxxxx"
                                                 << "{define: \"\" base-fret 1 frets x x x x x x}";
    QTest::newRow("a name kept from another tuning") << "p 2 3; tune 1 3"
                                                     << "x3xxxx\tC"
                                                     << "{define: C base-fret 1 frets x 3 x x x x}";
    // The suggestion fills the strings the user left alone.
    QTest::newRow("a finger chosen")
        << "p 2 3; p 3 2; p 4 0; p 5 1; p 6 0; key Left; key Left; key Left; key Left; key 4"
        << "x32010\tCMaj"
        << "{define: CMaj base-fret 1 frets x 3 2 0 1 0 fingers 0 4 2 0 1 0}";
}

// Copy as Text and Copy as ChordPro, Clear, then Paste: the same diagram and name come back.
void tst_Editing::copyAndPasteBack()
{
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QString, chordPro);
    for (const QString &action : script.split(QLatin1Char(';')))
        act(action.trimmed());
    // Takes the rows and top fret, such as "x32010@1", and drops the rest. The tuning is not
    // carried by the copied text, and a pasted name is marked as typed, so the full state may
    // differ although the diagram is the same.
    const QString box = state().section(' ', 0, 0);
    const QString printed = w->printedName();
    const QImage picture = w->picChord->image();
    // The fingers as shown, which include suggested ones for strings without a choice. ChordPro
    // writes out these, so they are the ones to compare after the paste.
    const Fingers fingers = shownFingers(w->Chord, w->Fingers);

    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QApplication::clipboard()->text(), chordPro);

    for (const QString &copied : {text, chordPro}) {
        // Empties the box first, so that a paste that did nothing could not pass by leaving the
        // old diagram in place.
        w->mnuStandard[0]->trigger(); // standard tuning, and a Clear
        const SeenWarning warning = paste(copied);
        QVERIFY2(!warning.shown, qPrintable(warning.text));
        QCOMPARE(state().section(' ', 0, 0), box);
        QCOMPARE(w->printedName(), printed);
        QCOMPARE(w->picChord->image(), picture);
        // Only ChordPro carries the fingers.
        if (copied == chordPro)
            QCOMPARE(shownFingers(w->Chord, w->Fingers), fingers);
        else
            QVERIFY(!anyChosen(w->Fingers));
    }
}

void tst_Editing::pasteRefused_data()
{
    // Matched as a substring, so a row states the part of the message it is about and the rest may
    // be reworded.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("too few strings") << "x3201"
                                     << "gives 5 strings, not six";
    QTest::newRow("letters") << "x3q010"
                             << "\"q\" is not a fret";
    // 28 is the highest fret the box can show: the top fret stops at 24, and its fifth row is 24 +
    // 5 - 1 = 28.
    QTest::newRow("fret 29") << "x 29 0 0 0 0"
                             << "fret 29 is beyond 28";
    // Frets 1 to 6 would need 6 - 1 + 1 = 6 rows.
    QTest::newRow("a span of six rows") << "1xxxx6"
                                        << "frets 1 to 6 span more than the five rows";
    QTest::newRow("empty") << ""
                           << "the clipboard holds no text";
    QTest::newRow("blank") << " \n "
                           << "the text is empty";
    QTest::newRow("10 kB of junk") << QString(10240, QLatin1Char('<')) << "too long";
    // The tags are counted as characters: 8 in "<b>x</b>" and 5 in "32010" make 13. The message
    // must quote them as typed.
    QTest::newRow("markup is shown as it is") << "<b>x</b>32010"
                                              << "\"<b>x</b>32010\" gives 13 strings";
    QTest::newRow("a word") << "hello"
                            << "\"hello\" is not a fingering";
    QTest::newRow("a word keeps the examples") << "hello"
                                               << "such as x32010 or x 10 12 12 11 10";
    // The part after the tab is a name, so the message quotes just the part before it, with its
    // leading space removed.
    QTest::newRow("a sentence with a tab") << " no chord here\tC"
                                           << "\"no chord here\" is not a fingering";
    // Unlike "hello", this word contains an x, so it is treated as a fingering of nine characters
    // and refused for its length.
    QTest::newRow("letters with an x are counted") << "xylophone"
                                                   << "gives 9 strings";
    QTest::newRow("a ChordPro line that is no diagram") << "{title: Hey Jude}"
                                                        << "not a chord definition";
}

// A refused paste must leave no trace. The press and the arrow beforehand give it a diagram, a
// name and an undo step that it could disturb.
void tst_Editing::pasteRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    act("p 2 3");
    act("down");
    const QString before = state();
    const QImage picture = w->picChord->image();
    const int steps = w->History->stack().count();
    const QString description = w->picChord->accessibleDescription();

    const SeenWarning warning = paste(text);
    QVERIFY(warning.shown);
    QCOMPARE(warning.title, "Paste");
    QVERIFY2(warning.text.contains(reason), qPrintable(warning.text));
    QCOMPARE(warning.format, Qt::PlainText);
    QCOMPARE(state(), before);
    QCOMPARE(w->picChord->image(), picture);
    QCOMPARE(w->History->stack().count(), steps);
    // The step count alone would miss a step that replaced the last one, so the name of the step
    // is checked as well.
    QCOMPARE(w->mnuUndo->text(), "Undo Top Fret");
    QCOMPARE(w->picChord->accessibleDescription(), description);
}

// Actions are looked up by object name, so renaming one in the window breaks its row here.
void tst_Editing::menuKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys"); // portable text, alternatives separated by "; "
    QTest::newRow("Save Image As...") << "mnuSaveImage"
                                      << "Ctrl+Shift+S";
    QTest::newRow("Export Image...") << "mnuExportImage"
                                     << "Ctrl+E";
    QTest::newRow("Export Sound...") << "mnuExportSound"
                                     << "Ctrl+Shift+E";
    QTest::newRow("Play") << "mnuPlay"
                          << "P";
    QTest::newRow("Exit") << "mnuExit"
                          << "Ctrl+Q";
    QTest::newRow("Undo") << "mnuUndo"
                          << "Ctrl+Z";
    // The order counts: the first sequence in the action's list is the one shown in the menu.
    QTest::newRow("Redo") << "mnuRedo"
                          << "Ctrl+Shift+Z; Ctrl+Y";
    QTest::newRow("Copy as Text") << "mnuCopyText"
                                  << "Ctrl+Shift+C";
    QTest::newRow("Copy as ChordPro") << "mnuCopyChordPro"
                                      << "Ctrl+Alt+C";
    QTest::newRow("Paste") << "mnuPaste"
                           << "Ctrl+V";
    QTest::newRow("Clear") << "mnuClear"
                           << "Del";
    QTest::newRow("Copy to Clipboard") << "mnuCopy"
                                       << "Ctrl+C";
    QTest::newRow("Copy as Vector") << "mnuCopyVector"
                                    << "Ctrl+Alt+Shift+C";
    QTest::newRow("Find Chord...") << "mnuFindChord"
                                   << "Ctrl+F";
    QTest::newRow("Rename...") << "mnuRename"
                               << "F2";
    // The presets count from 0 and their keys from 1, so mnuStandard(0) has Ctrl+1 and
    // mnuStandard(3) has Ctrl+4.
    for (int k = 0; k < 4; ++k) {
        const QString name = QStringLiteral("mnuStandard(%1)").arg(k);
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("Ctrl+%1").arg(k + 1);
    }
    QTest::newRow("About") << "mnuAbout"
                           << "F1";
}

void tst_Editing::menuKeys()
{
    QFETCH(QString, action);
    QFETCH(QString, keys);
    auto *item = w->findChild<QAction *>(action);
    QVERIFY(item);
    QStringList texts;
    // Portable text is spelled the same on every platform, so the table needs no variants.
    for (const QKeySequence &sequence : item->shortcuts())
        texts << sequence.toString(QKeySequence::PortableText);
    QCOMPARE(texts.join("; "), keys);
}

// Walks through all the window's actions, not a fixed list, so a command added later is covered
// too. Qt treats a shortcut shared by two enabled actions as ambiguous and triggers neither. The
// bare keys at the end belong to the focus cell, and a menu shortcut would take them before it;
// Delete is absent there because Clear owns it.
void tst_Editing::noTwoCommandsShareAKey()
{
    QStringList titles;
    for (QAction *menu : w->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Chord", "&Tuning", "&View", "&Help"}));

    QHash<QKeySequence, QString> owner;
    // findChildren() searches recursively, which brings in the entries of submenus.
    for (QAction *item : w->findChildren<QAction *>()) {
        for (const QKeySequence &sequence : item->shortcuts()) {
            QVERIFY2(!owner.contains(sequence),
                     qPrintable(sequence.toString() + " belongs to " + owner.value(sequence)
                                + " and " + item->text()));
            owner.insert(sequence, item->text());
        }
    }
    // The focus cell's keys are not menu keys.
    for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space,
                  Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_0,
                  Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_T, Qt::Key_Backspace})
        QVERIFY(!owner.contains(QKeySequence(k)));
}

void tst_Editing::accessibleNames()
{
    // The placeholder turns a missing interface into a readable mismatch instead of a null
    // dereference.
    auto name = [](QWidget *widget) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(widget);
        return a ? a->text(QAccessible::Name) : QStringLiteral("(no interface)");
    };
    QCOMPARE(name(w->picChord), "Chord diagram");
    // The arrows are named by their effect on the number: the up arrow lowers the top fret and the
    // down arrow raises it.
    QCOMPARE(name(w->imgUp), "Lower top fret");
    QCOMPARE(name(w->imgDown), "Raise top fret");
    QCOMPARE(name(w->cmdClear), "Clear");
    QCOMPARE(name(w->cmdCopy), "Copy");
    for (int k = 0; k < 6; ++k)
        QCOMPARE(name(w->txtTuning[k]), QStringLiteral("String %1 open note").arg(k + 1));
    // These must have some description, whatever its wording. The diagram's own is checked word
    // for word in descriptionFollowsEveryChange().
    const QList<QWidget *> described {w->imgUp, w->imgDown, w->cmdClear, w->cmdCopy};
    for (QWidget *widget : described) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(a && !a->text(QAccessible::Description).isEmpty());
    }
}

void tst_Editing::descriptionFollowsEveryChange()
{
    QAccessibleInterface *diagram = QAccessible::queryAccessibleInterface(w->picChord);
    QVERIFY(diagram);
    // Asks the interface afresh at each step, so a description that was not updated after a change
    // shows up.
    auto described = [&] { return diagram->text(QAccessible::Description); };
    QCOMPARE(described(), "No chord name: x x x x x x, top fret 1");
    // Frets are spoken as positions on the neck, so "x 3 2" turns into "x 4 3" when the top fret
    // goes to 2. The first "p 5 0" mutes string 5 and the second opens it. The undo after the
    // second "chartnames" returns the plain "C" recorded while chart names were on, and the next
    // press gives "C major" again.
    const QList<QPair<QString, QString>> steps {
        {"p 2 3", "C: x 3 x x x x, top fret 1"},
        {"p 3 2", "C major: x 3 2 x x x, top fret 1"},
        {"key PageDown", "C sharp or D flat major: x 4 3 x x x, top fret 2"},
        {"undo", "C major: x 3 2 x x x, top fret 1"},
        {"down", "C sharp or D flat major: x 4 3 x x x, top fret 2"},
        {"clear", "No chord name: x x x x x x, top fret 1"},
        {"^Z", "C sharp or D flat major: x 4 3 x x x, top fret 2"},
        {"paste x 10 12 12 11 10", "G minor: x 10 12 12 11 10, top fret 10"},
        {"paste x32010\\tCMaj", "C major: x 3 2 0 1 0, top fret 1"},
        {"rename <b>Mine</b>", "<b>Mine</b>: x 3 2 0 1 0, top fret 1"},
        {"chartnames", "<b>Mine</b>: x 3 2 0 1 0, top fret 1"},
        {"p 5 0", "C: x 3 2 0 x 0, top fret 1"},
        {"p 5 0", "C major seventh: x 3 2 0 0 0, top fret 1"},
        {"chartnames", "No chord name: x 3 2 0 0 0, top fret 1"},
        {"undo", "C: x 3 2 0 x 0, top fret 1"},
        {"p 5 1", "C major: x 3 2 0 1 0, top fret 1"},
        {"preset 3", "No chord name: x x x x x x, top fret 1"},
        {"undo", "C major: x 3 2 0 1 0, top fret 1"},
        {"redo", "No chord name: x x x x x x, top fret 1"},
    };
    for (const auto &[action, description] : steps) {
        act(action);
        QVERIFY2(described() == description,
                 qPrintable(action + ": " + described() + ", expected " + description));
    }
}

// Written out instead of using a QTest macro so that SetUpApplication() runs before the first
// window is made. qExec() returns the number of failed tests, which makes the exit code nonzero on
// failure.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_Editing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing.moc"
