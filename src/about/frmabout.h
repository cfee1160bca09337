#pragma once

// The About dialog: the program icon, title, version and description, and two link labels.
// The main window shows it modally with itself as owner (`frmAbout dialog(frmMain);
// dialog.exec();`); it loads afresh at each opening. Texts come from Qt's application information.
// Mouse moves light the link under the pointer in red until the pointer reaches the background, OK
// or the first line of text, or tmrClear ticks; a click on a link goes to APIModule.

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
