#pragma once

// Test helper: answers the modal windows that a command opens, from inside their event loops.
// Each step runs on the next modal window that shows, in the order given. A window that shows
// when no step is left, or that a step leaves open, is noted and rejected, so the command under
// test never hangs on a box the test did not foresee; problems() lists what went wrong.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalDriver
{
public:
    using Step = std::function<void(QWidget *)>;

    ModalDriver()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ModalDriver &then(Step step)
    {
        m_steps.enqueue(std::move(step));
        return *this;
    }

    QStringList problems() const
    {
        QStringList all = m_problems;
        if (!m_steps.isEmpty())
            all << QStringLiteral("%1 step(s) found no window").arg(m_steps.size());
        return all;
    }

private:
    static QString describe(QWidget *w)
    {
        QString text = w->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(w))
            text += QStringLiteral(": ") + box->text();
        return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), text);
    }

    static void dismiss(QWidget *w)
    {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }

    void poll()
    {
        QPointer<QWidget> w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (m_steps.isEmpty()) {
            m_problems << QStringLiteral("unexpected ") + describe(w);
            dismiss(w);
            return;
        }
        const QString seen = describe(w);
        m_steps.dequeue()(w);
        if (w && w->isVisible()) {
            m_problems << QStringLiteral("left open: ") + seen;
            dismiss(w);
        }
    }

    QTimer m_timer;
    QQueue<Step> m_steps;
    QStringList m_problems;
};

// What a save dialog showed the user when it opened.
struct SaveDialogView
{
    QString title;
    QStringList filters; // as the file type box lists them
    QString currentFilter;
    QStringList patterns; // what the file list is filtered by
    QString proposal; // the file name box
    QString folder; // the folder it shows
    bool modal = false;
    QWidget *owner = nullptr;
};

inline SaveDialogView viewOf(QFileDialog *dialog)
{
    SaveDialogView view;
    view.title = dialog->windowTitle();
    if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count(); ++i)
            view.filters << types->itemText(i);
        view.currentFilter = types->currentText();
    }
    if (auto *model = dialog->findChild<QFileSystemModel *>())
        view.patterns = model->nameFilters();
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        view.proposal = name->text();
    view.folder = dialog->directory().absolutePath();
    view.modal = dialog->isModal();
    view.owner = dialog->parentWidget();
    return view;
}

// A step for a save dialog: notes what it shows, then types `typed` (a name, or a full path) into
// its file name box and presses Save; an empty `typed` presses Cancel instead.
inline ModalDriver::Step saveDialogStep(const QString &typed, SaveDialogView *view = nullptr)
{
    return [typed, view](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return; // left open: the driver reports it
        if (view)
            *view = viewOf(dialog);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (typed.isEmpty()) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        buttons->button(QDialogButtonBox::Save)->click();
    };
}

// What a message box showed the user.
struct MessageBoxView
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget *owner = nullptr;
    // How the label that shows the text reads it: as plain text, or guessing at markup.
    Qt::TextFormat textFormat = Qt::AutoText;
};

// A step for a message box: notes what it shows, then clicks `answer`.
inline ModalDriver::Step messageBoxStep(QMessageBox::StandardButton answer,
                                        MessageBoxView *view = nullptr)
{
    return [answer, view](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        if (view) {
            view->title = box->windowTitle();
            view->text = box->text();
            view->icon = box->icon();
            view->buttons = box->standardButtons();
            view->defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                       : QMessageBox::NoButton;
            view->owner = box->parentWidget();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                view->textFormat = label->textFormat();
        }
        if (QAbstractButton *button = box->button(answer))
            button->click();
    };
}
