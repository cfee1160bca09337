#pragma once

// Chord > Find Chord...: the fingerings of a chord in the window's tuning. The user picks a root,
// a chord type and, if wanted, a bass; the dialog asks the theory library for the voicings
// (findVoicings, best first) and lists them as small diagrams, each with how hard the hand finds
// it, which the arrow keys move through one by one and Page Up / Page Down a page at a time. Three
// choices narrow the list, as velvane-chord --find's --near, --movable and --max-difficulty do
// (filterVoicings, which keeps the order): near a fret, movable shapes only, and up to a
// difficulty. OK or a double-click accepts the voicing chosen, which the window reads
// back with chosenFingering() and puts on its diagram; Cancel leaves nothing to read. The window
// hands in the texts of its six tuning boxes (or, on another instrument, the tuning), its fingering
// (whose top reading the dialog opens with) and its spelling of black keys. Where there is nothing
// to list, the dialog says why in plain words instead: a tuning box that holds no note name, a
// chord the readings give another name, or one the tuning cannot voice within five rows. With a
// player lent by the window, Space on the list or the play button beside it plays the voicing
// chosen.

#include "diagramstyle.h"
#include "readings.h"
#include "spelling.h"
#include "voicings.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class ChordPlayer;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class VoicingDelegate;
class VoicingList;
class VoicingModel;

class FindChordDialog : public QDialog
{
    Q_OBJECT

public:
    FindChordDialog(const OpenStrings &tuning, const Fingering &current, Spelling spelling,
                    QWidget *parent = nullptr);
    // On any instrument: its strings at their pitches, a short string pressed only above its
    // start, the bass as the instrument reads it.
    FindChordDialog(const StringTuning &tuning, const Fingering &current, Spelling spelling,
                    QWidget *parent = nullptr);

    // The look of the listed diagrams: the window's.
    void setDiagramStyle(const DiagramStyle &style);
    // The window's player; without one the play button stays hidden.
    void setPlayer(ChordPlayer *player);
    // Plays the voicing chosen, if any.
    void playChosen();

    // The voicing chosen, in the box at its top fret; nothing when none is listed.
    std::optional<Fingering> chosenFingering() const;
    // The chord asked for: root, type and bass.
    Reading chord() const;
    // What the near fret, movable and difficulty choices keep.
    VoicingFilter filter() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillTypes();
    void listVoicings();
    void showVoicings();
    void showPosition();
    void showMessage(const QString &message);

    std::optional<OpenPitchClasses> m_tuning;
    std::optional<StringTuning> m_strings; // given for an instrument
    std::array<std::string, 6> m_openNotes;
    ChordPlayer *m_player = nullptr;
    QString m_tuningProblem;
    Spelling m_spelling;
    std::vector<Voicing> m_voicings; // every voicing of the chord asked, before the choices

    QComboBox *m_root = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_bass = nullptr;
    QSpinBox *m_near = nullptr;
    QCheckBox *m_movable = nullptr;
    QComboBox *m_hardest = nullptr;
    QStackedWidget *m_pages = nullptr;
    VoicingList *m_list = nullptr;
    VoicingDelegate *m_delegate = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_position = nullptr;
    QToolButton *m_play = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    VoicingModel *m_model = nullptr;
};
