#pragma once

// Test helper: runs a program of the system's (ImageMagick, librsvg, poppler, xclip...) as the
// real reader of what Velvane wrote, and hands back what it printed. The calling test fails with
// the tool's own message when the tool is missing or fails.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

inline QByteArray runTool(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(program + QStringLiteral(" is not installed")), __FILE__, __LINE__);
        return {};
    }
    QProcess tool;
    tool.start(path, arguments);
    if (!tool.waitForFinished(60000)) {
        QTest::qFail(qPrintable(program + QStringLiteral(" did not finish")), __FILE__, __LINE__);
        return {};
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
        QTest::qFail(qPrintable(program + QStringLiteral(" failed: ") + errors), __FILE__,
                     __LINE__);
        return {};
    }
    return tool.readAllStandardOutput();
}

// A picture file as ImageMagick reads it, in pixels Qt can compare.
inline QImage readByImageMagick(const QString &path)
{
    const QByteArray ppm = runTool(QStringLiteral("convert"), {path, QStringLiteral("ppm:-")});
    return QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB32);
}
