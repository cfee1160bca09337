#pragma once

// Test helper: runs velvane-chord (the path the build gives as VELVANE_CHORD) as a user's shell
// would, and keeps what it answered. A run that does not end on its own within 30 s, or crashes,
// has status -1.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun
{
    int status = -1;
    QString out, err;
};

struct ToolRunOptions
{
    // Standard output goes to this file instead, when given ("/dev/full").
    QString outputFile;
    // No display at all, with a platform asked for that would need one: the tool must not.
    bool withoutDisplay = false;
};

inline ToolRun runTool(const QStringList &arguments, const ToolRunOptions &options = {})
{
    QProcess process;
    if (options.withoutDisplay) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
    }
    if (!options.outputFile.isEmpty())
        process.setStandardOutputFile(options.outputFile);
    process.start(QStringLiteral(VELVANE_CHORD), arguments);
    ToolRun result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
