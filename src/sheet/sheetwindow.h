#pragma once

// The chord sheet window: a song's diagrams collected from the main window, shown in a grid of
// N columns (the user's choice) under the song's title. The main window creates it, hands it a
// diagram at Chord > Add to Sheet (addDiagram) and shows it at Chord > Show Sheet; a double-click
// or Enter on a diagram sends it back (loadRequested), and the main window loads it as one undo
// step of its own.
//
// The window owns the sheet (SheetModel), its file name and its own undo stack: every edit (add,
// drag or Move Left/Right, Delete, F2, the title) is a command of sheetcommands.h. The undo
// stack's clean state is the saved state, shown by the [*] mark of the window title. Files are
// ChordPro text (sheetfile.h): New, Open..., Save, Save As...; Export Sheet... writes the whole
// sheet as PNG, SVG or PDF (sheetexport.h) and Export Diagrams... one file per diagram
// (diagramfiles.h). Closing the window closes the sheet, asking first to save changes; the main
// window asks the same before the program ends (maybeSave).
//
// A file with lyrics is a song: the window then shows its song page (songpane.h) in place of the
// grid, with the diagrams of every chord the song uses, and the Sheet menu's Transpose and Capo
// and File > Export Song... work on it; Save writes the song back as it was read, with the
// changes made. Chord > Add to Sheet then gives the chord of that name the diagram added.
// The Sheet menu plays the diagrams (sheetplayback.h) through the player the main window lends.

#include "diagramsexportdialog.h"
#include "sheetexport.h"
#include "song.h"

#include <QMainWindow>

class ChordPlayer;
class CommonDialog;
class QAction;
class QLineEdit;
class QSpinBox;
class QUndoStack;
class SheetGrid;
class SheetModel;
class SongPane;
class QStackedWidget;
class SheetPlayback;

class Preferences;
class RecentMenu;

class SheetWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SheetWindow(QWidget *parent = nullptr);
    ~SheetWindow() override;

    // Adds the diagram at the end as one undo step, selects it, and shows the window if it was
    // hidden, leaving the focus where it is.
    void addDiagram(const SheetDiagram &diagram);
    // Shows the window in front.
    void showSheet();
    // The look of the diagrams in the grid and in every export: the main window's View menu.
    void setDiagramStyle(const DiagramStyle &style);
    // The main window's player, for the Sheet menu.
    void setPlayer(ChordPlayer *player);
    // With unsaved changes asks whether to save them (Save, Discard, Cancel) and saves if asked.
    // False when the user cancelled or the save failed: the sheet must stay open.
    bool maybeSave();
    // Opens a sheet or song file as Open... does once its name is chosen; false when the file
    // could not be read, which a box has said.
    bool openFile(const QString &path);

    // Keeps the recent files and the dialogs' folder in `preferences` from now on, starting from
    // what it holds.
    void setPreferences(Preferences *preferences);

    const SheetModel &model() const { return *m_model; }
    QString filePath() const { return m_filePath; }

signals:
    void loadRequested(const SheetDiagram &diagram);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void startSheet(ChordSheet sheet, const QString &filePath, Song song = {});
    bool songShown() const;
    bool writeFile(const QString &path, QString *reason) const;
    void updateWindowTitle();
    void updateActions();
    int currentRow() const;
    void select(int row);
    QString proposedName() const;

    void newSheet();
    void open();
    bool save();
    bool saveAs();
    void exportSheet();
    void exportDiagrams();
    void commitTitle();
    void rename();
    void remove();
    void moveBy(int step);
    void moveTo(int from, int to);
    void loadCurrent();
    void openRecent(const QString &path);
    void remember(const QString &path);
    void keepFolder();

    SheetModel *m_model = nullptr;
    QUndoStack *m_undo = nullptr;
    SheetGrid *m_grid = nullptr;
    SongPane *m_song = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_header = nullptr;
    QLineEdit *m_title = nullptr;
    QSpinBox *m_columns = nullptr;
    CommonDialog *m_dialog = nullptr;
    SheetPlayback *m_playback = nullptr;
    RecentMenu *m_recent = nullptr;
    Preferences *m_preferences = nullptr;
    QString m_filePath;
    SheetExportChoice m_exportChoice;
    DiagramsExportChoice m_diagramsChoice;

    QAction *m_new = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_exportSheet = nullptr;
    QAction *m_exportDiagrams = nullptr;
    QAction *m_close = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_rename = nullptr;
    QAction *m_remove = nullptr;
    QAction *m_moveLeft = nullptr;
    QAction *m_moveRight = nullptr;
    QAction *m_load = nullptr;

    friend class tst_SheetWindow;
};
