#pragma once

// The desktop's answers through xdg-utils. The handler lookup asks `xdg-mime query default` for
// text/html, then for http links; it prints a .desktop name, or nothing when none is registered.
// Opening runs xdg-open in the background: it may not return before the browser exits, so its
// exit code is collected when it ends. A failure counts only within a short grace period after
// the start: xdg-open fails at once when it finds no way to open the address, while a launch
// still running after that has opened it, and whatever the browser does minutes later (it may
// exit with an error when the user closes it) is no failure to open and is not reported.

#include "desktopshell.h"

#include <QObject>

#include <chrono>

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

    static constexpr std::chrono::milliseconds DefaultGracePeriod {3000};
    // Applies to launches started afterwards; tests shorten it.
    void setGracePeriod(std::chrono::milliseconds period);

private:
    QString defaultHandler(const QString &mimeType) const;

    QString m_xdgMime;
    QString m_xdgOpen;
    std::chrono::milliseconds m_gracePeriod = DefaultGracePeriod;
};
