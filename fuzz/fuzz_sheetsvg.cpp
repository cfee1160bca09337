// A ChordPro file drawn as SVG, as Export Sheet... and velvane-chord --sheet draw it, and its first
// diagrams as single SVG drawings, as Export Image... and Copy as Vector write them: whatever the
// names and the title hold, every file written parses as XML.

#include "chordprosheet.h"
#include "diagramexport.h"
#include "fuzzcheck.h"
#include "sheetexport.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void checkXml(const QByteArray &svg, std::string_view text)
{
    fuzzCheck(!svg.isEmpty(), "no SVG was written", text);
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    const std::string error = xml.errorString().toStdString();
    fuzzCheck(!xml.hasError(), "the SVG written does not parse as XML", error, svg.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzText(data, size);
    const SheetReading reading = readChordProSheet(text);
    // The look changes with the input, so both looks are reached.
    DiagramStyle style;
    if (size % 2)
        style.look = DiagramStyle::Look::SongSheet;
    style.leftHanded = size % 3 == 0;
    const SheetDrawing drawing = sheetDrawing(reading.sheet, style);
    SheetExportChoice choice;
    choice.format = ImageFormat::Svg;
    QString error;
    if (const auto svg = sheetFile(drawing, choice, &error))
        checkXml(*svg, text);
    for (qsizetype i = 0; i < std::min<qsizetype>(drawing.diagrams.size(), 2); ++i)
        checkXml(diagramSvg(drawing.diagrams.at(i)), text);
    return 0;
}
