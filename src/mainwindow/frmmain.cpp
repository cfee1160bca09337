#include "frmmain.h"

#include "capomenu.h"
#include "chordnaming.h"
#include "commondialog.h"
#include "diagramview.h"
#include "edithistory.h"
#include "exportcommands.h"
#include "findchorddialog.h"
#include "focuscell.h"
#include "frmabout.h"
#include "imagecommands.h"
#include "imagecontrol.h"
#include "messagebox.h"
#include "picchord.h"
#include "sheetwindow.h"
#include "soundcommands.h"
#include "spokenname.h"
#include "tables.h"
#include "textcommands.h"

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

#include <string>

namespace {

// The window is laid out in twips at 15 twips per pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                 height / TwipsPerPixel);
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ctrl+1 for the first preset tuning, Ctrl+2 for the next...
QKeySequence presetShortcut(int index)
{
    return index < 9 ? QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + index)) : QKeySequence();
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velvane"));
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
    QFont regular = font();
    regular.setBold(false); // explicit, so it is not inherited from the bold frame

    static constexpr const char *initialNotes[6] = {"E", "A", "D", "G", "B", "E"};
    for (int k = 0; k < 6; ++k) {
        auto *label = new QLabel(QStringLiteral("String %1").arg(k + 1), Frame1);
        label->setObjectName(QStringLiteral("lblTuning(%1)").arg(k));
        label->setGeometry(twips(120 + 600 * k, 240, 615, 255));
        label->setFont(regular);
        lblTuning[k] = label;

        auto *box = new QLineEdit(QString::fromLatin1(initialNotes[k]), Frame1);
        box->setObjectName(QStringLiteral("txtTuning(%1)").arg(k));
        box->setGeometry(twips(120 + 600 * k, 480, 615, 285));
        box->setFont(regular);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setCursor(Qt::WhatsThisCursor);
        box->installEventFilter(this);
        box->setAccessibleName(QStringLiteral("String %1 open note").arg(k + 1));
        box->setAccessibleDescription(QStringLiteral("Space opens the list of notes"));
        txtTuning[k] = box;
    }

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
    QWidget::setTabOrder(cmdCopy, txtTuning[0]);
    for (int k = 0; k < 5; ++k)
        QWidget::setTabOrder(txtTuning[k], txtTuning[k + 1]);
    QWidget::setTabOrder(txtTuning[5], cmdClear);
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
        updateDescription();
    });
    mnuChord->addSeparator();
    mnuAddToSheet = action(mnuChord, "mnuAddToSheet", QStringLiteral("Add to Sheet"),
                           &frmMain::mnuAddToSheet_Click);
    mnuShowSheet = action(mnuChord, "mnuShowSheet", QStringLiteral("Show Sheet"),
                          &frmMain::mnuShowSheet_Click);

    mnuTuning = menuBar()->addMenu(QStringLiteral("&Tuning"));
    mnuTuning->setObjectName(QStringLiteral("mnuTuning"));
    QAction *standard = mnuTuning->addAction(fromView(Tunings[0][0]));
    standard->setObjectName(QStringLiteral("mnuStandard(0)"));
    standard->setShortcut(presetShortcut(0));
    connect(standard, &QAction::triggered, this, [this] { mnuStandard_Click(0); });
    mnuStandard.append(standard);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = action(mnuHelp, "mnuAbout", QStringLiteral("About"), &frmMain::mnuAbout_Click);
    View = new DiagramView(this);
    View->addTo(menuBar(), mnuHelp->menuAction());
    connect(View, &DiagramView::styleChanged, this, &frmMain::mnuView_Click);
    Sound = new SoundCommands(
        this, picChord, *CD1, [this] { return currentChord(); }, [this] { return ChordName; });
    Sound->addTo(mnuFil, mnuSep1, mnuChord, View->menu());
    // After the press itself, which was connected first.
    connect(picChord, &PicChord::MouseDown, Sound, &SoundCommands::pressed);
    connect(picChordCell, &FocusCell::MouseDown, Sound, &SoundCommands::pressed);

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
    for (int j = 0; j < 12; ++j) {
        QAction *item = mnuPop->addAction(fromView(Notes[j + 1]));
        item->setObjectName(QStringLiteral("mnuTune(%1)").arg(j));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, j] { mnuTune_Click(j); });
        mnuTune[j] = item;
    }
}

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

void frmMain::SetTunings()
{
    for (size_t i = 1; i < Tunings.size(); ++i) {
        if (Tunings[i][0].empty())
            continue;
        const int n = static_cast<int>(mnuStandard.size());
        QAction *item = mnuTuning->addAction(fromView(Tunings[i][0]));
        item->setObjectName(QStringLiteral("mnuStandard(%1)").arg(n));
        item->setShortcut(presetShortcut(n));
        connect(item, &QAction::triggered, this, [this, n] { mnuStandard_Click(n); });
        mnuStandard.append(item);
    }
}

void frmMain::ClearFrets()
{
    Chord.ClearFrets();
    Fingers = NothingChosen;
    SetFrets();
}

void frmMain::SetFrets()
{
    picChord->drawFrets(Geometry, Chord, Fingers);
}

void frmMain::DrawDot(int16_t mString, int16_t mFret)
{
    const int16_t before = mString >= 1 && mString <= 6 ? Chord.Frets[mString] : 0;
    Chord.DrawDot(mString, mFret);
    // A finger chosen for a string belongs to where it was pressed.
    if (mString >= 1 && mString <= 6 && Chord.Frets[mString] != before)
        Fingers[mString - 1] = NotChosen;
    SetFrets();
}

void frmMain::GetInterval()
{
    ShowName(Naming->nameChord());
}

// The boxes are read afresh at every naming: they are the tuning.
ChordOnDiagram frmMain::currentChord() const
{
    ChordOnDiagram chord {Chord, {}};
    for (size_t k = 0; k < 6; ++k)
        chord.openNotes[k] = txtTuning[k]->text().toStdString();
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
    DiagramState state;
    state.Chord = Chord;
    state.Fingers = Fingers;
    for (size_t k = 0; k < 6; ++k)
        state.Tuning[k] = txtTuning[k]->text();
    state.ChordName = ChordName;
    state.Naming = Naming->state();
    state.Capo = Capo->fret();
    return state;
}

// Draws the saved name rather than naming again: a tuning changed since then would give another.
void frmMain::setDiagramState(const DiagramState &state)
{
    Chord = state.Chord;
    Fingers = state.Fingers;
    for (size_t k = 0; k < 6; ++k)
        txtTuning[k]->setText(state.Tuning[k]);
    Naming->setState(state.Naming);
    Capo->setFret(state.Capo);
    picChord->setCapo(state.Capo);
    SetFrets();
    ChordName = state.ChordName;
    if (state.Naming.printed)
        ShowName(state.ChordName);
}

QString frmMain::printedName() const
{
    return Naming->state().printed ? ChordName : QString();
}

void frmMain::updateDescription()
{
    picChord->setAccessibleDescription(
        QString::fromStdString(describeDiagram(Chord, printedName().toStdString())));
}

void frmMain::picChord_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double X, double Y)
{
    const auto change = History->change(DiagramCommand::Press);
    const int16_t ClickX = RoundHalfEven(X);
    const int16_t ClickY = RoundHalfEven(Y);
    const DiagramGeometry shown = shownGeometry();
    const int16_t mFret = SelectedFret(shown, ClickY);
    const int16_t mString = SelectedString(shown, ClickX);
    DrawDot(mString, mFret);
    GetInterval();
}

// Only a pressed string takes a finger; a key on any other changes nothing.
void frmMain::picChord_Finger(int mString, char finger)
{
    if (mString < 1 || mString > 6 || Chord.Frets[mString] < 1)
        return;
    const auto change = History->change(DiagramCommand::Finger);
    Fingers[mString - 1] = finger;
    SetFrets();
    if (Naming->state().printed)
        ShowName(ChordName);
}

DiagramGeometry frmMain::shownGeometry() const
{
    return styledGeometry(Geometry, View->style());
}

void frmMain::mnuView_Click(const DiagramStyle &style)
{
    picChord->setStyle(style);
    picChordCell->setGeometry(shownGeometry());
    if (Sheet)
        Sheet->setDiagramStyle(style);
}

void frmMain::imgUp_Click()
{
    const auto change = History->change(DiagramCommand::TopFret);
    if (Chord.TopFret > Fingering::MinTopFret)
        --Chord.TopFret;
    SetFrets();
    GetInterval();
}

void frmMain::imgDown_Click()
{
    const auto change = History->change(DiagramCommand::TopFret);
    if (Chord.TopFret < Fingering::MaxTopFret)
        ++Chord.TopFret;
    SetFrets();
    GetInterval();
}

void frmMain::cmdClear_Click()
{
    const auto change = History->change(DiagramCommand::Clear);
    Chord.TopFret = 1;
    ClearFrets();
    Naming->clear();
}

void frmMain::cmdCopy_Click()
{
    CopyPicture(picChord->image());
}

void frmMain::mnuSaveImage_Click()
{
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
    CopyAsChordPro(Chord, Fingers, printedName());
}

// A carried name becomes the printed name, so Copy as Text, Clear, Paste gives back the same
// diagram with the same name; text without one is named as a press would name it.
void frmMain::mnuPaste_Click()
{
    const auto pasted = PasteDiagram(this);
    if (!pasted)
        return;
    const auto change = History->change(DiagramCommand::Paste);
    const int16_t spare = Chord.Frets[0];
    Chord = pasted->fingering;
    Chord.Frets[0] = spare;
    Fingers = pasted->fingers ? chosenFingers(Chord, *pasted->fingers) : NothingChosen;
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
    FindChordDialog dialog(chord.openStrings(), Chord, Naming->spelling(), this);
    dialog.setDiagramStyle(View->style());
    dialog.setPlayer(Sound->player());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = dialog.chosenFingering();
    if (!chosen)
        return;
    const auto change = History->change(DiagramCommand::FindChord);
    const int16_t spare = Chord.Frets[0];
    Chord = *chosen;
    Chord.Frets[0] = spare;
    Fingers = NothingChosen;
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
    if (Sheet && !Sheet->close()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

SheetWindow *frmMain::sheet()
{
    if (!Sheet) {
        Sheet = std::make_unique<SheetWindow>();
        connect(Sheet.get(), &SheetWindow::loadRequested, this, &frmMain::loadFromSheet);
        Sheet->setDiagramStyle(View->style());
        Sheet->setPlayer(Sound->player());
    }
    return Sheet.get();
}

void frmMain::mnuAddToSheet_Click()
{
    SheetDiagram diagram;
    diagram.fingering = Chord;
    diagram.fingering.Frets[0] = 0;
    for (size_t k = 0; k < 6; ++k)
        diagram.tuning[k] = txtTuning[k]->text().toStdString();
    diagram.name = printedName().toStdString();
    if (anyChosen(Fingers))
        diagram.fingers = shownFingers(Chord, Fingers);
    sheet()->addDiagram(diagram);
}

void frmMain::mnuShowSheet_Click()
{
    sheet()->showSheet();
}

// As a paste: the sheet's name is printed as carried, a diagram without one is named afresh.
void frmMain::loadFromSheet(const SheetDiagram &diagram)
{
    // The window's box is the six-string guitar's; other instruments' diagrams stay on the sheet.
    if (diagram.instrument != &guitar() || diagram.fingering.Strings != Chord.Strings) {
        showMessage(this, QMessageBox::Information, QStringLiteral("Velvane"),
                    QStringLiteral("This diagram is for the %1. The main window draws diagrams "
                                   "for the six-string guitar only; the sheet shows, saves and "
                                   "exports it as it is.")
                        .arg(QString::fromUtf8(diagram.instrument->name.data(),
                                               qsizetype(diagram.instrument->name.size()))
                                 .toLower()));
        return;
    }
    {
        const auto change = History->change(DiagramCommand::Load);
        const int16_t spare = Chord.Frets[0];
        Chord = diagram.fingering;
        Chord.Frets[0] = spare;
        Fingers = diagram.fingers ? chosenFingers(Chord, *diagram.fingers) : NothingChosen;
        for (size_t k = 0; k < 6; ++k)
            txtTuning[k]->setText(QString::fromStdString(diagram.tuning[k]));
        SetFrets();
        if (diagram.name.empty()) {
            GetInterval();
        } else {
            const QString name = QString::fromStdString(diagram.name);
            Naming->carry(name);
            ShowName(name);
        }
    }
    raise();
    activateWindow();
}

void frmMain::mnuAbout_Click()
{
    frmAbout dialog(this);
    dialog.exec();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int k = 0; k < 6; ++k) {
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
        for (int k = 0; k < 6; ++k) {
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
    ActiveTuningBox = txtTuning[index];
    const QString note = ActiveTuningBox->text();
    for (QAction *item : mnuTune)
        item->setChecked(item->text() == note);
    mnuPop->exec(at);
}

void frmMain::mnuTune_Click(int index)
{
    const auto change = History->change(DiagramCommand::Tuning);
    if (ActiveTuningBox)
        ActiveTuningBox->setText(mnuTune[index]->text());
}

void frmMain::mnuStandard_Click(int index)
{
    const auto change = History->change(DiagramCommand::Preset);
    for (int s = 1; s <= 6; ++s)
        txtTuning[s - 1]->setText(fromView(Tunings[index][s]));
    cmdClear_Click();
}

// One step, like a tuning change. A name Velvane chose is chosen again for what now sounds; a
// name the user picked or typed stays.
void frmMain::mnuCapo_Click(int fret)
{
    const auto change = History->change(DiagramCommand::Capo);
    Capo->setFret(fret);
    picChord->setCapo(fret);
    SetFrets();
    const ChordNaming::State naming = Naming->state();
    if (naming.printed && naming.choice.kind == ChordNaming::Choice::Kind::Normal)
        GetInterval();
    else if (naming.printed)
        ShowName(ChordName);
}
