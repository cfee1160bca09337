#include "diagramstyle.h"

#include "diagramlayout.h"

DiagramGeometry styledGeometry(const DiagramGeometry &classic, const DiagramStyle &style)
{
    DiagramGeometry geometry = classic;
    if (style.look == DiagramStyle::Look::SongSheet) {
        for (int s = 1; s <= geometry.Strings; ++s)
            geometry.StringX[s] += DiagramLayout::Sheet::ShiftRight;
        for (int r = 1; r <= 5; ++r)
            geometry.FretY[r] += DiagramLayout::Sheet::ShiftDown;
    }
    if (style.leftHanded) {
        // A string's line covers one pixel from its StringX: the mirror of [x, x + w] about the
        // box's middle starts at StringX(1) + StringX(6) - x.
        const int16_t outer =
            static_cast<int16_t>(geometry.StringX[1] + geometry.StringX[geometry.Strings]);
        for (int s = 1; s <= geometry.Strings; ++s)
            geometry.StringX[s] = static_cast<int16_t>(outer - geometry.StringX[s]);
    }
    return geometry;
}
