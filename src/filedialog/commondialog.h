#pragma once

// A window's file dialog component (the main window's CD1, the sheet window's own). The window
// sets its properties, which keep their values between uses, and ShowSave() or ShowOpen() shows a
// modal save or open dialog built from them; the chosen path comes back in FileName. The
// properties follow the Windows common dialog that the window was designed around, so Filter is
// written "Description|*.ext".

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

class CommonDialog : public QObject
{
    Q_OBJECT

public:
    enum class ShowResult {
        Accepted, // FileName holds the chosen full path
        Cancelled, // closed without a choice while CancelError is false; FileName is unchanged
        CancelError, // closed without a choice while CancelError is true: the caller's error path
    };

    // The owner is the window that the dialog is modal over.
    explicit CommonDialog(QWidget *owner = nullptr);

    [[nodiscard]] ShowResult ShowSave();
    // Only an existing file can be chosen; DefaultExt plays no part.
    [[nodiscard]] ShowResult ShowOpen();

    QString DialogTitle;
    // Pairs of description and pattern, all joined by "|"; one pair may hold several patterns
    // separated by ";": "Bitmap (*.bmp)|*.bmp|Icon (*.ico;*.cur)|*.ico;*.cur".
    QString Filter;
    // The filter shown first, counted from 1; 0 or a number past the last filter shows the first.
    int FilterIndex = 0;
    bool CancelError = false;
    // Added to a name typed without an extension; the leading "." may be left out.
    QString DefaultExt;
    // Before ShowSave the proposal (a name, or a full path that also picks the folder); after an
    // accepted dialog the chosen full path.
    QString FileName;
    // The folder the dialog opens in when FileName names none; empty or gone: the dialog's own
    // default. An accepted dialog sets it to the chosen file's folder, so that the next one
    // opens where the last one ended. It lives here only, for as long as the program runs:
    // nothing about the dialog is saved (SetUpApplication).
    QString InitDir;

private:
    ShowResult show(QFileDialog &dialog);
};
