#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QSettings>

void SetUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Velvane"));
    QApplication::setApplicationVersion(QStringLiteral(VELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velvane"));

    // Velvane keeps its own settings in a file of its own (preferences.h), but Qt's file dialog
    // would save its history and last folder in QtProject.conf under the user's config folder
    // whenever one closes, and read them back when the next one opens. Pointing the user's
    // settings below /dev/null, where no file can ever be, makes every such write fail quietly
    // and every read find nothing. The save dialog's last folder is CommonDialog's, kept with
    // the preferences.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));

    QIcon icon;
    icon.addFile(QStringLiteral(":/velvane/velvane-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/velvane/velvane-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    // The window is laid out for an 8.25 pt interface font; Liberation Sans (Arial's metrics) fits
    // "String 1".."String 6" in their 41-pixel labels where wider sans faces would clip.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    app.setFont(font);
}
