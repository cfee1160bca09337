/*
 * Keeps link.htm present beside the program and passes addresses to a desktop shell, turning a
 * missing HTML handler or a reported failure into a warning box. The folder and the shell are each
 * looked up at every call, so an override takes effect from the next call on. Without a shell
 * override, the first request builds the XdgShell that later ones share.
 */
#include "apimodule.h"

#include "messagebox.h"
#include "safewrite.h"
#include "xdgshell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
QString folderOverride;
// Not owned: nothing here deletes it, so it must outlive its use or be reset to nullptr first.
DesktopShell *shellOverride = nullptr;
// Owned by the application object, so its running launches are dealt with before exit.
QPointer<XdgShell> desktopShell;
} // namespace

QString APIModule::homePageUrl()
{
    return QStringLiteral(VELVANE_HOME_URL);
}

QString APIModule::musicianUrl()
{
    return QStringLiteral(VELVANE_MUSICIAN_URL);
}

QByteArray APIModule::linkFileContents()
{
    return QByteArrayLiteral("<html>\r\n"
                             "<head>\r\n"
                             "<title>Test</title>\r\n"
                             "</head>\r\n"
                             "<body>\r\n"
                             "<p>Test</p>\r\n"
                             "</body>\r\n"
                             "</html>\r\n");
}

QString APIModule::programFolder()
{
    return folderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride;
}

void APIModule::setProgramFolder(const QString &folder)
{
    folderOverride = folder;
}

bool APIModule::ensureLinkFile(QString *errorText)
{
    const QString path = programFolder() + QStringLiteral("/link.htm");
    if (QFileInfo(path).isFile())
        return true;
    QString reason;
    if (writeFileSafely(path, linkFileContents(), &reason))
        return true;
    if (errorText)
        *errorText = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

void APIModule::OpenURL(const QString &URL, QWidget *owner)
{
    if (!shell().hasHtmlHandler()) {
        showMessage(owner, QMessageBox::Warning, QStringLiteral("App Not Found"),
                    QStringLiteral("Could not find associated Application"));
        return;
    }
    // The answer may come after the main window is gone; then there is nobody left to tell.
    shell().openUrl(URL, [owner = QPointer<QWidget>(owner), ownerless = !owner] {
        // The QPointer is null both for an owner since destroyed and for none given; ownerless
        // tells them apart, so a call without an owner still gets its warning.
        if (owner || ownerless)
            showMessage(owner, QMessageBox::Warning, QStringLiteral("URL Load Failed"),
                        QStringLiteral("Browser Could Not Open"));
    });
}

DesktopShell &APIModule::shell()
{
    if (shellOverride)
        return *shellOverride;
    // The QPointer clears itself when the application object deletes the shell, so a later call
    // builds a new one.
    if (!desktopShell)
        desktopShell = new XdgShell(QCoreApplication::instance());
    return *desktopShell;
}

void APIModule::setShell(DesktopShell *shell)
{
    shellOverride = shell;
}
