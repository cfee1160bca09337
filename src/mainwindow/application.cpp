#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void SetUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Velvane"));
    QApplication::setApplicationVersion(QStringLiteral(VELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velvane"));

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
