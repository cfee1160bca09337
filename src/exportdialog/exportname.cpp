/*
 * Judges a typed path by its last extension, ignoring case, against the chosen format, then the
 * other writable formats, then known picture types. It changes nothing on disk and only proposes a
 * corrected path.
 */
#include "exportname.h"

#include <QFileInfo>
#include <QStringList>

ExportName judgeExportName(const QString &path, ImageFormat chosen)
{
    ExportName name;
    const QString own = fileExtension(chosen);
    name.extension = QFileInfo(path).suffix();
    const QString suffix = name.extension.toLower();
    if (suffix == own)
        return name;

    for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf}) {
        if (suffix == fileExtension(format)) {
            name.verdict = ExportName::Verdict::OtherFormat;
            name.named = format;
            // Cuts the extension but keeps its dot: "Am.svg" becomes "Am.png".
            name.corrected = path.left(path.size() - name.extension.size()) + own;
            return name;
        }
    }
    // Names a user expects to open as a picture: appending ".png" would hide the slip.
    static const QStringList pictures {"bmp",  "jpg", "jpeg", "gif", "tif",  "tiff",
                                       "webp", "ico", "eps",  "ps",  "heic", "avif"};
    if (pictures.contains(suffix)) {
        name.verdict = ExportName::Verdict::Unwritable;
        return name;
    }
    name.verdict = ExportName::Verdict::Unknown;
    // A name without an extension also lands here. "Am" and "Am." both become "Am.png".
    name.corrected =
        path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + own;
    return name;
}
