#pragma once

// Test helper: while it lives, notes every message box that shows up among the top-level
// widgets and closes it with its OK button, the way a user would. Polls, so it also catches
// boxes that appear later from a process's exit.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QPointer<QWidget> parent;
};

class MessageBoxCatcher : public QObject
{
public:
    QList<SeenBox> seen;

    MessageBoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxCatcher::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible())
                continue;
            seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                         box->parentWidget()});
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->close();
        }
    }

    QTimer m_timer;
};
