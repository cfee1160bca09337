// Velvane: starts the one main window, with the choices kept from the last run. QApplication
// consumes Qt's own options (-platform, -style…); every other argument is ignored, since the
// program takes no command line.

#include "application.h"
#include "frmmain.h"
#include "preferences.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    Preferences preferences;
    if (!preferences.warning().isEmpty())
        qWarning("%s", qPrintable(preferences.warning()));
    frmMain window;
    window.show();
    // Once shown, so that a kept zoom knows the screen it has room on.
    window.keepPreferences(&preferences);
    return app.exec();
}
