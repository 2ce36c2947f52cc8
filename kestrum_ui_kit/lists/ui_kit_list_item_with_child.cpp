#include "kestrum_ui_kit/lists/ui_kit_list_item_with_child.h"

#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitListItemWithChild::UIKitListItemWithChild(const QString &title,
                                               const std::optional<QString> &description,
                                               QWidget *child, bool value, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 24, 0, 0);
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    const QColor text = UIKitColor::getTextColor(parent);
    left->addWidget(new UIKitAutoSizeText(title, UIKitTheme::ksBodyRegular().withWeight(500), text,
                                          2, 12, this));
    left->addSpacing(6);
    if (description)
        left->addWidget(
            new UIKitAutoSizeText(*description, UIKitTheme::ksBodySmall(), text, 2, 12, this));
    row->addLayout(left, 1);
    if (child) {
        row->addWidget(child);
    } else {
        // Shown only: it has no change handler, so a tap changes nothing.
        m_switch = new KsToggle(value, {}, KsToggleSize::md, this);
        m_switch->setObjectName(QStringLiteral("displayOnlySwitch"));
        const QSize full = m_switch->sizeHint();
        m_switch->setFixedSize(full * 0.8);
        row->addWidget(m_switch);
    }
    outer->addLayout(row);
}

} // namespace kestrum::ui_kit
