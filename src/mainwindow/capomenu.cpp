#include "capomenu.h"

#include "capo.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>

CapoMenu::CapoMenu(QObject *parent)
    : QObject(parent)
{
    static_assert(std::tuple_size_v<decltype(m_frets)> == MaxCapoFret + 1);
}

void CapoMenu::addTo(QMenu *tuningMenu)
{
    tuningMenu->addSeparator();
    m_menu = tuningMenu->addMenu(QStringLiteral("Capo"));
    m_menu->setObjectName(QStringLiteral("mnuCapo"));
    // Every command of the menu bar has a key; this one opens the list of frets at the mouse.
    m_menu->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(m_menu->menuAction(), &QAction::triggered, m_menu,
            [this] { m_menu->popup(QCursor::pos()); });
    auto *group = new QActionGroup(m_menu);
    for (int fret = 0; fret <= MaxCapoFret; ++fret) {
        QAction *item = m_menu->addAction(fret == 0 ? QStringLiteral("None")
                                                    : QStringLiteral("Fret %1").arg(fret));
        item->setObjectName(QStringLiteral("mnuCapo(%1)").arg(fret));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, fret] {
            // The check stays where the window's fret is until the window says otherwise.
            setFret(m_fret);
            if (fret != m_fret)
                emit chosen(fret);
        });
        m_frets[static_cast<std::size_t>(fret)] = item;
        if (fret == 0)
            m_menu->addSeparator();
    }
    setFret(m_fret);
}

void CapoMenu::setFret(int fret)
{
    m_fret = fret;
    if (QAction *item = m_frets.at(static_cast<std::size_t>(fret)))
        item->setChecked(true);
}
