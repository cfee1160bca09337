/*
 * Fills a submenu from the instrument table and keeps its check mark in step with m_current. A
 * pick only emits a signal: the mark moves for good when setCurrent is called from outside.
 */
#include "instrumentmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

InstrumentMenu::InstrumentMenu(QObject *parent)
    : QObject(parent)
{
}

void InstrumentMenu::addTo(QMenu *menu)
{
    menu->addSeparator();
    m_menu = menu->addMenu(QStringLiteral("&Instrument"));
    m_menu->setObjectName(QStringLiteral("mnuInstrument"));
    auto *group = new QActionGroup(m_menu);
    for (const Instrument &instrument : instruments()) {
        QAction *item = m_menu->addAction(fromView(instrument.name));
        item->setObjectName(QStringLiteral("mnuInstrument(%1)").arg(fromView(instrument.id)));
        item->setCheckable(true);
        // Instruments are compared by address, so m_current must point into the table itself; a
        // copy would check no item.
        item->setChecked(&instrument == m_current);
        group->addAction(item);
        const Instrument *chosen = &instrument;
        connect(item, &QAction::triggered, this, [this, chosen] {
            // The window switches and calls setCurrent; until then the old one stays current.
            const Instrument *was = m_current;
            // Qt has already checked the picked item when triggered arrives, so the mark goes back
            // first and a switch that never happens leaves the menu right.
            setCurrent(*was);
            emit instrumentChosen(chosen);
        });
        m_items.append(item);
    }
}

void InstrumentMenu::setCurrent(const Instrument &instrument)
{
    m_current = &instrument;
    const std::span<const Instrument> all = instruments();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setChecked(&all[static_cast<std::size_t>(i)] == m_current);
}
