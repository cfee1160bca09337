/*
 * Runs a window that edits either a grid of chord diagrams or a whole song, with one model, one
 * undo stack and one file path behind both. Edits to the sheet are pushed as undo commands that
 * change the model, and the model's signals then refresh the title box and the menu items. New,
 * opening a file and closing all replace the content through startSheet, where the presence of a
 * song decides the page shown and, from then on, the file writer used. Text typed in the title box
 * reaches the undo stack only through commitTitle, so saving, exporting the sheet and the check
 * for unsaved changes call it first.
 */
#include "sheetwindow.h"

#include "commondialog.h"
#include "diagramfiles.h"
#include "messagebox.h"
#include "preferences.h"
#include "recentmenu.h"
#include "savedialog.h"
#include "sheetcommands.h"
#include "sheetexportdialog.h"
#include "sheetfile.h"
#include "sheetgrid.h"
#include "sheetmodel.h"
#include "sheetplayback.h"
#include "songpane.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Descriptions and patterns alternate, split by "|". open() appends a pair for all files in the
// same form; saveAs() uses this pair alone.
const QString SheetFilter =
    QStringLiteral("ChordPro sheet (*.cho;*.chordpro;*.pro)|*.cho;*.chordpro;*.pro");
// Problems listed in the box after an Open; the rest are counted.
constexpr int ProblemsListed = 12;

// `one` is returned as it stands, while `many` must contain %1 for the number: 3 with "%1 lines"
// gives "3 lines". Zero takes the `many` form.
QString plural(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? one : many.arg(count);
}

} // namespace

SheetWindow::SheetWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSheet"));
    // The model and the undo stack come first, since the grid, the song page and the menus are
    // handed them below.
    m_model = new SheetModel(this);
    m_undo = new QUndoStack(this);
    m_dialog = new CommonDialog(this);
    // Starting values for the first export of diagrams; each accepted export dialog replaces them
    // while the window lives.
    m_diagramsChoice = {QDir::homePath(), DefaultNameTemplate, 4 * MinPictureWidth};

    auto *client = new QWidget(this);
    setCentralWidget(client);
    m_title = new QLineEdit(client);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_title->setPlaceholderText(QStringLiteral("Song title"));
    m_title->setAccessibleName(QStringLiteral("Song title"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_title->setFont(big);
    // Emitted on Enter or when the box loses focus, so a title typed in one go becomes one undo
    // step, not one for each key.
    connect(m_title, &QLineEdit::editingFinished, this, &SheetWindow::commitTitle);

    m_columns = new QSpinBox(client);
    m_columns->setObjectName(QStringLiteral("spnColumns"));
    // The range goes in before the value, because a spin box clamps what it is given. The grid is
    // connected only after setValue, so this starting value does not reach setColumns; it is the
    // grid's own default.
    m_columns->setRange(MinSheetColumns, MaxSheetColumns);
    m_columns->setValue(SheetGrid::DefaultColumns);
    auto *columnsLabel = new QLabel(QStringLiteral("&Columns:"), client);
    columnsLabel->setBuddy(m_columns);

    m_grid = new SheetGrid(client);
    m_grid->setObjectName(QStringLiteral("grdSheet"));
    m_grid->setAccessibleName(QStringLiteral("Chord diagrams"));
    m_grid->setModel(m_model);
    connect(m_columns, &QSpinBox::valueChanged, m_grid, &SheetGrid::setColumns);
    connect(m_grid, &SheetGrid::moveRequested, this, &SheetWindow::moveTo);
    connect(m_grid, &QAbstractItemView::activated, this, &SheetWindow::loadCurrent);

    // Sharing the window's undo stack lets the song's edits count towards the same clean state
    // that maybeSave and the window title look at.
    m_song = new SongPane(m_undo, client);
    // A song's diagrams are copied into the model, so export and playback can read the model
    // whichever page is shown. Without a song the model holds the sheet itself and must not be
    // overwritten.
    connect(m_song, &SongPane::songChanged, this, [this] {
        if (m_song->hasSong())
            m_model->setSheet(m_song->sheet());
    });

    // The title and the column box sit in a widget of their own so that startSheet can hide both
    // at once for a song.
    m_header = new QWidget(client);
    auto *top = new QHBoxLayout(m_header);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_title, 1);
    top->addSpacing(12);
    top->addWidget(columnsLabel);
    top->addWidget(m_columns);
    m_pages = new QStackedWidget(client);
    m_pages->addWidget(m_grid);
    m_pages->addWidget(m_song);
    auto *layout = new QVBoxLayout(client);
    layout->addWidget(m_header);
    layout->addWidget(m_pages, 1);

    // Needs the song page, undo stack and model made above, and creates the items that
    // updateActions uses without a null check. It must therefore run before the connections to
    // updateActions below.
    createMenus();
    // The first call creates the status bar, so it has its place in the layout before the first
    // message.
    statusBar();

    // Undo and redo change the title without the box. Equal text is not set again, since setText
    // moves the cursor to the end and clears the line edit's own undo history.
    connect(m_model, &SheetModel::titleChanged, this, [this] {
        const QString title = QString::fromStdString(m_model->sheet().title());
        if (m_title->text() != title)
            m_title->setText(title);
    });
    connect(m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    // A change of the current index alone would miss some cases. With the last of three diagrams
    // current, a fourth added after it leaves the index as it was, yet Move Right must become
    // enabled.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SheetWindow::updateActions);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SheetWindow::updateActions);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &SheetWindow::updateActions);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SheetWindow::updateActions);
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // an earlier one would not follow the grid.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SheetWindow::updateActions);

    updateWindowTitle();
    updateActions();
    resize(560, 480);
    // The diagrams, not the title, take the keys first: the sheet's commands are for them, and
    // a line edit keeps some of their keys (Ctrl+E) for itself.
    m_grid->setFocus();
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::createMenus()
{
    // Creates one item in `menu`. The handler may be a member function or a lambda; the window is
    // the receiver either way, so the connection ends with it.
    auto action = [this](QMenu *menu, const char *name, const QString &caption, auto handler,
                         const QList<QKeySequence> &keys = {}) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcuts(keys);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFil"));
    m_new =
        action(file, "mnuNew", QStringLiteral("New"), &SheetWindow::newSheet, {QKeySequence::New});
    m_open = action(file, "mnuOpen", QStringLiteral("Open..."), &SheetWindow::open,
                    {QKeySequence(Qt::CTRL | Qt::Key_O)});
    m_recent = new RecentMenu(this);
    file->addMenu(m_recent->menu());
    connect(m_recent, &RecentMenu::openRequested, this, &SheetWindow::openRecent);
    m_save = action(file, "mnuSave", QStringLiteral("Save"), &SheetWindow::save,
                    {QKeySequence(Qt::CTRL | Qt::Key_S)});
    m_saveAs = action(file, "mnuSaveAs", QStringLiteral("Save As..."), &SheetWindow::saveAs,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    m_exportSheet = action(file, "mnuExportSheet", QStringLiteral("Export Sheet..."),
                           &SheetWindow::exportSheet, {QKeySequence(Qt::CTRL | Qt::Key_E)});
    m_exportDiagrams =
        action(file, "mnuExportDiagrams", QStringLiteral("Export Diagrams..."),
               &SheetWindow::exportDiagrams, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    // The song items belong to the song page and are only placed in these menus; updateActions
    // does not touch them.
    file->addAction(m_song->exportSongAction());
    file->addSeparator();
    // Goes through closeEvent, so the menu item asks about unsaved changes just as the window
    // frame's button does.
    m_close = action(file, "mnuClose", QStringLiteral("Close"), &QWidget::close,
                     {QKeySequence(Qt::CTRL | Qt::Key_W)});

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Actions made by the stack follow its state by themselves, enabled state and text included,
    // so updateActions leaves them out.
    m_undoAction = m_undo->createUndoAction(this);
    m_undoAction->setObjectName(QStringLiteral("mnuUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addAction(m_undoAction);
    m_redoAction = m_undo->createRedoAction(this);
    m_redoAction->setObjectName(QStringLiteral("mnuRedo"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(m_redoAction);
    edit->addSeparator();
    m_rename = action(edit, "mnuRename", QStringLiteral("Rename..."), &SheetWindow::rename,
                      {QKeySequence(Qt::Key_F2)});
    m_remove = action(edit, "mnuRemove", QStringLiteral("Remove"), &SheetWindow::remove,
                      {QKeySequence(Qt::Key_Delete)});
    m_moveLeft = action(edit, "mnuMoveLeft", QStringLiteral("Move Left"), [this] { moveBy(-1); },
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)});
    m_moveRight = action(edit, "mnuMoveRight", QStringLiteral("Move Right"), [this] { moveBy(1); },
                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)});
    edit->addSeparator();
    m_load =
        action(edit, "mnuLoad", QStringLiteral("Load into Main Window"), &SheetWindow::loadCurrent);
    m_load->setToolTip(QStringLiteral("Also a double-click or Enter on the diagram"));

    QMenu *song = menuBar()->addMenu(QStringLiteral("&Sheet"));
    song->setObjectName(QStringLiteral("mnuSheet"));
    song->addAction(m_song->transposeUpAction());
    song->addAction(m_song->transposeDownAction());
    song->addAction(m_song->transposeToKeyAction());
    song->addSeparator();
    song->addAction(m_song->capoAction());
    song->addSeparator();
    // The row is asked for at each use, not stored, so playback follows the selection.
    m_playback = new SheetPlayback(this, m_model, [this] { return currentRow(); });
    m_playback->addTo(song);
}

void SheetWindow::addDiagram(const SheetDiagram &diagram)
{
    // With a song shown nothing is appended: the fingering goes to the song's chord of that name,
    // and a diagram without a name changes no chord.
    if (songShown()) {
        if (!diagram.name.empty())
            m_song->chooseVoicing(diagram.name, diagram.fingering);
        if (!isVisible())
            showSheet();
        return;
    }
    // The count before the push is the new last row. push() runs the command at once, so with
    // three diagrams before, row 3 exists by the time select(3) checks the range.
    const int row = m_model->rowCount();
    m_undo->push(new AddDiagramCommand(m_model, row, diagram));
    select(row);
    if (!isVisible()) {
        // Set only around show(), so that a later showSheet can still take the focus.
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void SheetWindow::setDiagramStyle(const DiagramStyle &style)
{
    m_grid->setDiagramStyle(style);
    m_song->setDiagramStyle(style);
}

void SheetWindow::setPlayer(ChordPlayer *player)
{
    m_playback->setPlayer(player);
}

void SheetWindow::showSheet()
{
    show();
    raise();
    activateWindow();
}

bool SheetWindow::maybeSave()
{
    // A title still being typed is not on the undo stack yet; without this the stack could look
    // clean and the text would be lost.
    commitTitle();
    if (m_undo->isClean())
        return true;
    // The window may be hidden or behind another one, and the question should appear with the
    // sheet it is about.
    showSheet();
    const QString name =
        m_filePath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_filePath).fileName();
    const auto answer = showMessage(
        this, QMessageBox::Warning, QStringLiteral("Save Sheet?"),
        QStringLiteral("The sheet \"%1\" has changes that are not saved.\n\n"
                       "Save them before closing it?")
            .arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // The result of save() is passed on, so cancelling the Save As dialog or failing to write
    // keeps the sheet open, just as Cancel does.
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void SheetWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // Qt only hides a closed window unless it is set to be deleted, so the sheet is emptied here
    // and the window next appears untitled and without the old diagrams.
    startSheet({}, {});
    event->accept();
}

// Replaces everything without asking; callers settle unsaved changes first. When `song` holds one,
// its own diagrams fill the model and `sheet` is dropped.
void SheetWindow::startSheet(ChordSheet sheet, const QString &filePath, Song song)
{
    // The old commands refer to rows of the sheet being replaced, so they must go. An empty stack
    // is also clean, which marks the new content as unchanged.
    m_undo->clear();
    // Set before the model, because the model's content depends on it and updateActions, run by
    // the model's signals, asks songShown.
    m_song->setSong(std::move(song));
    m_model->setSheet(m_song->hasSong() ? m_song->sheet() : std::move(sheet));
    m_pages->setCurrentWidget(m_song->hasSong() ? static_cast<QWidget *>(m_song) : m_grid);
    m_header->setVisible(!m_song->hasSong());
    m_filePath = filePath;
    updateWindowTitle();
    if (m_model->rowCount() > 0)
        select(0);
}

bool SheetWindow::songShown() const
{
    return m_song->hasSong();
}

bool SheetWindow::writeFile(const QString &path, QString *reason) const
{
    // A song is written from the song itself; the model then holds only the diagrams taken from
    // it.
    return songShown() ? writeSongFile(path, m_song->song(), reason)
                       : writeSheetFile(path, m_model->sheet(), reason);
}

void SheetWindow::updateWindowTitle()
{
    const QString name =
        m_filePath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_filePath).fileName();
    setWindowTitle(QStringLiteral("%1[*] - Velvane Sheet").arg(name));
    // cleanChanged fires only when the state flips, so the mark is also set here from the stack's
    // present state.
    setWindowModified(!m_undo->isClean());
}

void SheetWindow::updateActions()
{
    const bool any = m_model->rowCount() > 0;
    const int row = currentRow();
    // The rows of a song come from its chords, so the items that act on a single diagram are off
    // while one is shown; both exports need only a row to draw.
    const bool current = row >= 0 && !songShown();
    m_exportSheet->setEnabled(any);
    m_exportDiagrams->setEnabled(any);
    m_rename->setEnabled(current);
    m_remove->setEnabled(current);
    m_load->setEnabled(current);
    // The first diagram cannot go left nor the last one right: with three rows and row 2 current,
    // 2 + 1 < 3 is false.
    m_moveLeft->setEnabled(current && row > 0);
    m_moveRight->setEnabled(current && row + 1 < m_model->rowCount());
    m_playback->updateActions();
}

int SheetWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void SheetWindow::select(int row)
{
    // Rows outside the sheet are ignored, so callers may pass -1 for an empty sheet.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

QString SheetWindow::proposedName() const
{
    // Drops only the last suffix: "waltz.v2.cho" proposes "waltz.v2".
    if (!m_filePath.isEmpty())
        return QFileInfo(m_filePath).completeBaseName();
    // simplified() trims the title and joins runs of blanks; a slash would be read as a folder, so
    // "Slow / Fast" becomes "Slow _ Fast". A title of blanks only falls back to "Sheet".
    QString name = QString::fromStdString(m_model->sheet().title()).simplified();
    for (QChar &c : name) {
        if (c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("Sheet") : name;
}

void SheetWindow::newSheet()
{
    if (maybeSave())
        startSheet({}, {});
}

void SheetWindow::open()
{
    // Asked before the file dialog, so cancelling here leaves both the sheet and the dialog's
    // settings alone.
    if (!maybeSave())
        return;
    m_dialog->DialogTitle = QStringLiteral("Open Sheet");
    m_dialog->Filter = SheetFilter + QStringLiteral("|All files (*)|*");
    m_dialog->FilterIndex = 1;
    m_dialog->CancelError = false;
    m_dialog->FileName.clear();
    if (m_dialog->ShowOpen() != CommonDialog::ShowResult::Accepted)
        return;
    // Only a file that could be read enters the recent list.
    if (openFile(m_dialog->FileName))
        remember(m_dialog->FileName);
}

void SheetWindow::openRecent(const QString &path)
{
    if (maybeSave() && openFile(path))
        remember(path);
}

// `preferences` must not be null and must outlive its use here, as only the pointer is kept. Call
// this once: a second call would connect the same signals again.
void SheetWindow::setPreferences(Preferences *preferences)
{
    m_preferences = preferences;
    // Runs now and again at each reset, so the recent menu and the dialogs' folder go back to what
    // the preferences then hold.
    const auto apply = [this] {
        m_recent->setFiles(m_preferences->values().recentFiles);
        m_dialog->InitDir = m_preferences->values().sheetFolder;
    };
    apply();
    connect(m_preferences, &Preferences::reset, this, apply);
    connect(m_recent, &RecentMenu::filesChanged, this, [this](const QStringList &files) {
        // The whole set is read, one field changed and the set stored again, which keeps the other
        // preferences as they are.
        PreferenceValues values = m_preferences->values();
        values.recentFiles = files;
        m_preferences->set(values);
    });
    // After whatever a menu item did: the dialogs' folder may have changed.
    connect(menuBar(), &QMenuBar::triggered, this, &SheetWindow::keepFolder, Qt::QueuedConnection);
}

// A file opened or saved goes first in File > Open Recent.
void SheetWindow::remember(const QString &path)
{
    // Until setPreferences has been called there is nowhere to keep the path, and files still open
    // and save without it.
    if (!m_preferences)
        return;
    keepFolder();
    m_preferences->addRecentFile(path);
    m_recent->setFiles(m_preferences->values().recentFiles);
}

void SheetWindow::keepFolder()
{
    // An empty folder is not stored, so it cannot replace one kept earlier.
    if (!m_preferences || m_dialog->InitDir.isEmpty())
        return;
    PreferenceValues values = m_preferences->values();
    values.sheetFolder = m_dialog->InitDir;
    m_preferences->set(values);
}

// Does not ask about unsaved changes; open and openRecent do that before calling.
bool SheetWindow::openFile(const QString &path)
{
    SheetReading reading;
    Song song;
    QString reason;
    // A failed read returns before startSheet, so the present sheet, its path and its undo steps
    // stay as they were.
    if (!readSheetFile(path, reading, &reason, &song)) {
        showMessage(this, QMessageBox::Warning, QStringLiteral("Open Failed"),
                    QStringLiteral("Could not open the file %1:\n%2.")
                        .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    startSheet(std::move(reading.sheet), path, std::move(song));
    if (songShown()) {
        // For a song, the problems found in its chords replace the reader's list. They are copied
        // into the same type so that the code below can list either kind.
        reading.problems.clear();
        for (const SongProblem &problem : m_song->chords().problems)
            reading.problems.push_back({problem.line, problem.reason});
    }
    if (reading.problems.empty())
        return true;

    QStringList lines;
    for (const SheetProblem &problem : reading.problems) {
        // Fifteen problems give twelve lines and "... and 3 more"; exactly twelve end the loop
        // without that last line.
        if (lines.size() == ProblemsListed) {
            lines << QStringLiteral("... and %1 more")
                         .arg(qsizetype(reading.problems.size()) - ProblemsListed);
            break;
        }
        lines << describeProblem(problem);
    }
    // The arguments go in with a single arg() call, which does not search inserted text again, so
    // a "%1" within the path or a problem stays as it is.
    showMessage(this, QMessageBox::Warning, QStringLiteral("Open"),
                QStringLiteral("%1 of %2 could not be read as chord diagrams. %3 kept as %4 and "
                               "saved with the sheet.\n\n%5")
                    .arg(plural(qsizetype(reading.problems.size()), QStringLiteral("A line"),
                                QStringLiteral("%1 lines")),
                         QDir::toNativeSeparators(path),
                         reading.problems.size() == 1 ? QStringLiteral("It is")
                                                      : QStringLiteral("They are"),
                         reading.problems.size() == 1 ? QStringLiteral("it is")
                                                      : QStringLiteral("they are"),
                         lines.join(QLatin1Char('\n'))));
    // Still a success: the sheet is open, and the box only told of lines that gave no diagram.
    return true;
}

bool SheetWindow::save()
{
    commitTitle();
    if (m_filePath.isEmpty())
        return saveAs();
    QString reason;
    if (!writeFile(m_filePath, &reason)) {
        ReportSaveFailure(this, m_filePath, reason);
        return false;
    }
    // Reached only after a successful write. The signal it causes clears the window's modified
    // mark.
    m_undo->setClean();
    return true;
}

bool SheetWindow::saveAs()
{
    commitTitle();
    m_dialog->DialogTitle = QStringLiteral("Save Sheet As...");
    m_dialog->Filter = SheetFilter;
    m_dialog->FilterIndex = 0;
    m_dialog->CancelError = true;
    m_dialog->DefaultExt = QStringLiteral(".cho");
    // An untitled sheet starts from its title, so commitTitle above must have run for text just
    // typed to count.
    m_dialog->FileName =
        m_filePath.isEmpty() ? proposedName() + QStringLiteral(".cho") : m_filePath;
    if (!SaveWithDialog(this, *m_dialog, [this](const QString &path, QString *reason) {
            return writeFile(path, reason);
        })) {
        return false;
    }
    // Taken over only once the write has succeeded; after a cancel or a failure the sheet keeps
    // its former file. The window title is built from both the path and the clean state, so it is
    // updated after them.
    m_filePath = m_dialog->FileName;
    m_undo->setClean();
    updateWindowTitle();
    remember(m_filePath);
    return true;
}

void SheetWindow::exportSheet()
{
    commitTitle();
    if (m_model->rowCount() == 0)
        return;
    const SheetDrawing drawing = sheetDrawing(m_model->sheet(), m_grid->diagramStyle());
    // Other settings come from the last export, but the columns start from the grid's present
    // number each time.
    SheetExportChoice choice = m_exportChoice;
    choice.columns = m_grid->columns();
    SheetExportDialog dialog(drawing, choice, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Remembered as soon as the options are accepted, even if the file dialog that follows is
    // cancelled.
    m_exportChoice = choice = dialog.choice();

    const QString extension = QLatin1Char('.') + fileExtension(choice.format);
    m_dialog->DialogTitle = QStringLiteral("Export Sheet As...");
    m_dialog->Filter = fileDialogFilter(choice.format);
    m_dialog->FilterIndex = 0;
    m_dialog->CancelError = true;
    m_dialog->DefaultExt = extension;
    m_dialog->FileName = proposedName() + extension;
    // The result is not needed: an export changes neither the sheet's file path nor its clean
    // state.
    SaveWithDialog(this, *m_dialog, [&](const QString &path, QString *reason) {
        return writeSheet(drawing, path, choice, reason);
    });
}

void SheetWindow::exportDiagrams()
{
    const ChordSheet &sheet = m_model->sheet();
    if (sheet.empty())
        return;
    QStringList names;
    // The names go to the dialog in the sheet's order, and the diagrams below are gathered in that
    // same order, so file names and diagrams line up.
    for (const SheetDiagram &diagram : sheet.diagrams())
        names << QString::fromStdString(diagram.name);
    DiagramsExportDialog dialog(names, m_diagramsChoice, this);
    if (dialog.exec() != QDialog::Accepted || dialog.fileNames().isEmpty())
        return;
    m_diagramsChoice = dialog.choice();
    const QStringList fileNames = dialog.fileNames();
    const QDir folder(m_diagramsChoice.folder);

    // Existing files are collected first so that one question covers them all, before anything is
    // written.
    QStringList existing;
    for (const QString &name : fileNames) {
        if (QFileInfo::exists(folder.filePath(name)))
            existing << name;
    }
    if (!existing.isEmpty()) {
        // Six existing files show the first four names followed by "...", which keeps the question
        // short; the count in the message is still six.
        const QString listed = existing.size() <= 4
            ? existing.join(QStringLiteral(", "))
            : existing.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", ...");
        const auto answer = showMessage(
            this, QMessageBox::Question, QStringLiteral("Replace existing files?"),
            QStringLiteral("%1 in the folder %2 already %3 (%4). Do you want to overwrite %5?")
                .arg(plural(existing.size(), QStringLiteral("One of the files"),
                            QStringLiteral("%1 of the files")),
                     QDir::toNativeSeparators(folder.absolutePath()),
                     existing.size() == 1 ? QStringLiteral("exists") : QStringLiteral("exist"),
                     listed, existing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }

    QList<ChordDiagram> diagrams;
    for (const SheetDiagram &diagram : sheet.diagrams())
        diagrams << chordDiagramOf(diagram, m_grid->diagramStyle());
    DiagramFilesResult result;
    if (!writeDiagramFiles(diagrams, folder.absolutePath(), fileNames, m_diagramsChoice.width,
                           result)) {
        // result.written counts the files finished before the failing one; 3 gives "The 3 files
        // before it were written."
        const QString written = result.written == 0
            ? QStringLiteral("No file was written.")
            : QStringLiteral("%1 before it %2 written.")
                  .arg(plural(result.written, QStringLiteral("The file"),
                              QStringLiteral("The %1 files")),
                       result.written == 1 ? QStringLiteral("was") : QStringLiteral("were"));
        showMessage(this, QMessageBox::Warning, QStringLiteral("Export Failed"),
                    QStringLiteral("Could not save the file %1:\n%2.\n\n%3")
                        .arg(QDir::toNativeSeparators(result.failedPath), result.reason, written));
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("%1 written to %2")
            .arg(plural(result.written, QStringLiteral("1 file"), QStringLiteral("%1 files")),
                 QDir::toNativeSeparators(folder.absolutePath())));
}

void SheetWindow::commitTitle()
{
    // A song's title is its {title} line; the title box is hidden.
    if (songShown())
        return;
    const std::string title = m_title->text().trimmed().toStdString();
    // An unchanged title pushes nothing. Leaving the box after a save has already committed it
    // therefore adds no step and does not mark the sheet as changed.
    if (title != m_model->sheet().title())
        m_undo->push(new TitleCommand(m_model, title));
}

void SheetWindow::rename()
{
    const int row = currentRow();
    if (row < 0)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("renameDialog"));
    dialog.setWindowTitle(QStringLiteral("Rename Chord"));
    dialog.setLabelText(QStringLiteral("Name to print on the diagram:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QString::fromStdString(m_model->diagram(row).name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString typed = dialog.textValue().trimmed();
    // Blanks alone are refused, while a box left truly empty is accepted and removes the name.
    // Blanks around a real name are just trimmed.
    if (typed.isEmpty() && !dialog.textValue().isEmpty()) {
        showMessage(this, QMessageBox::Warning, QStringLiteral("Rename"),
                    QStringLiteral("A name of blanks only is not a name. Type the name to print, "
                                   "or leave the box empty to print no name."));
        return;
    }
    const std::string name = typed.toStdString();
    if (name != m_model->diagram(row).name)
        m_undo->push(new RenameDiagramCommand(m_model, row, name));
}

void SheetWindow::remove()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_undo->push(new RemoveDiagramCommand(m_model, row));
    // The row that moved up is selected, or the new last one: removing row 2 of three gives min(2,
    // 1) = 1. Removing the only diagram gives -1, which select ignores.
    select(std::min(row, m_model->rowCount() - 1));
}

void SheetWindow::moveBy(int step)
{
    const int row = currentRow();
    // The target may be -1 or one past the end; moveTo checks the range.
    if (row >= 0)
        moveTo(row, row + step);
}

void SheetWindow::moveTo(int from, int to)
{
    // `to` is the row where the diagram ends up, so it must be an existing row. A drop onto its
    // own place is no change and must not add an undo step.
    if (from == to || from < 0 || to < 0 || from >= m_model->rowCount()
        || to >= m_model->rowCount())
        return;
    m_undo->push(new MoveDiagramCommand(m_model, from, to));
    select(to);
}

void SheetWindow::loadCurrent()
{
    const int row = currentRow();
    // Only announces the diagram; the sheet itself stays unchanged.
    if (row >= 0)
        emit loadRequested(m_model->diagram(row));
}
