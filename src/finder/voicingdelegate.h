#pragma once

// Draws one voicing of the Find Chord dialog's list: the chord diagram by the diagram library's
// one drawing routine (drawDiagram), half as large again as the window's 88 x 85 picture, with its
// top fret, the chart text ("x32010") below it and under that how hard the hand finds it ("easy",
// "medium", "hard"). The chord's name is not drawn: the dialog shows it once, and every voicing
// has the same. The rows come from a VoicingModel; the diagrams take
// the style the main window shows its diagram in (setStyle), with the suggested fingers.

#include "diagramstyle.h"
#include "instrument.h"

#include <QStyledItemDelegate>

#include <optional>

class VoicingModel;

class VoicingDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Twips per pixel of the diagrams drawn: 10 is 1.5 times the 88 x 85 picture.
    static constexpr qreal TwipsPerPixel = 10;

    explicit VoicingDelegate(const VoicingModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void setStyle(const DiagramStyle &style) { m_style = style; }
    // The instrument whose strings the diagrams draw; the six-string guitar unless set.
    void setInstrument(const Instrument &instrument) { m_instrument = &instrument; }
    // The open strings' pitch classes, for dots that show notes or intervals; the instrument's
    // own tuning unless set.
    void setTuning(const OpenClasses &tuning) { m_tuning = tuning; }

private:
    const VoicingModel *m_model;
    DiagramStyle m_style;
    const Instrument *m_instrument = &guitar();
    std::optional<OpenClasses> m_tuning;
};
