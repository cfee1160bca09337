/*
 * Turns sheet rows into sounds for a borrowed player and keeps two menu items in step with what
 * can be played. Both play paths convert diagrams through soundOf, hand them to the player, and
 * send its messages and the nothing-to-play result to the status bar. The player may be set before
 * or after addTo, as updateActions does nothing until the items exist.
 */
#include "sheetplayback.h"

#include "chordplayer.h"
#include "fingeringsound.h"
#include "sheetmodel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenu>
#include <QStatusBar>

namespace {

ChordSound soundOf(const SheetDiagram &diagram)
{
    OpenStrings tuning;
    // Copied string by string; the bound is the size of OpenStrings, so the diagram's tuning must
    // hold at least as many entries.
    for (std::size_t s = 0; s < tuning.size(); ++s)
        tuning[s] = diagram.tuning[s];
    ChordSound sound;
    sound.strings = soundStrings(diagram.fingering, tuning);
    return sound;
}

} // namespace

SheetPlayback::SheetPlayback(QMainWindow *window, const SheetModel *model,
                             std::function<int()> currentRow)
    : QObject(window)
    , m_window(window)
    , m_model(model)
    , m_currentRow(std::move(currentRow))
{
}

void SheetPlayback::addTo(QMenu *menu)
{
    m_play = menu->addAction(QStringLiteral("&Play"));
    m_play->setObjectName(QStringLiteral("mnuPlay"));
    m_play->setShortcut(QKeySequence(Qt::Key_P));
    connect(m_play, &QAction::triggered, this, &SheetPlayback::playCurrent);
    m_playAll = menu->addAction(QStringLiteral("Play &All"));
    m_playAll->setObjectName(QStringLiteral("mnuPlayAll"));
    connect(m_playAll, &QAction::triggered, this, &SheetPlayback::playAll);
    updateActions();
}

void SheetPlayback::setPlayer(ChordPlayer *player)
{
    m_player = player;
    updateActions();
}

void SheetPlayback::updateActions()
{
    // addTo makes both items together, so one check covers m_playAll too.
    if (!m_play)
        return;
    m_play->setEnabled(m_player && m_currentRow() >= 0);
    m_playAll->setEnabled(m_player && m_model->rowCount() > 0);
}

void SheetPlayback::playCurrent()
{
    const int row = m_currentRow();
    // Checked again because this method is public and can run without the menu item, whose enabled
    // state may also be older than the sheet.
    if (!m_player || row < 0 || row >= m_model->rowCount())
        return;
    const auto outcome =
        m_player->play(soundOf(m_model->diagram(row)), [this](const QString &m) { say(m); });
    if (outcome == ChordPlayer::Outcome::NothingToPlay)
        say(ChordPlayer::nothingToPlayText());
}

void SheetPlayback::playAll()
{
    if (!m_player || m_model->rowCount() == 0)
        return;
    std::vector<ChordSound> chords;
    for (int row = 0; row < m_model->rowCount(); ++row)
        chords.push_back(soundOf(m_model->diagram(row)));
    const auto outcome =
        m_player->playAll(chords, SecondsEach, [this](const QString &m) { say(m); });
    if (outcome == ChordPlayer::Outcome::NothingToPlay)
        say(ChordPlayer::nothingToPlayText());
}

void SheetPlayback::say(const QString &message)
{
    m_window->statusBar()->showMessage(message);
}
