#pragma once

// The main window's sound: Chord > Play (P) plays the diagram as a down strum, View > Play on
// Press (off until chosen) plays it after every press on the diagram, and File > Export Sound...
// writes it as a WAV file. The window creates this unit, which adds its items to the menus it is
// given, and hands in a function that reads the fingering and the tuning boxes as they are and
// one that gives the chord's name (proposed as the file name). The chord goes to the sound
// library (fingeringsound.h, chordsound.h) and then to the player, which the window lends to the
// Find Chord dialog and the sheet window as well, so that any new play stops the last. Messages
// (no audio output, nothing to play) appear as a tooltip on the diagram and stay in the Play
// item's tooltip; nothing here waits for the sound.

#include "chordnaming.h"

#include <QObject>
#include <QString>

#include <functional>

class ChordPlayer;
class CommonDialog;
class QAction;
class QMenu;
class QWidget;

class SoundCommands : public QObject
{
    Q_OBJECT

public:
    using ReadChord = std::function<ChordOnDiagram()>;
    using ReadName = std::function<QString()>;

    SoundCommands(QWidget *owner, QWidget *diagram, CommonDialog &CD1, ReadChord readChord,
                  ReadName readName);

    // Export Sound... goes into `file` before `fileBefore`; Play at the end of `chord`, after a
    // separator; Play on Press at the end of `view`.
    void addTo(QMenu *file, QAction *fileBefore, QMenu *chord, QMenu *view);

    ChordPlayer *player() const { return m_player; }
    // The last message shown, until the next one.
    QString message() const { return m_message; }

    // Plays the diagram now.
    void play();
    // After a press on the diagram: plays when Play on Press is on.
    void pressed();
    void exportSound();

private:
    void show(const QString &message);

    QWidget *m_owner;
    QWidget *m_diagram;
    CommonDialog &m_dialog;
    ReadChord m_readChord;
    ReadName m_readName;
    ChordPlayer *m_player;
    QString m_message;
    QAction *m_play = nullptr;
    QAction *m_playOnPress = nullptr;
    QAction *m_exportSound = nullptr;
};
