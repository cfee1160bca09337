#pragma once

// The save flow that every window command writing a file shares, over the window's file dialog
// component (commondialog.h): the main window's Save Image As... and Export Image..., and the
// sheet window's Save, Save As... and Export Sheet.... The caller sets up CD1 and hands in the
// function that writes the chosen path.

#include <QString>

#include <functional>

class CommonDialog;
class QWidget;

// Writes a whole file at `path`; on failure returns false with the reason.
using FileWriter = std::function<bool(const QString &path, QString *reason)>;

// Shows CD1 as the caller set it up, asks before replacing an existing file, and writes the chosen
// path through `write`. A cancel anywhere ends it quietly; a failed write is reported in a warning
// box that names the file and the system's reason. True only when the file was written; CD1's
// FileName then holds its path.
// `adjust`, if given, sees the chosen path first and may change it (a corrected extension) or
// return false to stop there, having told the user why.
using PathCheck = std::function<bool(QString &path)>;
bool SaveWithDialog(QWidget *owner, CommonDialog &CD1, const FileWriter &write,
                    const PathCheck &adjust = {});

// A failed write of `path`, reported as SaveWithDialog reports it: "Save Failed", naming the file
// and the reason.
void ReportSaveFailure(QWidget *owner, const QString &path, const QString &reason);
