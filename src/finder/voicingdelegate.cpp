/*
 * Draws one cell of a list of voicings and tells the view how large such a cell is. paint() works
 * from top to bottom: highlight, diagram, two centred lines of text, focus frame. The fingering
 * comes from the model given to the constructor, the texts through the index. sizeHint() adds up
 * the same picture size and gaps that paint() uses, so the two must change together.
 */
#include "voicingdelegate.h"

#include "diagrampainter.h"
#include "voicingmodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int Margin = 6;

QSize pictureSize()
{
    return diagramPixelSize(VoicingDelegate::TwipsPerPixel);
}

} // namespace

VoicingDelegate::VoicingDelegate(const VoicingModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

void VoicingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool selected = option.state & QStyle::State_Selected;
    // In icon mode the style would highlight the caption alone; the whole cell shows the choice.
    if (selected)
        painter->fillRect(option.rect, item.palette.brush(QPalette::Normal, QPalette::Highlight));

    const QSize size = pictureSize();
    const QPoint topLeft(option.rect.left() + (option.rect.width() - size.width()) / 2,
                         option.rect.top() + Margin);
    painter->save();
    // The row is looked up in m_model while the texts come through index, so the view must show
    // m_model itself; a sorting proxy between them would pair a diagram with another row's text.
    ChordDiagram diagram {m_model->fingering(index.row()), QString()};
    diagram.style = m_style;
    diagram.geometry = StandardGeometry(diagram.chord.Strings);
    diagram.instrument = m_instrument;
    diagram.tuning = m_tuning;
    drawDiagram(*painter, diagram, {topLeft, TwipsPerPixel});
    painter->restore();

    const QRect caption(option.rect.left(), topLeft.y() + size.height() + Margin / 2,
                        option.rect.width(), option.fontMetrics.height());
    painter->save();
    painter->setPen(item.palette.color(QPalette::Normal,
                                       selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop, item.text);
    painter->drawText(caption.translated(0, caption.height()), Qt::AlignHCenter | Qt::AlignTop,
                      index.data(VoicingModel::DifficultyRole).toString());
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the fields both option types share, such as state and palette; rect is set
        // afterwards because the copy overwrites it.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect.adjusted(1, 1, -1, -1);
        focus.backgroundColor = item.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize VoicingDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QSize size = pictureSize();
    // With Margin 6 the height gains 15 + 6 = 21 pixels besides the two text lines: paint() uses 6
    // above the picture and 3 below it, which leaves 12 under the text.
    return {size.width() + 2 * Margin,
            size.height() + 2 * option.fontMetrics.height() + Margin * 5 / 2 + Margin};
}
