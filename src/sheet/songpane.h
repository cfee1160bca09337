#pragma once

// The sheet window's song page: a ChordPro song with lyrics, opened in the sheet window, shown
// as it prints (songview.h), with the commands that change the song as a whole: Sheet >
// Transpose Up, Transpose Down, Transpose To Key..., Capo..., and File > Export Song... (PDF on
// A4 or Letter). A double-click on a diagram opens Find Chord on that chord; the voicing chosen
// is kept as the song's {define} of it. Every change is one step of the window's undo stack
// (the song before and after), and the song is saved as it was read but for those changes
// (song.h). The window creates the pane, hands it the song it opened (setSong), puts the actions
// in its menus, and mirrors the song's diagrams into its sheet when songChanged says so, so that
// Export Sheet... and Export Diagrams... draw them.

#include "diagramstyle.h"
#include "sheetexport.h"
#include "songchords.h"

#include <QWidget>

class CommonDialog;
class QAction;
class QScrollArea;
class QUndoStack;
class SongView;

class SongPane : public QWidget
{
    Q_OBJECT

public:
    SongPane(QUndoStack *undo, QWidget *parent = nullptr);

    // A song to show, as opened: no undo step. An empty song (no lyrics) ends the song page.
    void setSong(Song song);
    bool hasSong() const { return m_active; }
    const Song &song() const { return m_song; }
    const SongChords &chords() const { return m_chords; }
    int capo() const { return songCapo(m_song); }
    // The song's diagrams as a sheet, titled with its title.
    ChordSheet sheet() const;

    void setDiagramStyle(const DiagramStyle &style);

    // The commands, each one undo step; none when it would change nothing.
    void transpose(int semitones);
    void setCapo(int capo);
    void chooseVoicing(const std::string &name, const Fingering &fingering);
    // Find Chord on the chord of the diagram, then chooseVoicing with what is picked.
    void findVoicing(int diagram);

    bool exportSongTo(const QString &path, Paper paper, QString *reason = nullptr) const;

    QAction *transposeUpAction() const { return m_transposeUp; }
    QAction *transposeDownAction() const { return m_transposeDown; }
    QAction *transposeToKeyAction() const { return m_transposeToKey; }
    QAction *capoAction() const { return m_capo; }
    QAction *exportSongAction() const { return m_exportSong; }

    SongView *view() const { return m_view; }

signals:
    void songChanged();

private:
    friend class SongEditCommand;
    void applySong(const Song &song);
    void edit(Song after, const QString &text);
    void transposeToKey();
    void askCapo();
    void exportSong();
    QString proposedName() const;

    QUndoStack *m_undo;
    Song m_song;
    bool m_active = false;
    SongChords m_chords;
    DiagramStyle m_style;
    SongView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    CommonDialog *m_dialog = nullptr;
    Paper m_paper = Paper::A4;

    QAction *m_transposeUp = nullptr;
    QAction *m_transposeDown = nullptr;
    QAction *m_transposeToKey = nullptr;
    QAction *m_capo = nullptr;
    QAction *m_exportSong = nullptr;
};
