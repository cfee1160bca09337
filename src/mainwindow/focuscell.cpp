#include "focuscell.h"

#include "fingers.h"
#include "picchord.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// The drawn square reaches this many pixels either side of the cell's centre: inside the band
// between two fret lines.
constexpr int CellReach = 5;

} // namespace

FocusCell::FocusCell(PicChord *picChord, const DiagramGeometry &geometry)
    : QObject(picChord)
    , m_picChord(picChord)
    , m_geometry(geometry)
{
    picChord->installEventFilter(this);
}

void FocusCell::setGeometry(const DiagramGeometry &geometry)
{
    m_geometry = geometry;
    // Another instrument may have fewer strings.
    m_string = std::clamp(m_string, 1, int(m_geometry.Strings));
    if (m_shown)
        show(true);
}

int FocusCell::rightward() const
{
    return m_geometry.StringX[m_geometry.Strings] >= m_geometry.StringX[1] ? 1 : -1;
}

double FocusCell::centreX() const
{
    return m_geometry.StringX[m_string];
}

double FocusCell::centreY() const
{
    // The row above the grid lies one row spacing above row 1, level with the "O"/"X" marks.
    if (m_row == ToggleRow)
        return 2 * m_geometry.FretY[1] - m_geometry.FretY[2];
    return m_geometry.FretY[m_row];
}

QRect FocusCell::cellRect() const
{
    const int x = static_cast<int>(centreX()) / TwipsPerPixel;
    const int y = static_cast<int>(centreY()) / TwipsPerPixel;
    return QRect(x - CellReach, y - CellReach, 2 * CellReach + 1, 2 * CellReach + 1);
}

void FocusCell::show(bool shown)
{
    m_shown = shown;
    m_picChord->setFocusCell(shown ? cellRect() : QRect());
}

bool FocusCell::handleKey(int key, bool autoRepeat)
{
    switch (key) {
    case Qt::Key_Left:
        m_string = std::clamp(m_string - rightward(), 1, int(m_geometry.Strings));
        break;
    case Qt::Key_Right:
        m_string = std::clamp(m_string + rightward(), 1, int(m_geometry.Strings));
        break;
    case Qt::Key_Up:
        m_row = std::max(int(ToggleRow), m_row - 1);
        break;
    case Qt::Key_Down:
        m_row = std::min(int(Fingering::Rows), m_row + 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key is one press, as a held mouse button is; repeats would toggle back and forth.
        if (!autoRepeat)
            emit MouseDown(Qt::NoButton, Qt::NoModifier, centreX(), centreY());
        break;
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        if (!autoRepeat)
            emit fingerChosen(m_string, char('0' + (key - Qt::Key_0)));
        break;
    case Qt::Key_T:
        if (!autoRepeat)
            emit fingerChosen(m_string, 'T');
        break;
    case Qt::Key_Backspace:
        if (!autoRepeat)
            emit fingerChosen(m_string, NotChosen);
        break;
    case Qt::Key_PageUp:
        emit stepUp();
        break;
    case Qt::Key_PageDown:
        emit stepDown();
        break;
    default:
        return false;
    }
    show(true);
    return true;
}

bool FocusCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picChord)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys held with Ctrl or Alt belong to the menus' shortcuts; the keypad's Enter comes
        // with the keypad modifier.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        return handleKey(key->key(), key->isAutoRepeat());
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            show(true);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // In twips as picChord reports the press to the window, so the cell lands where it did.
        const QPointF pos = static_cast<QMouseEvent *>(event)->position();
        const double perPixel = double(TwipsPerPixel) / m_picChord->zoom();
        const int16_t string =
            SelectedString(m_geometry, RoundHalfEven(std::floor(pos.x()) * perPixel));
        if (string >= 1) {
            m_string = string;
            m_row = SelectedFret(m_geometry, RoundHalfEven(std::floor(pos.y()) * perPixel));
        }
        show(false);
        return false;
    }
    default:
        return false;
    }
}
