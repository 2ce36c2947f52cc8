#include "kestrum_ui_kit/cards/linked_scroll_group.h"

#include <QScrollBar>

#include <cmath>

namespace kestrum::ui_kit {

LinkedScrollController::LinkedScrollController(LinkedScrollGroup *group) : m_group(group)
{
    connect(this, &QObject::destroyed, group, [group, this] { group->remove(this); });
}

double LinkedScrollController::offset() const
{
    return m_group ? m_group->offset() : 0.0;
}

void LinkedScrollController::attach(QScrollBar *bar)
{
    if (m_bar)
        m_bar->disconnect(this);
    m_bar = bar;
    if (!bar)
        return;
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_applying && m_group)
            m_group->setOffset(value);
    });
    // A bar whose range grows later (layout) takes the group's offset then.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { apply(offset()); });
    apply(offset());
}

void LinkedScrollController::jumpTo(double offset)
{
    if (m_group)
        m_group->setOffset(offset);
}

void LinkedScrollController::apply(double offset)
{
    if (!m_bar)
        return;
    m_applying = true;
    m_bar->setValue(static_cast<int>(std::lround(offset)));
    m_applying = false;
}

LinkedScrollGroup::LinkedScrollGroup(QObject *parent) : QObject(parent) {}

LinkedScrollController *LinkedScrollGroup::addAndGet()
{
    auto *controller = new LinkedScrollController(this);
    m_members.append(controller);
    return controller;
}

void LinkedScrollGroup::remove(LinkedScrollController *controller)
{
    m_members.removeAll(controller);
}

void LinkedScrollGroup::setOffset(double offset)
{
    m_offset = std::max(0.0, offset);
    for (LinkedScrollController *member : std::as_const(m_members))
        member->apply(m_offset);
}

} // namespace kestrum::ui_kit
