/*
 * Turns a name template and printed names into distinct file names, then writes one diagram under
 * each. The two steps share no state: writeDiagramFiles pairs names with diagrams by index, so
 * both lists must be in the same order. The extension checked in the first step is read again from
 * each path by writeDiagram.
 */
#include "diagramfiles.h"

#include "diagramexport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString NamePlaceholder = QStringLiteral("%name%");

QString safeName(QString name)
{
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return name;
}

} // namespace

std::optional<QStringList> diagramFileNames(const QString &nameTemplate, const QStringList &names,
                                            QString *errorText)
{
    QString error;
    if (nameTemplate.contains(QLatin1Char('/')))
        error = QStringLiteral("the name template \"%1\" holds a folder; give a file name only");
    else if (!formatFromFileName(nameTemplate)
             || QFileInfo(nameTemplate).completeBaseName().isEmpty())
        error = QStringLiteral("the name template \"%1\" does not end in .png, .svg, .pdf or .bmp");
    if (!error.isEmpty()) {
        if (errorText)
            *errorText = error.arg(nameTemplate);
        return std::nullopt;
    }

    const QString suffix = QLatin1Char('.') + QFileInfo(nameTemplate).suffix();
    // Cut off before the name goes in, so a dot in a chord name cannot change the extension.
    const QString stem = nameTemplate.chopped(suffix.size());
    QStringList fileNames;
    QSet<QString> taken; // in lower case
    for (const QString &name : names) {
        const QString base = safeName(QString(stem).replace(NamePlaceholder, name));
        QString fileName = base + suffix;
        // Numbered names are checked too: "C", "C_2", "C" give ChordC.png, ChordC_2.png,
        // ChordC_3.png.
        for (int n = 2; taken.contains(fileName.toLower()); ++n)
            fileName = base + QStringLiteral("_%1").arg(n) + suffix;
        taken.insert(fileName.toLower());
        fileNames.append(fileName);
    }
    return fileNames;
}

bool writeDiagramFiles(const QList<ChordDiagram> &diagrams, const QString &folder,
                       const QStringList &fileNames, int width, DiagramFilesResult &result)
{
    result = {};
    const QDir dir(folder);
    // Stops at the end of the shorter list; extra entries are ignored without an error.
    for (qsizetype i = 0; i < diagrams.size() && i < fileNames.size(); ++i) {
        const QString path = dir.filePath(fileNames.at(i));
        if (!writeDiagram(diagrams.at(i), path, width, &result.reason)) {
            result.failedPath = path;
            return false;
        }
        // After a failure this equals the failed diagram's index.
        ++result.written;
    }
    return true;
}
