/*
 * Holds the current song and keeps the chords and the on-screen drawing derived from it in step.
 * An editing command changes a copy of m_song and hands it to edit, which pushes a
 * SongEditCommand; the push runs redo, and applySong then swaps the song in, rebuilds chords and
 * drawing and emits songChanged. Undo takes the same route with the earlier copy. setSong and
 * setDiagramStyle call applySong directly and so leave no undo step. The dialogs gather a value
 * and pass it to the same commands, while export draws from the current state.
 */
#include "songpane.h"

#include "chordsymbol.h"
#include "commondialog.h"
#include "findchorddialog.h"
#include "savedialog.h"
#include "songview.h"

#include <QAction>
#include <QInputDialog>
#include <QScrollArea>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

// Keeps whole copies of the song from both sides of an edit, so undo and redo hand one of them to
// applySong and need no inverse operation. The command does not own the pane, which must still
// exist when the stack runs either one.
class SongEditCommand : public QUndoCommand
{
public:
    SongEditCommand(SongPane *pane, Song before, Song after, const QString &text)
        : QUndoCommand(text)
        , m_pane(pane)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void redo() override { m_pane->applySong(m_after); }
    void undo() override { m_pane->applySong(m_before); }

private:
    SongPane *m_pane;
    Song m_before, m_after;
};

namespace {

// The key the song sounds in, or the first chord's root as a major key when it names none.
std::optional<MusicalKey> soundingKey(const Song &song, const SongChords &chords, int capo)
{
    // A key found by songKey is returned as it is; only the fallback below adds the capo.
    if (const auto key = songKey(song))
        return key;
    // Names that parseChordSymbol cannot read are passed over, so the first readable chord
    // decides. Root 10 with a capo of 3 gives (10 + 3) % 12 = 1.
    for (const SongChord &chord : chords.chords) {
        if (const auto reading = parseChordSymbol(chord.name))
            return MusicalKey {static_cast<PitchClass>((reading->root + capo) % 12), false};
    }
    return std::nullopt;
}

} // namespace

SongPane::SongPane(QUndoStack *undo, QWidget *parent)
    : QWidget(parent)
    , m_undo(undo)
{
    setObjectName(QStringLiteral("songPane"));
    m_dialog = new CommonDialog(this);
    m_view = new SongView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    connect(m_view, &SongView::diagramActivated, this, &SongPane::findVoicing);

    // The action belongs to the pane and starts disabled, until setSong gets a song with lyrics.
    // The handler may be a lambda or a member function, as connect takes both.
    auto action = [this](const char *name, const QString &caption, auto handler,
                         const QKeySequence &key = {}) {
        auto *item = new QAction(caption, this);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    m_transposeUp = action(
        "mnuTransposeUp", QStringLiteral("Transpose Up"), [this] { transpose(1); },
        QKeySequence(Qt::CTRL | Qt::Key_Up));
    m_transposeDown = action(
        "mnuTransposeDown", QStringLiteral("Transpose Down"), [this] { transpose(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_Down));
    m_transposeToKey = action("mnuTransposeToKey", QStringLiteral("Transpose To Key..."),
                              &SongPane::transposeToKey);
    m_capo = action("mnuCapo", QStringLiteral("Capo..."), &SongPane::askCapo);
    m_exportSong = action("mnuExportSong", QStringLiteral("Export Song..."), &SongPane::exportSong);
}

void SongPane::setSong(Song song)
{
    // hasLyrics has to be asked before the song is moved from. Without lyrics the pane holds an
    // empty Song and edit refuses changes.
    m_active = song.hasLyrics();
    m_song = m_active ? std::move(song) : Song();
    for (QAction *item : {m_transposeUp, m_transposeDown, m_transposeToKey, m_capo, m_exportSong})
        item->setEnabled(m_active);
    applySong(m_song);
}

void SongPane::applySong(const Song &song)
{
    m_song = song;
    const int capo = songCapo(m_song);
    m_chords = songChords(m_song, {capo});
    // SongView reads this list by diagram index, so a chord without a diagram must add no entry.
    // With diagrams on the first and third chords only, the third chord's flag is at index 1.
    QList<bool> chosen;
    for (const SongChord &chord : m_chords.chords) {
        if (chord.diagram)
            chosen << chord.chosenByVelvane;
    }
    m_view->setDrawing(songDrawing(m_song, m_chords, capo, m_style), chosen);
    // Comes last, so that listeners calling sheet() or chords() get the new state.
    emit songChanged();
}

ChordSheet SongPane::sheet() const
{
    ChordSheet sheet;
    sheet.setTitle(m_song.value("title"));
    for (const SongChord &chord : m_chords.chords) {
        if (chord.diagram)
            sheet.add(*chord.diagram);
    }
    return sheet;
}

void SongPane::setDiagramStyle(const DiagramStyle &style)
{
    m_style = style;
    applySong(m_song);
}

void SongPane::edit(Song after, const QString &text)
{
    if (!m_active || after == m_song)
        return;
    // The stack takes ownership of the command and calls its redo at once, so the new song is
    // already applied when push returns.
    m_undo->push(new SongEditCommand(this, m_song, std::move(after), text));
}

void SongPane::transpose(int semitones)
{
    Song after = m_song;
    transposeSong(after, semitones);
    edit(std::move(after), QStringLiteral("Transpose"));
}

void SongPane::setCapo(int capo)
{
    Song after = m_song;
    // A capo of 3 is written as "3"; zero or a negative number passes an empty value.
    setDirective(after, "capo", capo > 0 ? std::to_string(capo) : std::string());
    edit(std::move(after), QStringLiteral("Capo"));
}

void SongPane::chooseVoicing(const std::string &name, const Fingering &fingering)
{
    // The leading :: picks the global function, which changes the copy; without it the name would
    // find this member.
    Song after = m_song;
    ::chooseVoicing(after, name, fingering);
    edit(std::move(after), QStringLiteral("Choose Voicing"));
}

void SongPane::findVoicing(int diagram)
{
    // chordOfDiagram turns a diagram's index into a chord's, as the two differ once a chord has no
    // diagram. The range is checked first because at() needs a valid index.
    if (diagram < 0 || diagram >= m_view->drawing().chordOfDiagram.size())
        return;
    const SongChord &chord =
        m_chords.chords.at(std::size_t(m_view->drawing().chordOfDiagram.at(diagram)));
    if (!chord.diagram)
        return;
    OpenStrings tuning;
    std::copy(chord.diagram->tuning.begin(), chord.diagram->tuning.end(), tuning.begin());
    // A song on another instrument has its voicings found on that instrument's strings.
    const auto made = chord.diagram->instrument != &guitar()
        ? std::make_unique<FindChordDialog>(chord.diagram->stringTuning(), chord.diagram->fingering,
                                            Spelling::Charts, this)
        : std::make_unique<FindChordDialog>(tuning, chord.diagram->fingering, Spelling::Charts,
                                            this);
    FindChordDialog &dialog = *made;
    dialog.setObjectName(QStringLiteral("findChordDialog"));
    dialog.setWindowTitle(QStringLiteral("Find Chord: %1").arg(QString::fromStdString(chord.name)));
    dialog.setDiagramStyle(m_style);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // chord refers into m_chords, which applySong replaces during the edit, so the name is copied
    // first. An accepted dialog without a fingering changes nothing.
    const std::string name = chord.name;
    if (const auto fingering = dialog.chosenFingering())
        chooseVoicing(name, *fingering);
}

void SongPane::transposeToKey()
{
    const auto from = soundingKey(m_song, m_chords, capo());
    if (!from)
        return;
    QStringList keys;
    // Entry n is the key n semitones up, so the current key comes first and is preselected.
    for (int step = 0; step < 12; ++step)
        keys << QString::fromStdString(keyName(transposeKey(*from, step)));
    bool accepted = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Transpose To Key"),
                                                 QStringLiteral("Key:"), keys, 0, false, &accepted);
    // Index 0 is the current key and -1 means not found; neither transposes. Index 7 becomes 7 -
    // 12 = -5, five semitones down.
    const int step = int(keys.indexOf(chosen));
    if (!accepted || step <= 0)
        return;
    // The shorter way: up to six semitones up, otherwise down.
    transpose(step <= 6 ? step : step - 12);
}

void SongPane::askCapo()
{
    bool accepted = false;
    const int fret = QInputDialog::getInt(this, QStringLiteral("Capo"),
                                          QStringLiteral("Capo on fret (0 for none):"), capo(), 0,
                                          12, 1, &accepted);
    if (accepted)
        setCapo(fret);
}

bool SongPane::exportSongTo(const QString &path, Paper paper, QString *reason) const
{
    // Uses the same drawing inputs as applySong, so the PDF follows the current song, capo and
    // diagram style.
    return writeSongPdf(songDrawing(m_song, m_chords, capo(), m_style), path, paper, reason);
}

QString SongPane::proposedName() const
{
    // simplified trims the ends and collapses inner white space, so a blank title falls back to
    // "Song". A slash would read as a folder separator: "Yes/No" becomes "Yes_No".
    QString name = QString::fromStdString(m_song.value("title")).simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("Song") : name;
}

void SongPane::exportSong()
{
    const QStringList papers {QStringLiteral("A4"), QStringLiteral("Letter")};
    bool accepted = false;
    const QString paper =
        QInputDialog::getItem(this, QStringLiteral("Export Song"), QStringLiteral("Paper:"), papers,
                              m_paper == Paper::Letter ? 1 : 0, false, &accepted);
    if (!accepted)
        return;
    // Remembered as the next preselected paper, even if the save dialog is then cancelled.
    m_paper = paper == papers.at(1) ? Paper::Letter : Paper::A4;
    m_dialog->DialogTitle = QStringLiteral("Export Song As...");
    m_dialog->Filter = fileDialogFilter(ImageFormat::Pdf);
    m_dialog->FilterIndex = 0;
    m_dialog->CancelError = true;
    m_dialog->DefaultExt = QStringLiteral(".pdf");
    m_dialog->FileName = proposedName() + QStringLiteral(".pdf");
    const Paper chosen = m_paper;
    SaveWithDialog(this, *m_dialog, [this, chosen](const QString &path, QString *reason) {
        return exportSongTo(path, chosen, reason);
    });
}
