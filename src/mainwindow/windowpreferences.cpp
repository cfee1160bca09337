/*
 * Carries choices between a menu-driven window and the stored preferences through two callbacks:
 * values go out through m_apply at construction and after a reset, and come back through m_gather
 * once a menu command has run. A failure to save or to reset ends in a message box.
 */
#include "windowpreferences.h"

#include "messagebox.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

WindowPreferences::WindowPreferences(Preferences *preferences, QMainWindow *window, Gather gather,
                                     Apply apply)
    : QObject(window)
    , m_preferences(preferences)
    , m_window(window)
    , m_gather(std::move(gather))
    , m_apply(std::move(apply))
{
    // Runs inside the constructor, so whatever apply touches must exist already, and an empty
    // std::function would throw here.
    m_apply(m_preferences->values());
    // Queued: the menu announces the command before the command has run.
    connect(window->menuBar(), &QMenuBar::triggered, this, &WindowPreferences::keep,
            Qt::QueuedConnection);
    connect(m_preferences, &Preferences::reset, this, [this] { m_apply(m_preferences->values()); });
}

void WindowPreferences::addTo(QMenu *viewMenu)
{
    viewMenu->addSeparator();
    QAction *reset = viewMenu->addAction(QStringLiteral("Reset to &Defaults"));
    reset->setObjectName(QStringLiteral("mnuResetDefaults"));
    connect(reset, &QAction::triggered, this, [this] {
        QString reason;
        // The reset signal has been emitted by the time this returns, so the window shows the
        // defaults before any box appears.
        if (!m_preferences->resetToDefaults(&reason)) {
            showMessage(m_window, QMessageBox::Warning, QStringLiteral("Reset to Defaults"),
                        QStringLiteral("Could not remove the settings file %1:\n%2.")
                            .arg(QDir::toNativeSeparators(m_preferences->path()), reason));
        }
    });
}

void WindowPreferences::keep()
{
    QString reason;
    // set() stands first so that later choices are still kept and written once the warning has
    // been shown; with the operands swapped, saving would end there.
    if (m_preferences->set(m_gather(), &reason) || m_warned)
        return;
    // Once a run: a read-only folder would otherwise bring a box after every command.
    m_warned = true;
    // The flag is set before the box opens because its event loop can deliver another queued
    // keep().
    showMessage(m_window, QMessageBox::Warning, QStringLiteral("Settings Not Saved"),
                QStringLiteral("Could not save the settings in %1:\n%2.\n\nYour choices last until "
                               "Velvane ends.")
                    .arg(QDir::toNativeSeparators(m_preferences->path()), reason));
}
