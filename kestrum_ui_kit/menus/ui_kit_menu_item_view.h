#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

struct UIKitMenuItemViewIconConfig
{
    UIKitIcon icon;
};

// A menu row: an icon, a label and an optional right-aligned secondary text, both elided.
class UIKitMenuItemView final : public QWidget
{
    Q_OBJECT

public:
    UIKitMenuItemView(UIKitMenuItemViewIconConfig iconConfig, QString text,
                      std::optional<QString> rightText = std::nullopt, QWidget *parent = nullptr);

    // The texts as drawn at the current width.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QString shownRightText() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Widths of the label and the right text at the current width.
    [[nodiscard]] std::pair<double, double> textWidths() const;

    UIKitMenuItemViewIconConfig m_iconConfig;
    QString m_text;
    std::optional<QString> m_rightText;
};

} // namespace kestrum::ui_kit
