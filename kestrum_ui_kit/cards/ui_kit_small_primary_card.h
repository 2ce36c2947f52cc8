#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct SmallPrimaryCardOptions
{
    std::function<void()> onTap;
    UIKitIcon icon;
    std::optional<UIKitIcon> secondaryIcon;
    QString title;
    QString description;
    QString primaryChipText;
    std::optional<QString> secondaryChipText;
    QColor secondaryChipColor;
    QString payRate;
    QString taskCount;
    QColor accentColor = QColor::fromRgba(0xFFA422E1);
    QString shapeAsset;
    bool lightHeader = false;
};

// One work session of the daily list: a short coloured header with icon discs, two chips, the
// title, the pay rate per hour ("$" added) and the task count.
class UIKitSmallPrimaryCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitSmallPrimaryCard(SmallPrimaryCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QStringList factTexts() const { return m_facts; }

private:
    QStringList m_facts;
};

} // namespace kestrum::ui_kit
