#include "kestrum_ui_kit/lists/ui_kit_switch_list_tile.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitSwitchListTile::UIKitSwitchListTile(QWidget *title, QWidget *subtitle, bool value,
                                         std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), m_toggle(new KsToggle(value, std::move(onChanged), KsToggleSize::md, this))
{
    setObjectName(QStringLiteral("switchListTile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (title)
        texts->addWidget(title);
    if (subtitle)
        texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
}

void UIKitSwitchListTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppCardColor(this));
}

} // namespace kestrum::ui_kit
