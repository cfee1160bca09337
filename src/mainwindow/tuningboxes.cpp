/*
 * Builds one label and box pair per note and lays the pairs out in a row. Creation and placing are
 * separate steps: createTuningBoxes numbers the pairs by string and gives them no position, and
 * placeTuningBoxes takes them in the order they are to stand. The frame is the Qt parent and owns
 * them; the lists hold plain pointers.
 */
#include "tuningboxes.h"

#include "geometry.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Places in twips, at 15 twips per pixel, as the rest of the window.
constexpr int FirstLeft = 120;
constexpr int Pitch = 600;
// 615 twips are 41 pixels and the pitch is 40, so neighbouring boxes overlap by one pixel.
constexpr int Width = 615;
constexpr int SixStringFrameWidth = 3855;

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                 height / TwipsPerPixel);
}

} // namespace

TuningBoxes createTuningBoxes(QWidget *frame, const QStringList &notes, QObject *filter)
{
    // Only the frame's caption is bold; the labels and boxes keep the window's font, set
    // explicitly so that it is not inherited from the frame.
    QFont regular = frame->font();
    regular.setBold(false);
    TuningBoxes made;
    for (qsizetype k = 0; k < notes.size(); ++k) {
        auto *label = new QLabel(QStringLiteral("String %1").arg(k + 1), frame);
        label->setObjectName(QStringLiteral("lblTuning(%1)").arg(k));
        label->setFont(regular);
        made.labels.append(label);

        auto *box = new QLineEdit(notes[k], frame);
        box->setObjectName(QStringLiteral("txtTuning(%1)").arg(k));
        box->setFont(regular);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setCursor(Qt::WhatsThisCursor);
        box->installEventFilter(filter);
        box->setAccessibleName(QStringLiteral("String %1 open note").arg(k + 1));
        box->setAccessibleDescription(QStringLiteral("Space opens the list of notes"));
        made.boxes.append(box);
    }
    return made;
}

int tuningFrameWidth(int strings)
{
    // Eight strings give 3855 + 2 * 600 = 5055 twips, 337 pixels; four keep 3855.
    return SixStringFrameWidth + Pitch * std::max(0, strings - 6);
}

void placeTuningBoxes(QWidget *frame, const QList<QLabel *> &labels,
                      const QList<QLineEdit *> &boxes, QWidget *before, QWidget *after)
{
    const QRect place = frame->geometry();
    frame->setGeometry(QRect(
        place.topLeft(),
        QSize(tuningFrameWidth(static_cast<int>(boxes.size())) / TwipsPerPixel, place.height())));
    for (qsizetype k = 0; k < boxes.size(); ++k) {
        // The third box, k = 2, starts at 120 + 2 * 600 = 1320 twips, pixel 88. There must be a
        // label for each box, since k indexes both lists.
        const int left = FirstLeft + Pitch * static_cast<int>(k);
        labels[k]->setGeometry(twips(left, 240, Width, 255));
        boxes[k]->setGeometry(twips(left, 480, Width, 285));
    }
    QWidget *previous = before;
    // Each call links a box to the one placed just before it, so the chain is built front to back;
    // without boxes, before leads straight to after.
    for (QLineEdit *box : boxes) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    QWidget::setTabOrder(previous, after);
}
