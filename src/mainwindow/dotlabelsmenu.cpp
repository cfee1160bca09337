/*
 * Offers the four label kinds as an exclusive group, with the root mark as a separate check. A
 * pick goes out through chosen, and the style that results comes back through showStyle, which
 * sets checks without triggering picked again.
 */
#include "dotlabelsmenu.h"

#include <QActionGroup>
#include <QMenu>

namespace {

struct Kind
{
    DotLabels labels;
    const char *objectName;
    const char *caption;
};

// In the order of DotLabels.
constexpr Kind Kinds[] {
    {DotLabels::Fingers, "mnuLabelsFingers", "&Fingers"},
    {DotLabels::Notes, "mnuLabelsNotes", "&Notes"},
    {DotLabels::Intervals, "mnuLabelsIntervals", "&Intervals"},
    {DotLabels::None, "mnuLabelsNone", "N&one"},
};

} // namespace

DotLabelsMenu::DotLabelsMenu(QObject *parent)
    : QObject(parent)
{
}

void DotLabelsMenu::addTo(QMenu *menu)
{
    m_menu = menu->addMenu(QStringLiteral("Dot &Labels"));
    m_menu->setObjectName(QStringLiteral("mnuDotLabels"));
    auto *group = new QActionGroup(this);
    // Item k stands for Kinds[k], and showStyle uses the DotLabels value itself as the index, so
    // the table and the enum must keep one order: Notes is item 1 in both.
    for (std::size_t k = 0; k < std::size(Kinds); ++k) {
        QAction *item = m_menu->addAction(QString::fromLatin1(Kinds[k].caption));
        item->setObjectName(QString::fromLatin1(Kinds[k].objectName));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, &DotLabelsMenu::picked);
        m_kinds[k] = item;
    }
    m_menu->addSeparator();
    m_root = m_menu->addAction(QStringLiteral("Mark the &Root"));
    m_root->setObjectName(QStringLiteral("mnuMarkRoot"));
    m_root->setCheckable(true);
    connect(m_root, &QAction::triggered, this, &DotLabelsMenu::picked);
    showStyle({});
}

void DotLabelsMenu::showStyle(const DiagramStyle &style)
{
    m_labels = style.dotLabels;
    m_markRoot = style.markRoot;
    if (!m_menu)
        return;
    m_kinds[static_cast<std::size_t>(m_labels)]->setChecked(true);
    m_root->setChecked(m_markRoot);
}

void DotLabelsMenu::picked()
{
    DotLabels labels = m_labels;
    for (std::size_t k = 0; k < std::size(Kinds); ++k) {
        if (m_kinds[k]->isChecked())
            labels = Kinds[k].labels;
    }
    const bool markRoot = m_root->isChecked();
    // Picking the item already checked triggers too, and ends here.
    if (labels == m_labels && markRoot == m_markRoot)
        return;
    // Stored before the signal, so a receiver asking labels() gets the new value.
    m_labels = labels;
    m_markRoot = markRoot;
    emit chosen(m_labels, m_markRoot);
}
