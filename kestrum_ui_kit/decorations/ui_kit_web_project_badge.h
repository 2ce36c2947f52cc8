#pragma once

#include "kestrum_ui_kit/decorations/shapes_custom_painter.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QWidget>

namespace kestrum::ui_kit {

// The shape badge of a project-graph block kind: a 40 x 40 coloured shape with a white 16 px
// icon centred on it, lifted by 2.
class UIKitWebProjectBadge final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebProjectBadge(UIKitWebProjectBadgeType type, QColor color, UIKitIcon icon,
                         QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebProjectBadgeType type() const { return m_type; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UIKitWebProjectBadgeType m_type;
    QColor m_color;
    UIKitIcon m_icon;
};

} // namespace kestrum::ui_kit
