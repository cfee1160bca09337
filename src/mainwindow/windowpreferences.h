#pragma once

// The main window's link to the preferences that last between runs (preferences.h). The window
// hands in how to read its choices as they stand (gather) and how to show a set of them (apply);
// this applies the kept ones at once, keeps the choices after every menu command (the file is
// written only when one of them changed), and adds View > Reset to Defaults, which forgets them
// all and shows the defaults.

#include "preferences.h"

#include <QObject>

#include <functional>

class QMainWindow;
class QMenu;

class WindowPreferences : public QObject
{
    Q_OBJECT

public:
    using Gather = std::function<PreferenceValues()>;
    using Apply = std::function<void(const PreferenceValues &)>;

    WindowPreferences(Preferences *preferences, QMainWindow *window, Gather gather, Apply apply);

    // Reset to Defaults, at the end of the View menu.
    void addTo(QMenu *viewMenu);
    Preferences *preferences() const { return m_preferences; }

    // Keeps what the window shows now.
    void keep();

private:
    Preferences *m_preferences;
    QMainWindow *m_window;
    Gather m_gather;
    Apply m_apply;
    bool m_warned = false;
};
