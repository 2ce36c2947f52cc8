#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// A neutral chip with a coloured dot and a status word; both default by the type.
class UIKitStatusChip final : public QWidget
{
    Q_OBJECT

public:
    UIKitStatusChip(UIKitStatusChipType type, std::optional<QString> label = std::nullopt,
                    std::optional<QColor> dotColor = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] static QString defaultLabel(UIKitStatusChipType type);
    [[nodiscard]] static QColor defaultDotColor(UIKitStatusChipType type);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QColor dotColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UIKitStatusChipType m_type;
    std::optional<QString> m_label;
    std::optional<QColor> m_dotColor;
};

} // namespace kestrum::ui_kit
