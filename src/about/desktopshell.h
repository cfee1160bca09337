#pragma once

// The two questions the link opener puts to the desktop: is a program registered for HTML files,
// and open this address in the user's browser. XdgShell answers them through xdg-utils; tests
// put a stand-in in its place (APIModule::setShell).

#include <QString>

#include <functional>

class DesktopShell
{
public:
    virtual ~DesktopShell();

    virtual bool hasHtmlHandler() = 0;

    // Returns at once: the browser may take its time. If the desktop reports soon after that the
    // address could not be opened, `failed` runs on the GUI thread; on success nothing is called.
    virtual void openUrl(const QString &url, std::function<void()> failed) = 0;
};
