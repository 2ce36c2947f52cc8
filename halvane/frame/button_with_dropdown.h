#pragma once

#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace halvane::frame {

// A push button with, when there are alternatives, a narrow drop-down beside it. The drop-down
// starts on an empty entry; choosing an item with a value hands that value to the item function.
class ButtonWithDropdown final : public QWidget
{
    Q_OBJECT

public:
    ButtonWithDropdown(std::function<void()> onPressed, QString label,
                       std::vector<kestrum::ui_kit::UIKitWebDropdownMenuItem> items,
                       std::function<void(const QVariant &)> onItem, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *button() const { return m_button; }
    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownMenu *dropdown() const { return m_dropdown; }

private:
    QPushButton *m_button;
    kestrum::ui_kit::UIKitWebDropdownMenu *m_dropdown = nullptr;
};

} // namespace halvane::frame
