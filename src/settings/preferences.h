#pragma once

// The choices Velvane keeps from one run to the next: the diagram style, the finger numbers' place,
// left-handed and the dots' labels, Chart Names and Spelling, the zoom, Export Image...'s format
// and size, the last folders of the file dialogs and the sheet window's recent files. The windows
// hand every change to set(); the file ($XDG_CONFIG_HOME/velvane/velvane.conf, an INI file that
// QSettings reads) is written only when a value differs from what is kept, so a program that is
// never changed writes nothing. A file that cannot be read, is too large, or holds values out of
// range gives the defaults for what is wrong and a warning() to say so; it is never trusted
// further. Files are written whole or not at all, through the safe writer.

#include "diagramexport.h"
#include "diagramstyle.h"
#include "spelling.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct PreferenceValues
{
    DiagramStyle style;
    bool chartNames = false;
    Spelling spelling = Spelling::Charts;
    int zoom = 1;
    ImageFormat exportFormat = ImageFormat::Png;
    int exportWidth = 4 * MinPictureWidth;
    QString imageFolder; // the main window's save dialogs
    QString sheetFolder; // the sheet window's open and save dialogs
    QStringList recentFiles; // the sheet window's, newest first

    friend bool operator==(const PreferenceValues &, const PreferenceValues &) = default;
};

class Preferences : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRecentFiles = 10;
    static constexpr int MaxZoom = 6;

    // Reads the file at `path` (defaultPath() unless given); a missing file gives the defaults.
    explicit Preferences(const QString &path = defaultPath(), QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/velvane/velvane.conf (~/.config/velvane/velvane.conf).
    static QString defaultPath();
    QString path() const { return m_path; }

    const PreferenceValues &values() const { return m_values; }
    // What was wrong with the file when it was read; empty when nothing was.
    QString warning() const { return m_warning; }

    // Keeps `values`, and writes the file when they differ from those kept. False, with the
    // reason, when the file could not be written; the values are kept for this run all the same.
    bool set(const PreferenceValues &values, QString *errorText = nullptr);
    // Puts `path` first among the recent files (at most MaxRecentFiles), as set() does.
    bool addRecentFile(const QString &path, QString *errorText = nullptr);
    // Forgets every choice: the file is removed and the values are the defaults again.
    bool resetToDefaults(QString *errorText = nullptr);

signals:
    void reset();

private:
    void read();
    bool write(QString *errorText);

    QString m_path;
    PreferenceValues m_values;
    QString m_warning;
};
