#pragma once

// The web link opener. A click on a link label of the About dialog makes sure that link.htm
// exists in the program's folder (ensureLinkFile), then hands the label's address to OpenURL,
// which asks the desktop shell whether a program is registered for HTML files and, if one is,
// has it open the address. Both failures are told in warning boxes owned by the main window.
// The handler lookup goes by type, so it needs no file: a folder that cannot be written still
// lets the links open.

#include <QByteArray>
#include <QString>

class DesktopShell;
class QWidget;

namespace APIModule {

// The product's home page and the musician's site, fixed at build time.
QString homePageUrl();
QString musicianUrl();

// The eight CR LF lines of link.htm, 85 bytes.
QByteArray linkFileContents();

// The program's folder; tests put a folder of their own in its place (empty: the real one).
QString programFolder();
void setProgramFolder(const QString &folder);

// Writes link.htm into programFolder() unless an ordinary file of that name is there already,
// whatever it holds. The file is written whole or not at all (writeFileSafely): a full disk
// leaves no empty link.htm that would stop later clicks from writing it, and a link of that name
// that points nowhere is replaced by the file, not followed. False with an error text naming the
// file and the reason when it could not be written.
bool ensureLinkFile(QString *errorText = nullptr);

// Opens URL in the user's browser; owner (the main window) owns the warning boxes.
void OpenURL(const QString &URL, QWidget *owner);

// The shell that OpenURL asks; tests put a stand-in in its place (nullptr: the desktop's).
DesktopShell &shell();
void setShell(DesktopShell *shell);

} // namespace APIModule
