#pragma once

// The sheet window's File > Open Recent: the files opened or saved last, newest first, at most
// ten, each shown by its name with its folder in the status tip. The window hands in the list the
// preferences keep (setFiles) and opens what is picked (openRequested); a file that is gone by
// the time it is picked is taken off the list, with a note that says so, and the list is handed
// back (filesChanged) to be kept.

#include <QObject>
#include <QStringList>

class QMenu;
class QWidget;

class RecentMenu : public QObject
{
    Q_OBJECT

public:
    explicit RecentMenu(QWidget *owner);

    QMenu *menu() const { return m_menu; }
    QStringList files() const { return m_files; }
    void setFiles(const QStringList &files);

signals:
    void openRequested(const QString &path);
    void filesChanged(const QStringList &files);

private:
    void fill();
    void picked(const QString &path);

    QWidget *m_owner;
    QMenu *m_menu;
    QStringList m_files;
};
