#pragma once

// The sheet window's Sheet menu: Play (P) plays the diagram selected, in its own tuning, and Play
// All plays every diagram in the sheet's order, two seconds each, as one sound. The window creates
// it with its model and a function that tells the selected row, and hands on the player that the
// main window lends it; without a player the items stay disabled. Messages (no audio output,
// nothing to play) go to the window's status line.

#include <QObject>

#include <functional>

class ChordPlayer;
class QAction;
class QMainWindow;
class QMenu;
class SheetModel;

class SheetPlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr double SecondsEach = 2.0;

    SheetPlayback(QMainWindow *window, const SheetModel *model, std::function<int()> currentRow);

    void addTo(QMenu *menu);
    void setPlayer(ChordPlayer *player);
    // Enables the items for the sheet as it is.
    void updateActions();

    void playCurrent();
    void playAll();

private:
    void say(const QString &message);

    QMainWindow *m_window;
    const SheetModel *m_model;
    std::function<int()> m_currentRow;
    ChordPlayer *m_player = nullptr;
    QAction *m_play = nullptr;
    QAction *m_playAll = nullptr;
};
