#pragma once

// Test helper: a desktop shell that answers as told and notes what it was asked.

#include "desktopshell.h"

#include <QStringList>

class FakeShell : public DesktopShell
{
public:
    bool hasHandler = true;
    bool openFails = false;
    int lookups = 0;
    QStringList opened;

    bool hasHtmlHandler() override
    {
        ++lookups;
        return hasHandler;
    }

    void openUrl(const QString &url, std::function<void()> failed) override
    {
        opened << url;
        if (openFails)
            failed();
    }
};
