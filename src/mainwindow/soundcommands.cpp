/*
 * Turns the diagram into a ChordSound and either plays it or writes it to disk. Both paths read
 * the chord afresh through m_readChord at the moment of the command, so nothing here has to be
 * told of changes to the diagram. addTo creates the menu items; play and pressed work before it
 * too, because they check the item pointers for null. Play's messages end in show, whereas an
 * export with nothing to play puts up a message box.
 */
#include "soundcommands.h"

#include "chordplayer.h"
#include "commondialog.h"
#include "fingeringsound.h"
#include "imageexport.h"
#include "messagebox.h"
#include "safewrite.h"
#include "savedialog.h"
#include "wavfile.h"

#include <QAction>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

namespace {

ChordSound chordSoundOf(const ChordOnDiagram &chord)
{
    ChordSound sound;
    // The guitar's boxes sound as they always have; other instruments at their exact pitches, the
    // capo's included.
    const auto tuning = chord.instrument != &guitar() ? chord.stringTuning() : std::nullopt;
    if (tuning) {
        sound.strings = soundStrings(chord.fingering, *tuning);
    } else {
        // Behind a capo every sounding string is stopped that many frets higher, in its own octave.
        sound.strings = soundStrings(chord.fingering, chord.shapeStrings());
        for (SoundString &string : sound.strings) {
            // With a capo at 2, fret 3 becomes 5; a muted string keeps its marker, which adding
            // the capo would destroy.
            if (string.fret != SoundString::Muted)
                string.fret += chord.capo;
        }
    }
    return sound;
}

} // namespace

// Qt's parent chain deletes this object with owner and the player with this object; the dialog is
// only referenced and must outlive the commands that use it.
SoundCommands::SoundCommands(QWidget *owner, QWidget *diagram, CommonDialog &CD1,
                             ReadChord readChord, ReadName readName)
    : QObject(owner)
    , m_owner(owner)
    , m_diagram(diagram)
    , m_dialog(CD1)
    , m_readChord(std::move(readChord))
    , m_readName(std::move(readName))
    , m_player(new ChordPlayer(this))
{
}

void SoundCommands::addTo(QMenu *file, QAction *fileBefore, QMenu *chord, QMenu *view)
{
    m_exportSound = new QAction(QStringLiteral("Export Sound..."), file);
    m_exportSound->setObjectName(QStringLiteral("mnuExportSound"));
    m_exportSound->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    file->insertAction(fileBefore, m_exportSound);
    connect(m_exportSound, &QAction::triggered, this, &SoundCommands::exportSound);

    chord->addSeparator();
    m_play = chord->addAction(QStringLiteral("Play"));
    m_play->setObjectName(QStringLiteral("mnuPlay"));
    m_play->setShortcut(QKeySequence(Qt::Key_P));
    connect(m_play, &QAction::triggered, this, &SoundCommands::play);

    m_playOnPress = view->addAction(QStringLiteral("&Play on Press"));
    m_playOnPress->setObjectName(QStringLiteral("mnuPlayOnPress"));
    m_playOnPress->setCheckable(true);
}

void SoundCommands::play()
{
    const ChordPlayer::Outcome outcome =
        m_player->play(chordSoundOf(m_readChord()), [this](const QString &text) { show(text); });
    if (outcome == ChordPlayer::Outcome::NothingToPlay)
        show(ChordPlayer::nothingToPlayText());
}

void SoundCommands::pressed()
{
    if (m_playOnPress && m_playOnPress->isChecked())
        play();
}

void SoundCommands::exportSound()
{
    const ChordSound sound = chordSoundOf(m_readChord());
    // Checked before the dialog is set up, so that nobody picks a name for a silent file.
    if (!hasSoundingString(sound)) {
        showMessage(m_owner, QMessageBox::Information, QStringLiteral("Export Sound"),
                    ChordPlayer::nothingToPlayText());
        return;
    }
    m_dialog.DialogTitle = QStringLiteral("Export Sound As...");
    m_dialog.Filter = QStringLiteral("WAV Sound (*.wav)|*.wav");
    m_dialog.FilterIndex = 0;
    m_dialog.CancelError = true;
    m_dialog.DefaultExt = QStringLiteral(".wav");
    m_dialog.FileName = proposedFileName(m_readName()) + QStringLiteral(".wav");
    SaveWithDialog(m_owner, m_dialog, [&sound](const QString &path, QString *reason) {
        // Rendering waits until a path is handed in.
        const std::string bytes = wavBytes(renderChord(sound), sound.sampleRate, sound.channels);
        // The size is passed along because WAV data can contain zero bytes, at which a plain C
        // string would end.
        return writeFileSafely(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               reason);
    });
}

void SoundCommands::show(const QString &message)
{
    m_message = message;
    if (m_play)
        m_play->setToolTip(message);
    // showText takes global coordinates, so the diagram's centre is mapped to the screen.
    QToolTip::showText(m_diagram->mapToGlobal(m_diagram->rect().center()), message, m_diagram);
}
