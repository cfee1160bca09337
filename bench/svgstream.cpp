// A drawing of N diagrams in twelve columns, streamed as SVG into a file through SafeFile, for
// bench/sheetmemory.sh to measure the peak memory of: the writer's memory at any length, past the
// height up to which velvane-chord --sheet writes SVG (SVG readers draw nothing taller).
//
//   svgstream N OUT.svg

#include "diagrampainter.h"
#include "safewrite.h"
#include "svgwriter.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: svgstream N OUT.svg\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    constexpr int Columns = 12, Gap = 16;
    const QSize cell = diagramPixelSize(TwipsPerPixel);
    const int rows = (count + Columns - 1) / Columns;
    const QSize size(Gap + Columns * (cell.width() + Gap), Gap + rows * (cell.height() + Gap));

    const char *const shapes[] = {"x32010", "320003", "x02210", "133211", "xx0232", "022000"};
    SafeFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
        return 1;
    }
    SvgWriter svg(&file, size, QStringLiteral("A long sheet"),
                  QStringLiteral("%1 chord diagrams").arg(count));
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    for (int i = 0; i < count; ++i) {
        ChordDiagram diagram;
        const char *shape = shapes[i % 6];
        for (int s = 1; s <= 6; ++s)
            diagram.chord.Frets[s] =
                shape[s - 1] == 'x' ? Fingering::Muted : static_cast<int16_t>(shape[s - 1] - '0');
        diagram.name = QStringLiteral("C%1").arg(i);
        const QPointF corner(Gap + (i % Columns) * (cell.width() + Gap),
                             Gap + (i / Columns) * (cell.height() + Gap));
        drawDiagram(painter, diagram, {corner, TwipsPerPixel});
    }
    painter.end();
    if (!svg.ok() || !file.commit()) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
