// Velvane: starts the one main window. QApplication consumes Qt's own options (-platform, -style…);
// every other argument is ignored, since the program takes no command line.

#include "application.h"
#include "frmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    frmMain window;
    window.show();
    return app.exec();
}
