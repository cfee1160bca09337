#pragma once

// The desktop's answers through xdg-utils. The handler lookup asks `xdg-mime query default` for
// text/html, then for http links; it prints a .desktop name, or nothing when none is registered.
// Opening runs xdg-open in the background: it may not return before the browser exits, so its
// exit code is collected when it ends and only a failure is reported back.

#include "desktopshell.h"

#include <QObject>

class XdgShell : public QObject, public DesktopShell
{
    Q_OBJECT

public:
    explicit XdgShell(QObject *parent = nullptr);
    // Tests name stand-ins for the two xdg-utils programs.
    XdgShell(const QString &xdgMime, const QString &xdgOpen, QObject *parent = nullptr);
    ~XdgShell() override;

    bool hasHtmlHandler() override;
    void openUrl(const QString &url, std::function<void()> failed) override;

private:
    QString defaultHandler(const QString &mimeType) const;

    QString m_xdgMime;
    QString m_xdgOpen;
};
