#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitWebBaseToolbarButton;

struct UIWebHeaderTabOptions
{
    QString label;
    double width = 170;
    std::function<void()> onTap;
    bool isSelected = false;
    UIKitIcon selectedIcon;
    UIKitIcon icon;
    std::optional<QString> count; // none or "0": no bubble
};

// One tab of an entity page header: glyph, upper-case label, optional count bubble, and a
// purple underline when selected.
class UIWebHeaderTab final : public QWidget
{
    Q_OBJECT

public:
    explicit UIWebHeaderTab(UIWebHeaderTabOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool showsBubble() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QColor glyphColor() const;
    [[nodiscard]] QColor underlineColor() const;
    [[nodiscard]] UIKitWebBaseToolbarButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UIWebHeaderTabOptions m_options;
    UIKitWebBaseToolbarButton *m_button;
};

} // namespace kestrum::ui_kit
