#include "halvane/frame/button_with_dropdown.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace halvane::frame {

using namespace kestrum::ui_kit;

ButtonWithDropdown::ButtonWithDropdown(std::function<void()> onPressed, QString label,
                                       std::vector<UIKitWebDropdownMenuItem> items,
                                       std::function<void(const QVariant &)> onItem,
                                       QWidget *parent)
    : QWidget(parent), m_button(new QPushButton(label, this))
{
    setObjectName(QStringLiteral("hv-common-button-with-dropdown"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_button->setObjectName(QStringLiteral("hv-common-button-with-dropdown-button"));
    m_button->setFixedSize(150, 35);
    connect(m_button, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    row->addWidget(m_button);
    if (items.empty())
        return;
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("hv-common-button-with-dropdown-divider"));
    divider->setFixedSize(1, 35);
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);
    UIKitWebDropdownMenuOptions options;
    options.items.push_back({QVariant(), QString()});
    for (auto &item : items)
        options.items.push_back(std::move(item));
    options.width = 50;
    options.height = 35;
    options.borderRadius = 0;
    options.onChanged = [onItem = std::move(onItem)](const QVariant &value, int) {
        if (value.isValid() && onItem)
            onItem(value);
    };
    m_dropdown = new UIKitWebDropdownMenu(std::move(options), this);
    m_dropdown->setObjectName(QStringLiteral("hv-common-button-with-dropdown-menu"));
    row->addWidget(m_dropdown);
}

} // namespace halvane::frame
