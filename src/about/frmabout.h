#pragma once

// The About dialog: the program icon, title, version and description, and two link labels.
// The main window shows it modally with itself as owner:
//     frmAbout dialog(frmMain);
//     dialog.exec();
// It loads afresh at each opening; title and version come from Qt's application information.
// A mouse move over a link lights it in red until a move over the background, cmdOK or
// lblDisclaimer, or the tick of tmrClear; a click on a link goes to APIModule.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *addLabel(const char *name, int left, int top, int width, int height);
    void load();
    void lightLink(QLabel *link);
    void clearLinks();
    void openLink(QLabel *link);

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QLabel *lblDisclaimer;
    QLabel *Label2;
    QLabel *lblLink;
    QLabel *Label1;
    QPushButton *cmdOK;
    QTimer *tmrClear;

    QLabel *m_pressedLink = nullptr;
};
