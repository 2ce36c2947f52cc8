#include "halvane/common/widgets/right_panel/right_toolbar_vertical_tabs.h"

#include "halvane/common/views/common_palette.h"

#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace halvane {

namespace {
const QString kHidePanel = QStringLiteral("Hide panel");
}

RightToolbarTab::RightToolbarTab(RightToolbarTabConfig config, bool selected, QWidget *parent)
    : QAbstractButton(parent), m_config(std::move(config)), m_selected(!selected)
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setSelected(selected);
}

void RightToolbarTab::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    setToolTip(selected ? kHidePanel : m_config.label);
    setAccessibleName(m_config.label);
    update();
}

void RightToolbarTab::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RightToolbarTab::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RightToolbarTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = m_config.color.value_or(common_palette::brandPurple());
    if (m_selected || m_hovered) {
        QColor background = accent;
        background.setAlphaF(m_selected ? 0.16 : 0.08);
        painter.fillRect(rect(), background);
    }
    const QColor iconColor = m_selected ? accent : common_palette::secondaryText(this);
    const auto &icon = m_selected ? m_config.selectedIcon : m_config.icon;
    icon.paint(painter, QRectF(rect()), kIconSize, iconColor);
}

RightToolbarVerticalTabs::RightToolbarVerticalTabs(RightToolbarTabList tabs, bool allowDeselect,
                                                   QWidget *parent)
    : QWidget(parent), m_selection(std::move(tabs), allowDeselect), m_layout(new QVBoxLayout(this))
{
    setFixedWidth(kWidth);
    // Room for the left border; the bottom border is drawn below the last tab.
    m_layout->setContentsMargins(1, 0, 0, 1);
    m_layout->setSpacing(0);
    rebuildTabs();
}

void RightToolbarVerticalTabs::setTabs(RightToolbarTabList tabs)
{
    if (tabs == m_selection.tabs())
        return;
    m_selection.setTabs(std::move(tabs));
    rebuildTabs();
}

RightToolbarTab *RightToolbarVerticalTabs::tabAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

void RightToolbarVerticalTabs::rebuildTabs()
{
    // A tab's callback may hand the strip new tabs while that tab's click is being
    // delivered: retire the old buttons once control has left them.
    for (RightToolbarTab *button : m_buttons) {
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    const RightToolbarTabList tabs = m_selection.tabs();
    if (tabs) {
        for (std::size_t i = 0; i < tabs->size(); ++i) {
            const int index = static_cast<int>(i);
            auto *button =
                new RightToolbarTab((*tabs)[i], index == m_selection.selectedIndex(), this);
            connect(button, &QAbstractButton::clicked, this, [this, index] {
                m_selection.tap(index);
                refreshSelection();
            });
            m_layout->addWidget(button);
            m_buttons.push_back(button);
        }
    }
    m_layout->addStretch(1);
}

void RightToolbarVerticalTabs::refreshSelection()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(static_cast<int>(i) == m_selection.selectedIndex());
}

void RightToolbarVerticalTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), common_palette::toolbar(this));
    painter.fillRect(QRect(0, 0, 1, height()), common_palette::border(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), common_palette::border(this));
}

} // namespace halvane
