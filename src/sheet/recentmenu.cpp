/*
 * Keeps a menu in step with a list of paths. fill() rebuilds all the entries from m_files, both
 * when setFiles() brings a new list and when picked() drops a missing file. Only that second
 * change is announced with filesChanged, so an owner that calls setFiles() gets no echo of its own
 * list.
 */
#include "recentmenu.h"

#include "messagebox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentMenu::RecentMenu(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_menu(new QMenu(QStringLiteral("Open &Recent"), owner))
{
    m_menu->setObjectName(QStringLiteral("mnuOpenRecent"));
    m_menu->menuAction()->setObjectName(QStringLiteral("mnuOpenRecentMenu"));
    fill();
}

void RecentMenu::setFiles(const QStringList &files)
{
    m_files = files;
    fill();
}

void RecentMenu::fill()
{
    // Clearing also deletes the old actions, which belong to the menu, and their connections with
    // them.
    m_menu->clear();
    m_menu->menuAction()->setEnabled(!m_files.isEmpty());
    for (int i = 0; i < m_files.size(); ++i) {
        const QString path = m_files[i];
        // "&1 song.cho" ... "1&0 ...": the first nine and the tenth by a key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString name = QFileInfo(path).fileName();
        // A single ampersand would be taken for a mnemonic: "A&B.cho" has to become "A&&B.cho" to
        // be shown as it is named.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_menu->addAction(number + QLatin1Char(' ') + name);
        item->setObjectName(QStringLiteral("mnuRecent(%1)").arg(i));
        item->setStatusTip(QDir::toNativeSeparators(path));
        item->setToolTip(QDir::toNativeSeparators(path));
        // The path is captured by value, so an entry does not depend on positions in m_files.
        connect(item, &QAction::triggered, this, [this, path] { picked(path); });
    }
}

void RecentMenu::picked(const QString &path)
{
    if (QFileInfo(path).isFile()) {
        emit openRequested(path);
        return;
    }
    m_files.removeAll(path);
    fill();
    // Sent before the message, so the shortened list is handed over without waiting for the user
    // to close it.
    emit filesChanged(m_files);
    showMessage(m_owner, QMessageBox::Information, QStringLiteral("Open Recent"),
                QStringLiteral("The file %1 is no longer there. It has been taken off the list of "
                               "recent files.")
                    .arg(QDir::toNativeSeparators(path)));
}
