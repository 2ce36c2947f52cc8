#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// iconOnly none: no button; true: a narrow arrow button; false: a wider labelled one.
struct UIKitPrimaryCardButtonConfig
{
    std::optional<QString> label;
    std::optional<bool> iconOnly;
};

struct LargePrimaryCardOptions
{
    std::function<void()> onTap;
    UIKitIcon icon;
    std::optional<UIKitIcon> secondaryIcon;
    QString title;
    QString description;
    QString secondaryDescription;
    QString primaryChipText;
    QString secondaryChipText;
    std::optional<QColor> secondaryChipColor;
    QString duration;
    std::optional<QString> sessionCount;
    std::optional<QString> taskCount;
    std::optional<QString> hoursRemaining;
    QColor accentColor = QColor::fromRgba(0xFFA422E1);
    QColor surfaceColor;
    QString shapeAsset;
    UIKitPrimaryCardButtonConfig buttonConfig;
    bool lightHeader = false;
};

// The headline card of a lesson or a work-session definition: a coloured header with round icon
// badges, two chips, a large title, descriptions, the facts and an optional button; the whole
// card is the button (a tap anywhere runs onTap once).
class UIKitLargePrimaryCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitLargePrimaryCard(LargePrimaryCardOptions options, QWidget *parent = nullptr);

    // The units of the fact rows shown, in order.
    [[nodiscard]] QStringList factUnits() const { return m_units; }
    // 0 without a button, else its width (48 or 96).
    [[nodiscard]] int buttonWidth() const { return m_buttonWidth; }

private:
    QStringList m_units;
    int m_buttonWidth = 0;
};

} // namespace kestrum::ui_kit
