#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class UIKitWebBaseToolbarButton;

struct VerticalMenuItemOptions
{
    QString label;
    bool isSelected = false;
    std::function<void()> onTap;
    UIKitIcon selectedIcon;
    UIKitIcon icon;
};

// A row of the settings pages' vertical menu: a grey surface while selected or hovered.
class VerticalMenuItem final : public QWidget
{
    Q_OBJECT

public:
    explicit VerticalMenuItem(const VerticalMenuItemOptions &options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebBaseToolbarButton *button() const { return m_button; }
    // 0xFF292C33 in dark mode, 0xFFF0F2F7 in light mode.
    [[nodiscard]] QColor selectedGrey() const;

private:
    UIKitWebBaseToolbarButton *m_button = nullptr;
};

} // namespace kestrum::ui_kit
