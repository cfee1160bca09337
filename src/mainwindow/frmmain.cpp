/*
 * Holds the diagram being edited and turns presses, keys and menu picks into changes of it. A
 * typical handler opens a Change on History, alters Chord or the tuning boxes, calls SetFrets to
 * redraw, then GetInterval or ShowName to print the name over the drawing. When the outermost
 * Change ends, History compares diagramState with the earlier reading; undo and redo return
 * through setDiagramState. The tuning is kept as the text of the boxes and read from there when
 * needed. Strings count from 1 in Chord.Frets but from 0 in Fingers and the box lists.
 */
#include "frmmain.h"

#include "capomenu.h"
#include "chordnaming.h"
#include "commondialog.h"
#include "diagramview.h"
#include "dotlabelsmenu.h"
#include "edithistory.h"
#include "exportcommands.h"
#include "findchorddialog.h"
#include "focuscell.h"
#include "frmabout.h"
#include "handfingers.h"
#include "imagecommands.h"
#include "imagecontrol.h"
#include "instrumentmenu.h"
#include "messagebox.h"
#include "picchord.h"
#include "sheetwindow.h"
#include "soundcommands.h"
#include "spokenname.h"
#include "tables.h"
#include "textcommands.h"
#include "windowplacement.h"
#include "windowpreferences.h"
#include "windowzoom.h"
#include "tuningboxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <string>

namespace {

// The window is laid out in twips at 15 twips per pixel.
QRect twips(int left, int top, int width, int height)
{
    // Whole-number division drops a remainder, so the layout uses multiples of 15: the chord box's
    // 1200, 960, 1320 and 1275 become 80, 64, 88 and 85 pixels.
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                 height / TwipsPerPixel);
}

QString fromView(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ctrl+1 for the first preset tuning, Ctrl+2 for the next...
QKeySequence presetShortcut(int index)
{
    // Index 0 gives Ctrl+1 and index 8 gives Ctrl+9. From index 9 on there is no digit left, and
    // the empty sequence means no shortcut.
    return index < 9 ? QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + index)) : QKeySequence();
}

// The boxes' notes as pitch classes, for notes and intervals in the dots.
OpenClasses openClassesOf(const QList<QLineEdit *> &boxes)
{
    PerString<std::string> notes(static_cast<int>(boxes.size()), {});
    for (qsizetype k = 0; k < boxes.size(); ++k)
        notes[static_cast<std::size_t>(k)] = boxes[k]->text().toStdString();
    // The leading :: calls the global function that takes note texts, not this one, which takes
    // the boxes.
    return ::openClassesOf(notes);
}

} // namespace

// The order of the steps matters. History comes first because createMenus takes the undo and redo
// actions from its stack. Form_Load needs the Tuning menu and Naming, both made in createMenus.
// Capo follows Form_Load, so the presets are already in the menu when it is added. Since
// currentChord and diagramState ask Capo for its fret, nothing before that point may name a chord
// or open a Change.
frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velvane"));
    // Both functions run later, when a change is opened or undone, so History can be made before
    // the controls they read.
    History = new EditHistory([this] { return diagramState(); },
                              [this](const DiagramState &state) { setDiagramState(state); }, this);
    connect(History, &EditHistory::changed, this, &frmMain::updateDescription);
    createControls();
    createMenus();
    Form_Load();
    Capo = new CapoMenu(this);
    Capo->addTo(mnuTuning);
    connect(Capo, &CapoMenu::chosen, this, &frmMain::mnuCapo_Click);

    // Client area 4095 x 2385 twips below the menu bar, centred on the screen.
    const QSize client = twips(0, 0, 4095, 2385).size();
    // The client area is 273 x 159 pixels; the menu bar's height is added on top, which is why the
    // menus have to exist by now.
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame1 = new QGroupBox(QStringLiteral("Tuning"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(120, 0, 3855, 855));
    // Only the caption is bold; the labels and boxes inside keep the window's font.
    QFont bold = font();
    bold.setBold(true);
    Frame1->setFont(bold);
    const TuningBoxes boxes = createTuningBoxes(Frame1, presetNotes(0), this);
    lblTuning = boxes.labels;
    txtTuning = boxes.boxes;

    picChord = new PicChord(client);
    picChord->setObjectName(QStringLiteral("picChord"));
    picChord->setGeometry(twips(1200, 960, 1320, 1275));
    picChord->setAccessibleName(QStringLiteral("Chord diagram"));
    connect(picChord, &PicChord::MouseDown, this, &frmMain::picChord_MouseDown);
    picChordCell = new FocusCell(picChord, StandardGeometry());
    connect(picChordCell, &FocusCell::MouseDown, this, &frmMain::picChord_MouseDown);
    connect(picChordCell, &FocusCell::stepUp, this, &frmMain::imgUp_Click);
    connect(picChordCell, &FocusCell::stepDown, this, &frmMain::imgDown_Click);
    connect(picChordCell, &FocusCell::fingerChosen, this, &frmMain::picChord_Finger);

    imgUp = new ImageControl(QPixmap(QStringLiteral(":/velvane/arrow-up.png")), client);
    imgUp->setObjectName(QStringLiteral("imgUp"));
    imgUp->setGeometry(twips(960, 1215, 195, 135));
    imgUp->setAccessibleName(QStringLiteral("Lower top fret"));
    imgUp->setAccessibleDescription(
        QStringLiteral("Moves the box one fret toward the nut (Page Up)"));
    connect(imgUp, &ImageControl::Click, this, &frmMain::imgUp_Click);
    // Both signals run the same step, so a double click moves the box too.
    connect(imgUp, &ImageControl::DblClick, this, &frmMain::imgUp_Click);

    imgDown = new ImageControl(QPixmap(QStringLiteral(":/velvane/arrow-down.png")), client);
    imgDown->setObjectName(QStringLiteral("imgDown"));
    imgDown->setGeometry(twips(960, 1395, 195, 135));
    imgDown->setAccessibleName(QStringLiteral("Raise top fret"));
    imgDown->setAccessibleDescription(
        QStringLiteral("Moves the box one fret away from the nut (Page Down)"));
    connect(imgDown, &ImageControl::Click, this, &frmMain::imgDown_Click);
    connect(imgDown, &ImageControl::DblClick, this, &frmMain::imgDown_Click);

    cmdClear = new QPushButton(QStringLiteral("Clear"), client);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setGeometry(twips(2880, 1320, 1095, 375));
    cmdClear->setAccessibleDescription(
        QStringLiteral("Mutes every string and sets the top fret to 1 (Delete)"));
    connect(cmdClear, &QPushButton::clicked, this, &frmMain::cmdClear_Click);

    cmdCopy = new QPushButton(QStringLiteral("Copy"), client);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setGeometry(twips(2880, 1800, 1095, 375));
    cmdCopy->setAccessibleDescription(
        QStringLiteral("Copies the diagram to the clipboard as a picture (Ctrl+C)"));
    connect(cmdCopy, &QPushButton::clicked, this, &frmMain::cmdCopy_Click);

    CD1 = new CommonDialog(this);
    CD1->setObjectName(QStringLiteral("CD1"));
    Exporter = std::make_unique<ExportCommands>();

    for (QPushButton *button : {cmdClear, cmdCopy}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
    }

    QWidget::setTabOrder(picChord, cmdCopy);
    // View does not exist yet, so the boxes are placed in string order here. The two buttons are
    // passed along and must have been created before this call.
    placeTuning();
    picChord->setFocus();
}

void frmMain::createMenus()
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };

    mnuFil = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFil->setObjectName(QStringLiteral("mnuFil"));
    mnuSaveImage = action(mnuFil, "mnuSaveImage", QStringLiteral("Save Image As..."),
                          &frmMain::mnuSaveImage_Click);
    mnuExportImage = action(mnuFil, "mnuExportImage", QStringLiteral("Export Image..."),
                            &frmMain::mnuExportImage_Click);
    mnuSep1 = mnuFil->addSeparator();
    mnuSep1->setObjectName(QStringLiteral("mnuSep1"));
    mnuExit = action(mnuFil, "mnuExit", QStringLiteral("Exit"), &frmMain::mnuExit_Click);

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // The stack's own actions follow it: their text takes the name of the next step, and they are
    // disabled when there is nothing to undo or redo.
    mnuUndo = History->stack().createUndoAction(this);
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuEdit->addAction(mnuUndo);
    mnuRedo = History->stack().createRedoAction(this);
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuEdit->addAction(mnuRedo);
    mnuEdit->addSeparator();
    mnuCopyText =
        action(mnuEdit, "mnuCopyText", QStringLiteral("Copy as Text"), &frmMain::mnuCopyText_Click);
    mnuCopyChordPro = action(mnuEdit, "mnuCopyChordPro", QStringLiteral("Copy as ChordPro"),
                             &frmMain::mnuCopyChordPro_Click);
    mnuPaste = action(mnuEdit, "mnuPaste", QStringLiteral("Paste"), &frmMain::mnuPaste_Click);

    mnuChord = menuBar()->addMenu(QStringLiteral("&Chord"));
    mnuChord->setObjectName(QStringLiteral("mnuChord"));
    mnuClear = action(mnuChord, "mnuClear", QStringLiteral("Clear"), &frmMain::cmdClear_Click);
    mnuCopy =
        action(mnuChord, "mnuCopy", QStringLiteral("Copy to Clipboard"), &frmMain::cmdCopy_Click);
    mnuCopyVector = action(mnuChord, "mnuCopyVector", QStringLiteral("Copy as Vector"),
                           &frmMain::mnuCopyVector_Click);
    mnuFindChord = action(mnuChord, "mnuFindChord", QStringLiteral("Find Chord..."),
                          &frmMain::mnuFindChord_Click);
    // Naming receives a function, not a chord, so it can ask for the diagram as it stands at that
    // moment.
    Naming = new ChordNaming(this, picChord, [this] { return currentChord(); });
    Naming->addTo(mnuChord);
    // A pick in Name As or Rename... is one undo step; a change of Chart Names or Spelling that
    // renames the diagram is a change of style, not an edit, and leaves none.
    connect(Naming, &ChordNaming::aboutToPick, this, [this](ChordNaming::Pick pick) {
        History->begin(pick == ChordNaming::Pick::Rename ? DiagramCommand::Rename
                                                         : DiagramCommand::NameAs);
    });
    connect(Naming, &ChordNaming::nameChosen, this, [this](const QString &name) {
        SetFrets();
        ShowName(name);
        History->end();
        // A renaming caused by Chart Names or Spelling has no begin before it, so end() does
        // nothing and History reports no change. Without this call the accessible description
        // would keep the old name.
        updateDescription();
    });
    mnuChord->addSeparator();
    mnuAddToSheet = action(mnuChord, "mnuAddToSheet", QStringLiteral("Add to Sheet"),
                           &frmMain::mnuAddToSheet_Click);
    mnuShowSheet = action(mnuChord, "mnuShowSheet", QStringLiteral("Show Sheet"),
                          &frmMain::mnuShowSheet_Click);

    mnuTuning = menuBar()->addMenu(QStringLiteral("&Tuning"));
    mnuTuning->setObjectName(QStringLiteral("mnuTuning"));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = action(mnuHelp, "mnuAbout", QStringLiteral("About"), &frmMain::mnuAbout_Click);
    // View is placed before Help and so needs Help's action. Its own menu must exist before the
    // labels, sound, instrument and zoom units below are given it.
    View = new DiagramView(this);
    View->addTo(menuBar(), mnuHelp->menuAction());
    connect(View, &DiagramView::styleChanged, this, &frmMain::mnuView_Click);
    Labels = new DotLabelsMenu(this);
    Labels->addTo(View->menu());
    connect(Labels, &DotLabelsMenu::chosen, View, &DiagramView::setDotLabels);
    // A label pick goes from Labels to View and back here. It ends there, because showStyle sets
    // checks without reporting a pick.
    connect(View, &DiagramView::styleChanged, Labels, &DotLabelsMenu::showStyle);
    Instruments = new InstrumentMenu(this);
    connect(Instruments, &InstrumentMenu::instrumentChosen, this, &frmMain::mnuInstrument_Click);
    Sound = new SoundCommands(
        this, picChord, *CD1, [this] { return currentChord(); }, [this] { return ChordName; });
    Sound->addTo(mnuFil, mnuSep1, mnuChord, View->menu());
    Instruments->addTo(View->menu());
    // After the press itself, which was connected first.
    connect(picChord, &PicChord::MouseDown, Sound, &SoundCommands::pressed);
    connect(picChordCell, &FocusCell::MouseDown, Sound, &SoundCommands::pressed);
    WindowControls controls {Frame1, {}, picChord, imgUp, imgDown, cmdClear, cmdCopy};
    // Label and box go in as pairs in string order, the same order in which setInstrument hands
    // over their replacements.
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        controls.tuningBoxes << lblTuning[k] << txtTuning[k];
    Zoom = new WindowZoom(this, controls);
    Zoom->addTo(View->menu());

    // The conventional keys; the README lists them.
    mnuSaveImage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnuExportImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuCopyText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    mnuCopyChordPro->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuClear->setShortcut(QKeySequence(Qt::Key_Delete));
    mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The copies in other forms take C with more modifiers.
    mnuCopyVector->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C));
    mnuFindChord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuAbout->setShortcut(QKeySequence(Qt::Key_F1));
    mnuAddToSheet->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    // Never in the menu bar: it only opens as the tuning boxes' popup.
    mnuPop = new QMenu(QStringLiteral("Popup"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // The table is read from index 1: item 0 shows Notes[1] and item 11 shows Notes[12]. The same
    // twelve items serve all the tuning boxes.
    for (int j = 0; j < 12; ++j) {
        QAction *item = mnuPop->addAction(fromView(Notes[j + 1]));
        item->setObjectName(QStringLiteral("mnuTune(%1)").arg(j));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, j] { mnuTune_Click(j); });
        mnuTune[j] = item;
    }
}

// Sets up the starting diagram directly, without opening a Change, so the undo history begins
// empty.
void frmMain::Form_Load()
{
    Geometry = StandardGeometry();
    Chord.TopFret = 1;
    // Notes, Patterns, ChordTypes and Tunings are constant tables: nothing to fill.
    SetTunings();
    ClearFrets();
    SetFrets();
    updateDescription();
}

// The presets of the instrument, at the top of the Tuning menu; what follows them stays.
void frmMain::SetTunings()
{
    // Finds the first entry that is not a preset, so the new presets can go in front of it. On the
    // first call the menu is empty, following stays null, and insertAction then appends. The
    // search must come before the deletion, while mnuStandard still tells which entries are
    // presets.
    QAction *following = nullptr;
    for (QAction *item : mnuTuning->actions()) {
        if (!mnuStandard.contains(item)) {
            following = item;
            break;
        }
    }
    // Deleting an action also takes it out of the menu and frees its shortcut for the new preset
    // of the same index.
    qDeleteAll(mnuStandard);
    mnuStandard.clear();
    for (const InstrumentTuning &tuning : CurrentInstrument->tunings) {
        const int n = static_cast<int>(mnuStandard.size());
        auto *item = new QAction(fromView(tuning.caption), mnuTuning);
        mnuTuning->insertAction(following, item);
        item->setObjectName(QStringLiteral("mnuStandard(%1)").arg(n));
        item->setShortcut(presetShortcut(n));
        // n is captured by value; it is the position in the instrument's tunings and the index
        // that presetNotes expects.
        connect(item, &QAction::triggered, this, [this, n] { mnuStandard_Click(n); });
        mnuStandard.append(item);
    }
}

// The open notes of preset `index` as the boxes hold them; the guitar's from its table of texts.
QStringList frmMain::presetNotes(int index) const
{
    QStringList notes;
    if (CurrentInstrument == &guitar()) {
        // The guitar's rows are read from column 1 to 6, while the returned list starts at 0:
        // string 1 is notes[0].
        for (int s = 1; s <= 6; ++s)
            notes << fromView(
                Tunings[static_cast<std::size_t>(index)][static_cast<std::size_t>(s)]);
        return notes;
    }
    // Taking the pitch class drops the octave, so two strings an octave apart get the same text.
    const auto &pitches = CurrentInstrument->tunings[static_cast<std::size_t>(index)].pitches;
    for (const Pitch pitch : pitches)
        notes << fromView(noteText(pitchClassOf(pitch)));
    return notes;
}

// The boxes in the order the diagram draws the strings: left-handed, string 1 on the right.
void frmMain::placeTuning()
{
    // The lists are copied and the copies reversed. txtTuning itself stays in string order, so
    // txtTuning[k] remains string k + 1 even left-handed, and code that reads the tuning needn't
    // know about the view.
    QList<QLabel *> labels = lblTuning;
    QList<QLineEdit *> boxes = txtTuning;
    if (View && View->style().leftHanded) {
        std::reverse(labels.begin(), labels.end());
        std::reverse(boxes.begin(), boxes.end());
    }
    placeTuningBoxes(Frame1, labels, boxes, cmdCopy, cmdClear);
}

// The window's strings, boxes (in the instrument's own tuning), presets and width for another
// instrument; the fingering gets its count of strings. Callers set the rest of the state.
void frmMain::setInstrument(const Instrument &instrument)
{
    // With the same instrument the boxes, the fingering and the fingers stay as they are, so
    // callers can't count on this method to reset them.
    if (&instrument == CurrentInstrument)
        return;
    // Measured while CurrentInstrument is still the old one. The result is in pixels and negative
    // when the new instrument needs a narrower frame.
    const int wider =
        (tuningFrameWidth(instrument.strings()) - tuningFrameWidth(CurrentInstrument->strings()))
        / TwipsPerPixel;
    // Set before the boxes are built, because presetNotes and SetTunings read the tunings of
    // CurrentInstrument.
    CurrentInstrument = &instrument;
    Instruments->setCurrent(instrument);
    // The box it may point to is deleted next; mnuTune_Click tests for null before using it.
    ActiveTuningBox = nullptr;
    qDeleteAll(txtTuning);
    qDeleteAll(lblTuning);
    const TuningBoxes boxes = createTuningBoxes(Frame1, presetNotes(0), this);
    lblTuning = boxes.labels;
    txtTuning = boxes.boxes;
    for (qsizetype k = 0; k < txtTuning.size(); ++k) {
        // Qt leaves a child hidden when it is created inside a parent that is already visible, so
        // the new labels and boxes have to be shown explicitly.
        lblTuning[k]->show();
        txtTuning[k]->show();
    }
    placeTuning();
    if (wider != 0) {
        centralWidget()->resize(centralWidget()->width() + wider, centralWidget()->height());
        resize(width() + wider, height());
    }
    // The zoom unit still holds the deleted labels and boxes until it is given these.
    if (Zoom) {
        QList<QWidget *> shown;
        for (qsizetype k = 0; k < txtTuning.size(); ++k)
            shown << lblTuning[k] << txtTuning[k];
        Zoom->setTuningBoxes(shown);
    }
    SetTunings();
    // The standard places for the new count of strings come first, since shownGeometry on the next
    // line derives the styled ones from them.
    Geometry = StandardGeometry(instrument.strings());
    picChordCell->setGeometry(shownGeometry());
    Chord.SetStrings(static_cast<int16_t>(instrument.strings()));
    Fingers = nothingChosen(instrument.strings());
}

// Like a preset: the instrument's own tuning on a cleared diagram, with no name.
void frmMain::mnuInstrument_Click(const Instrument *instrument)
{
    // Without this test, picking the current instrument again would clear the diagram.
    if (instrument == CurrentInstrument)
        return;
    // Opened before cmdClear_Click opens its own, so the single step is named after the instrument
    // and undo brings back both the instrument and the fingering.
    const auto change = History->change(DiagramCommand::InstrumentChange);
    setInstrument(*instrument);
    cmdClear_Click();
}

void frmMain::ClearFrets()
{
    Chord.ClearFrets();
    // Sized from Chord.Strings, so the fingers keep matching the instrument in use.
    Fingers = nothingChosen(Chord.Strings);
    SetFrets();
}

void frmMain::SetFrets()
{
    // The notes are handed over before drawing, so dots that show notes or intervals use the
    // boxes' present texts. No name is drawn here; callers that want one follow with GetInterval
    // or ShowName.
    picChord->setTuning(openClassesOf(txtTuning));
    picChord->drawFrets(Geometry, Chord, Fingers, *CurrentInstrument);
}

void frmMain::DrawDot(int16_t mString, int16_t mFret)
{
    // A press may lie on no string, and this test keeps the index into Fingers in range. String 3
    // is Chord.Frets[3] but Fingers[2].
    const bool onString = mString >= 1 && mString <= Chord.Strings;
    const int16_t before = onString ? Chord.Frets[mString] : 0;
    Chord.DrawDot(mString, mFret);
    // A finger chosen for a string belongs to where it was pressed.
    if (onString && Chord.Frets[mString] != before)
        Fingers[mString - 1] = NotChosen;
    SetFrets();
}

void frmMain::GetInterval()
{
    // Naming reads the diagram back through currentChord, so Chord, the boxes and the capo must
    // already hold their new values.
    ShowName(Naming->nameChord());
}

// The boxes are read afresh at every naming: they are the tuning.
ChordOnDiagram frmMain::currentChord() const
{
    ChordOnDiagram chord {Chord, PerString<std::string>(static_cast<int>(txtTuning.size()), {}),
                          CurrentInstrument};
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        chord.openNotes[static_cast<std::size_t>(k)] = txtTuning[k]->text().toStdString();
    // The capo's fret goes along separately; the open notes stay those of the boxes.
    chord.capo = Capo->fret();
    return chord;
}

// The naming's last step, over the picture that SetFrets has just drawn.
void frmMain::ShowName(const QString &name)
{
    ChordName = name;
    picChord->drawName(ChordName);
}

DiagramState frmMain::diagramState() const
{
    // Read at both ends of a Change. Whatever undo must restore has to be copied here, compared in
    // DiagramState and put back in setDiagramState; a value left out here makes no step when it
    // alone changes.
    DiagramState state;
    state.Chord = Chord;
    state.Fingers = Fingers;
    state.CurrentInstrument = CurrentInstrument;
    state.Tuning = PerString<QString>(static_cast<int>(txtTuning.size()), QString());
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        state.Tuning[static_cast<std::size_t>(k)] = txtTuning[k]->text();
    state.ChordName = ChordName;
    state.Naming = Naming->state();
    state.Capo = Capo->fret();
    return state;
}

// Draws the saved name rather than naming again: a tuning changed since then would give another.
void frmMain::setDiagramState(const DiagramState &state)
{
    // First, because a different instrument replaces the boxes and resets the strings of Chord and
    // the fingers. Run later, it would overwrite what is restored below.
    setInstrument(*state.CurrentInstrument);
    Chord = state.Chord;
    Fingers = state.Fingers;
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        txtTuning[k]->setText(state.Tuning[static_cast<std::size_t>(k)]);
    Naming->setState(state.Naming);
    Capo->setFret(state.Capo);
    picChord->setCapo(state.Capo);
    // Drawn once the boxes and the capo hold the saved values, and before the name, which goes on
    // top of the picture.
    SetFrets();
    // Restored even when it is not printed, since the file dialogs still propose it as a name.
    ChordName = state.ChordName;
    if (state.Naming.printed)
        ShowName(state.ChordName);
}

QString frmMain::printedName() const
{
    // ChordName keeps its value after Clear. What is copied as text, added to the sheet or read
    // aloud should match the picture, so it goes through this method.
    return Naming->state().printed ? ChordName : QString();
}

void frmMain::updateDescription()
{
    // Called after each change History reports, so a screen reader gets the fingering as it is
    // now, with the name left out once it has been erased.
    picChord->setAccessibleDescription(
        QString::fromStdString(describeDiagram(Chord, printedName().toStdString())));
}

void frmMain::picChord_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double X, double Y)
{
    // Opened before anything is tested, so the early return below ends it too. The two states are
    // then equal and no step is pushed.
    const auto change = History->change(DiagramCommand::Press);
    const int16_t ClickX = RoundHalfEven(X);
    const int16_t ClickY = RoundHalfEven(Y);
    // The styled places are the ones on screen: left-handed, a press on the right lands on string
    // 1.
    const DiagramGeometry shown = shownGeometry();
    // Row 0 is the row above the grid and toggles the string between open and muted. The other
    // rows count from the top fret: with top fret 5, row 3 is fret 5 + 3 - 1 = 7.
    const int16_t mFret = SelectedFret(shown, ClickY);
    const int16_t mString = SelectedString(shown, ClickX);
    // A short string is not there to press between the nut and the fret it starts at.
    if (mFret >= 1 && !pressable(*CurrentInstrument, mString, Chord.TopFret + mFret - 1))
        return;
    DrawDot(mString, mFret);
    GetInterval();
}

// Only a pressed string takes a finger; a key on any other changes nothing.
void frmMain::picChord_Finger(int mString, char finger)
{
    // A value below 1 is a string that is open or muted. The test on mString comes first and keeps
    // both indexes in range.
    if (mString < 1 || mString > Chord.Strings || Chord.Frets[mString] < 1)
        return;
    const auto change = History->change(DiagramCommand::Finger);
    Fingers[mString - 1] = finger;
    // The redraw leaves the name out, so a printed one is drawn again as it was. The finger has no
    // part in the naming, and GetInterval could replace a name the user picked.
    SetFrets();
    if (Naming->state().printed)
        ShowName(ChordName);
}

DiagramGeometry frmMain::shownGeometry() const
{
    // Geometry itself stays the standard one. Use this result for anything compared with positions
    // on the screen.
    return styledGeometry(Geometry, View->style());
}

void frmMain::mnuView_Click(const DiagramStyle &style)
{
    // No Change is opened, since a style is not an edit. The focus cell and the boxes follow so
    // that they still lie with the strings they belong to. A sheet opened later takes the style in
    // sheet().
    picChord->setStyle(style);
    picChordCell->setGeometry(shownGeometry());
    placeTuning();
    if (Sheet)
        Sheet->setDiagramStyle(style);
}

void frmMain::imgUp_Click()
{
    const auto change = History->change(DiagramCommand::TopFret);
    // At the lowest top fret the naming below still runs, so a name that Clear erased is printed
    // again, and that alone makes an undo step.
    if (Chord.TopFret > Fingering::MinTopFret)
        --Chord.TopFret;
    SetFrets();
    GetInterval();
}

void frmMain::imgDown_Click()
{
    const auto change = History->change(DiagramCommand::TopFret);
    // The upper limit works the same way: the fret stays and the diagram is named again.
    if (Chord.TopFret < Fingering::MaxTopFret)
        ++Chord.TopFret;
    SetFrets();
    GetInterval();
}

void frmMain::cmdClear_Click()
{
    const auto change = History->change(DiagramCommand::Clear);
    // Set before ClearFrets, which draws the picture and would otherwise show the old top fret.
    Chord.TopFret = 1;
    ClearFrets();
    // Marks the name as not printed. ChordName is left alone, so saving a picture afterwards still
    // proposes it.
    Naming->clear();
}

void frmMain::cmdCopy_Click()
{
    CopyPicture(picChord->image());
}

void frmMain::mnuSaveImage_Click()
{
    // Passes ChordName and not printedName, as it serves for the file's name and not for the
    // picture.
    SaveImageAs(this, *CD1, picChord->image(), ChordName);
}

void frmMain::mnuExportImage_Click()
{
    Exporter->ExportImage(this, *CD1, picChord->diagram(), ChordName);
}

void frmMain::mnuCopyVector_Click()
{
    ExportCommands::CopyAsVector(picChord->diagram());
}

void frmMain::mnuCopyText_Click()
{
    CopyAsText(Chord, printedName());
}

void frmMain::mnuCopyChordPro_Click()
{
    CopyAsChordPro(Chord, Fingers, printedName(), *CurrentInstrument, Capo->fret());
}

// A carried name becomes the printed name, so Copy as Text, Clear, Paste gives back the same
// diagram with the same name; text without one is named as a press would name it.
void frmMain::mnuPaste_Click()
{
    // Read before a Change is opened: when there is nothing to paste, the diagram and the history
    // stay untouched.
    const auto pasted = PasteDiagram(this, *CurrentInstrument);
    if (!pasted)
        return;
    const auto change = History->change(DiagramCommand::Paste);
    // The spare slot doesn't come from the pasted text, yet History compares it as part of the
    // state. Keeping it means that pasting the diagram already shown, with the same fingers and
    // name, leaves no step.
    const int16_t spare = Chord.Frets[0];
    Chord = pasted->fingering;
    Chord.Frets[0] = spare;
    Fingers =
        pasted->fingers ? chosenFingers(Chord, *pasted->fingers) : nothingChosen(Chord.Strings);
    SetFrets();
    if (pasted->name.empty()) {
        GetInterval();
    } else {
        const QString name = QString::fromStdString(pasted->name);
        Naming->carry(name);
        ShowName(name);
    }
}

// The voicing chosen replaces the fingering and its top fret, and is named as a press would name
// it: with Chart Names on, that prints the chord asked for.
void frmMain::mnuFindChord_Click()
{
    const ChordOnDiagram chord = currentChord();
    // Empty for the guitar, which selects the dialog made from openStrings. Another instrument
    // passes its own string tuning, and falls back to the same dialog when stringTuning has no
    // value.
    const auto tuning = CurrentInstrument != &guitar() ? chord.stringTuning() : std::nullopt;
    const auto made = tuning
        ? std::make_unique<FindChordDialog>(*tuning, Chord, Naming->spelling(), this)
        : std::make_unique<FindChordDialog>(chord.openStrings(), Chord, Naming->spelling(), this);
    FindChordDialog &dialog = *made;
    dialog.setDiagramStyle(View->style());
    dialog.setPlayer(Sound->player());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = dialog.chosenFingering();
    if (!chosen)
        return;
    // Opened after the dialog has closed, so the step does not span the dialog's event loop and a
    // cancel never touches the history.
    const auto change = History->change(DiagramCommand::FindChord);
    const int16_t spare = Chord.Frets[0];
    Chord = *chosen;
    Chord.Frets[0] = spare;
    Fingers = nothingChosen(Chord.Strings);
    SetFrets();
    GetInterval();
}

void frmMain::mnuExit_Click()
{
    close();
}

// The program ends with this window: the sheet's changes are saved, or kept by cancelling.
void frmMain::closeEvent(QCloseEvent *event)
{
    // close() returns false when the sheet refuses to close, and this window then stays open as
    // well. Without a sheet there is nothing to ask.
    if (Sheet && !Sheet->close()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

SheetWindow *frmMain::sheet()
{
    // Built on first use and kept from then on. The style, the player and the preferences are
    // handed over here because mnuView_Click and keepPreferences reach a sheet only if it exists
    // already.
    if (!Sheet) {
        Sheet = std::make_unique<SheetWindow>();
        connect(Sheet.get(), &SheetWindow::loadRequested, this, &frmMain::loadFromSheet);
        Sheet->setDiagramStyle(View->style());
        Sheet->setPlayer(Sound->player());
        placeBeside(Sheet.get(), this);
        if (Kept)
            Sheet->setPreferences(Kept->preferences());
    }
    return Sheet.get();
}

void frmMain::mnuAddToSheet_Click()
{
    SheetDiagram diagram;
    diagram.fingering = Chord;
    // The spare slot belongs to this window's editing state, so it is zeroed and does not travel
    // into the sheet.
    diagram.fingering.Frets[0] = 0;
    diagram.instrument = CurrentInstrument;
    diagram.tuning = SheetTuning(static_cast<int>(txtTuning.size()), std::string());
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        diagram.tuning[static_cast<std::size_t>(k)] = txtTuning[k]->text().toStdString();
    diagram.name = printedName().toStdString();
    // Stored when the user chose at least one finger. Otherwise the field stays unset, and loading
    // the diagram later gives nothingChosen, leaving the fingers to the suggestion.
    if (anyChosen(Fingers))
        diagram.fingers = diagramFingers(Chord, Fingers, *CurrentInstrument, Capo->fret());
    sheet()->addDiagram(diagram);
}

void frmMain::mnuShowSheet_Click()
{
    sheet()->showSheet();
}

// As a paste: the sheet's name is printed as carried, a diagram without one is named afresh.
void frmMain::loadFromSheet(const SheetDiagram &diagram)
{
    // A fingering whose strings don't match its instrument is turned away before anything changes;
    // the boxes, Chord and Fingers have to agree on the count.
    if (diagram.fingering.Strings != diagram.instrument->strings())
        return;
    {
        // A diagram of another instrument switches the window to it, within the same step.
        const auto change = History->change(DiagramCommand::Load);
        // Comes before the fingering and the notes, because switching replaces the boxes and
        // resets Chord's strings.
        setInstrument(*diagram.instrument);
        const int16_t spare = Chord.Frets[0];
        Chord = diagram.fingering;
        Chord.Frets[0] = spare;
        Fingers =
            diagram.fingers ? chosenFingers(Chord, *diagram.fingers) : nothingChosen(Chord.Strings);
        // Stops at the shorter of the two lists. A box without a stored note keeps the text it
        // has.
        for (qsizetype k = 0; k < txtTuning.size() && k < qsizetype(diagram.tuning.size()); ++k)
            txtTuning[k]->setText(
                QString::fromStdString(diagram.tuning[static_cast<std::size_t>(k)]));
        SetFrets();
        if (diagram.name.empty()) {
            GetInterval();
        } else {
            const QString name = QString::fromStdString(diagram.name);
            Naming->carry(name);
            ShowName(name);
        }
    }
    // By now the block has ended and the step has been pushed, so raising the window is not part
    // of it.
    raise();
    activateWindow();
}

void frmMain::keepPreferences(Preferences *preferences)
{
    // Preferences are read and shown through these two functions, which use View, Naming, Zoom,
    // Exporter and CD1, so all of those must exist before either one runs.
    Kept = new WindowPreferences(
        preferences, this, [this] { return shownPreferences(); },
        [this](const PreferenceValues &values) { showPreferences(values); });
    Kept->addTo(View->menu());
    if (Sheet)
        Sheet->setPreferences(preferences);
}

PreferenceValues frmMain::shownPreferences() const
{
    // Starts from the kept values and overwrites those this window knows, so settings held
    // elsewhere pass through unchanged.
    PreferenceValues values = Kept->preferences()->values();
    values.style = View->style();
    values.chartNames = Naming->chartNames();
    values.spelling = Naming->spelling();
    values.zoom = Zoom->zoom();
    values.exportFormat = Exporter->choice().format;
    values.exportWidth = Exporter->choice().width;
    values.imageFolder = CD1->InitDir;
    return values;
}

void frmMain::showPreferences(const PreferenceValues &values)
{
    // setStyle reports through styleChanged, and in this way the picture, the boxes, the label
    // items and an open sheet follow without being set here.
    View->setStyle(values.style);
    Naming->setChartNames(values.chartNames);
    Naming->setSpelling(values.spelling);
    Zoom->setZoom(values.zoom);
    Exporter->setChoice({values.exportFormat, values.exportWidth});
    CD1->InitDir = values.imageFolder;
}

void frmMain::mnuAbout_Click()
{
    frmAbout dialog(this);
    dialog.exec();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The popup opens on release, and only with the pointer still inside the box, so a press can
    // be called off by dragging away. Returning true keeps the event from the box.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int k = 0; k < txtTuning.size(); ++k) {
            if (watched == txtTuning[k] && mouse->button() == Qt::LeftButton
                && txtTuning[k]->rect().contains(mouse->position().toPoint())) {
                txtTuning_Click(k, QCursor::pos());
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // The keys that open a drop-down list open the note popup, below the box.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F4
            || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
        // Keys that don't open the list, and events from other widgets, fall through to the base
        // class. The popup is placed at the box's lower left corner, converted to screen
        // coordinates.
        for (int k = 0; k < txtTuning.size(); ++k) {
            if (watched == txtTuning[k] && opens) {
                txtTuning_Click(k, txtTuning[k]->mapToGlobal(QPoint(0, txtTuning[k]->height())));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::txtTuning_Click(int index, const QPoint &at)
{
    // One popup serves all the boxes and its items know just their note, so the box is remembered
    // here for mnuTune_Click.
    ActiveTuningBox = txtTuning[index];
    const QString note = ActiveTuningBox->text();
    // Checks the item whose text equals the box's note and clears the others; a text that matches
    // none leaves them all unchecked.
    for (QAction *item : mnuTune)
        item->setChecked(item->text() == note);
    mnuPop->exec(at);
}

void frmMain::mnuTune_Click(int index)
{
    // When no box is remembered nothing is altered, so this Change ends without a step.
    const auto change = History->change(DiagramCommand::Tuning);
    if (ActiveTuningBox)
        ActiveTuningBox->setText(mnuTune[index]->text());
}

void frmMain::mnuStandard_Click(int index)
{
    const auto change = History->change(DiagramCommand::Preset);
    // The boxes are filled before cmdClear_Click, whose SetFrets reads them. Its Clear is nested
    // in this Change, so the notes and the emptied diagram are undone together as one Preset step.
    const QStringList notes = presetNotes(index);
    for (qsizetype k = 0; k < txtTuning.size(); ++k)
        txtTuning[k]->setText(notes[k]);
    cmdClear_Click();
}

// One step, like a tuning change. A name Velvane chose is chosen again for what now sounds; a
// name the user picked or typed stays.
void frmMain::mnuCapo_Click(int fret)
{
    const auto change = History->change(DiagramCommand::Capo);
    // The menu and the picture each keep the fret, so both are told. The menu must come before
    // GetInterval, because currentChord takes the capo from it.
    Capo->setFret(fret);
    picChord->setCapo(fret);
    SetFrets();
    // When no name is printed, as after Clear, moving the capo does not bring one back; SetFrets
    // has then drawn all there is to show.
    const ChordNaming::State naming = Naming->state();
    if (naming.printed && naming.choice.kind == ChordNaming::Choice::Kind::Normal)
        GetInterval();
    else if (naming.printed)
        ShowName(ChordName);
}
