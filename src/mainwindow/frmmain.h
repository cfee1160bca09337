#pragma once

// Velvane's main window. It owns all of the program's state — the diagram geometry, the fingering
// with its top fret, the last chord name and the tuning box whose popup was opened last — and wires
// the libraries together: a press on picChord goes through the hit test (diagram) to DrawDot
// (theory), the redraw (diagram) and the naming (theory), whose name is drawn last. The open-string
// notes live only in the six tuning boxes, which the note popup and the preset tunings write and
// every naming reads. Which name the naming prints (the classic one, a chart reading, a typed
// one) is the choice of ChordNaming, which owns those Chord menu items. Every handler that changes
// the diagram runs inside a change of the undo history (edithistory.h), which snapshots the state
// (diagramstate.h) before and after; undo and redo put a snapshot back. The keyboard reaches the
// diagram through its focus cell (focuscell.h), which also chooses fingers, and the Edit menu
// copies and pastes fingerings as text (textcommands.h). Chord > Find Chord... (findchorddialog.h)
// puts a chord's voicing on the diagram, which is then named as a press would be. Chord > Add to
// Sheet hands the diagram to the chord sheet window (sheetwindow.h), created at its first use,
// which sends a diagram back to be loaded as one undo step; before the program ends the sheet is
// asked to save its changes. The View menu (diagramview.h) chooses the style picChord shows the
// diagram in; presses are tested against where that style draws, and View > Dot Labels
// (dotlabelsmenu.h) what its dots say. The sound of the diagram (Play,
// Play on Press, Export Sound...) is soundcommands.h's, whose player the finder and the sheet
// borrow. View > Instrument (instrumentmenu.h) switches the instrument the window draws for, as
// an undo step: the diagram's strings, the tuning boxes (tuningboxes.h) and the Tuning menu's
// presets follow it; the six-string guitar is the default. Tuning > Capo (capomenu.h) puts a capo
// on: the naming then names what sounds.

#include "diagramstate.h"
#include "diagramstyle.h"
#include "fingering.h"
#include "geometry.h"
#include "instrument.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CapoMenu;
class ChordNaming;
struct ChordOnDiagram;
class CommonDialog;
class DiagramView;
class DotLabelsMenu;
class ExportCommands;
class EditHistory;
class FocusCell;
class ImageControl;
class InstrumentMenu;
class PicChord;
class Preferences;
struct PreferenceValues;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class SheetWindow;
class SoundCommands;
class WindowPreferences;
class WindowZoom;
struct SheetDiagram;

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Shows the choices `preferences` keeps and keeps every change of them from now on; without
    // it the window starts as the classic program and remembers nothing.
    void keepPreferences(Preferences *preferences);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void Form_Load();

    void SetTunings();
    void ClearFrets();
    void SetFrets();
    void DrawDot(int16_t mString, int16_t mFret);
    void GetInterval();
    ChordOnDiagram currentChord() const;
    void ShowName(const QString &name);

    DiagramState diagramState() const;
    void setDiagramState(const DiagramState &state);
    QString printedName() const;
    void updateDescription();

    void picChord_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X,
                            double Y);
    void picChord_Finger(int mString, char finger);
    void mnuView_Click(const DiagramStyle &style);
    DiagramGeometry shownGeometry() const;
    void imgUp_Click();
    void imgDown_Click();
    void cmdClear_Click();
    void cmdCopy_Click();
    void mnuSaveImage_Click();
    void mnuExportImage_Click();
    void mnuCopyVector_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuCopyText_Click();
    void mnuCopyChordPro_Click();
    void mnuPaste_Click();
    void mnuFindChord_Click();
    void txtTuning_Click(int index, const QPoint &at);
    void mnuTune_Click(int index);
    void mnuStandard_Click(int index);
    void mnuCapo_Click(int fret);
    void mnuAddToSheet_Click();
    void mnuShowSheet_Click();
    SheetWindow *sheet();
    void loadFromSheet(const SheetDiagram &diagram);
    PreferenceValues shownPreferences() const;
    void showPreferences(const PreferenceValues &values);
    void mnuInstrument_Click(const Instrument *instrument);
    void setInstrument(const Instrument &instrument);
    void placeTuning();
    QStringList presetNotes(int index) const;

    DiagramGeometry Geometry; // StringX, FretY
    Fingering Chord; // Frets, TopFret
    FingerChoices Fingers = NothingChosen;
    QString ChordName;
    QLineEdit *ActiveTuningBox = nullptr;
    const Instrument *CurrentInstrument = &guitar();

    QGroupBox *Frame1 = nullptr;
    QList<QLabel *> lblTuning; // string 1 first
    QList<QLineEdit *> txtTuning;
    PicChord *picChord = nullptr;
    ImageControl *imgUp = nullptr;
    ImageControl *imgDown = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdCopy = nullptr;
    CommonDialog *CD1 = nullptr;
    std::unique_ptr<ExportCommands> Exporter;
    FocusCell *picChordCell = nullptr;
    EditHistory *History = nullptr;
    std::unique_ptr<SheetWindow> Sheet;

    QMenu *mnuFil = nullptr;
    QAction *mnuSaveImage = nullptr;
    QAction *mnuExportImage = nullptr;
    QAction *mnuSep1 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuCopyText = nullptr;
    QAction *mnuCopyChordPro = nullptr;
    QAction *mnuPaste = nullptr;
    QMenu *mnuChord = nullptr;
    QAction *mnuClear = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuCopyVector = nullptr;
    QAction *mnuFindChord = nullptr;
    ChordNaming *Naming = nullptr;
    QAction *mnuAddToSheet = nullptr;
    QAction *mnuShowSheet = nullptr;
    QMenu *mnuTuning = nullptr;
    QList<QAction *> mnuStandard;
    CapoMenu *Capo = nullptr;
    DiagramView *View = nullptr;
    DotLabelsMenu *Labels = nullptr;
    SoundCommands *Sound = nullptr;
    WindowZoom *Zoom = nullptr;
    WindowPreferences *Kept = nullptr;
    InstrumentMenu *Instruments = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;
    QMenu *mnuPop = nullptr;
    std::array<QAction *, 12> mnuTune {};

    friend class tst_MainWindow;
    friend class tst_Export;
    friend class tst_HighDpi;
    friend class tst_ExportCommands;
    friend class tst_NamingMenus;
    friend class tst_Editing;
    friend class tst_DiagramView;
    friend class tst_FindChord;
    friend class tst_SheetWindow;
    friend class tst_Playback;
    friend class tst_WindowZoom;
    friend class tst_Preferences;
    friend class tst_InstrumentWindow;
    friend class tst_Capo;
    friend class tst_DotLabelsMenu;
};
