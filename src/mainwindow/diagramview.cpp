/*
 * Builds the View menu's checkable items and turns their checks into one DiagramStyle. Picks in
 * the menu, setStyle and setDotLabels all end in chosen, which rebuilds the style from the items
 * and the two label fields and emits styleChanged when it differs from the kept one. The items
 * exist once addTo has run, so setStyle and setDotLabels must come after it.
 */
#include "diagramview.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

DiagramView::DiagramView(QObject *parent)
    : QObject(parent)
{
}

void DiagramView::addTo(QMenuBar *menuBar, QAction *before)
{
    m_menu = new QMenu(QStringLiteral("&View"), menuBar);
    m_menu->setObjectName(QStringLiteral("mnuView"));
    menuBar->insertMenu(before, m_menu);

    QMenu *styles = m_menu->addMenu(QStringLiteral("Diagram &Style"));
    styles->setObjectName(QStringLiteral("mnuDiagramStyle"));
    // The group makes its items exclusive, so checking one unchecks its partner. The connection is
    // to triggered, which setChecked does not emit; checks made in code therefore don't report a
    // choice by themselves.
    const auto choice = [this](QMenu *menu, QActionGroup *group, const char *name,
                               const QString &caption) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, &DiagramView::chosen);
        return item;
    };
    auto *looks = new QActionGroup(this);
    m_classic = choice(styles, looks, "mnuStyleClassic", QStringLiteral("&Classic"));
    m_songSheet = choice(styles, looks, "mnuStyleSheet", QStringLiteral("Song &Sheet"));
    styles->addSeparator();
    auto *numbers = new QActionGroup(this);
    m_inDots =
        choice(styles, numbers, "mnuFingersInDots", QStringLiteral("Finger Numbers in &Dots"));
    m_underStrings =
        choice(styles, numbers, "mnuFingersUnder", QStringLiteral("Finger Numbers &under Strings"));
    m_classic->setChecked(true);
    m_inDots->setChecked(true);
    // Classic is checked at the start, and the number places are offered for Song Sheet alone.
    m_inDots->setEnabled(false);
    m_underStrings->setEnabled(false);

    m_leftHanded = m_menu->addAction(QStringLiteral("&Left-Handed"));
    m_leftHanded->setObjectName(QStringLiteral("mnuLeftHanded"));
    m_leftHanded->setCheckable(true);
    connect(m_leftHanded, &QAction::triggered, this, &DiagramView::chosen);
}

void DiagramView::setStyle(const DiagramStyle &style)
{
    const bool sheet = style.look == DiagramStyle::Look::SongSheet;
    (sheet ? m_songSheet : m_classic)->setChecked(true);
    (style.fingerNumbers == DiagramStyle::FingerNumbers::UnderStrings ? m_underStrings : m_inDots)
        ->setChecked(true);
    m_leftHanded->setChecked(style.leftHanded);
    // The labels have no items in this class, so these fields carry them into chosen.
    m_dotLabels = style.dotLabels;
    m_markRoot = style.markRoot;
    chosen();
}

void DiagramView::setDotLabels(DotLabels labels, bool markRoot)
{
    m_dotLabels = labels;
    m_markRoot = markRoot;
    chosen();
}

void DiagramView::chosen()
{
    DiagramStyle style;
    style.look =
        m_songSheet->isChecked() ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    style.fingerNumbers = m_underStrings->isChecked() ? DiagramStyle::FingerNumbers::UnderStrings
                                                      : DiagramStyle::FingerNumbers::InDots;
    style.leftHanded = m_leftHanded->isChecked();
    style.dotLabels = m_dotLabels;
    style.markRoot = m_markRoot;
    // Where the numbers go is a choice of the song-sheet look alone.
    const bool sheet = style.look == DiagramStyle::Look::SongSheet;
    // Done before the comparison, so the items match the look even when no change is reported.
    m_inDots->setEnabled(sheet);
    m_underStrings->setEnabled(sheet);
    if (style == m_style)
        return;
    m_style = style;
    emit styleChanged(m_style);
}
