#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

struct AppBarButtonOptions
{
    UIKitIcon icon;
    QColor iconColor;
    // None: the card colour role.
    std::optional<QColor> backgroundColor;
    double size = 40;
    double iconSize = 20;
    bool showBorder = false;
};

// A round icon badge for app bars and close buttons. Without an icon it shows the child scaled to
// cover the circle (or nothing). It handles no taps itself.
class UIKitAppBarButton final : public QWidget
{
    Q_OBJECT

public:
    UIKitAppBarButton(const AppBarButtonOptions &options, QWidget *child = nullptr,
                      QWidget *parent = nullptr);

    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppBarButtonOptions m_options;
    QPointer<QWidget> m_child;
};

} // namespace kestrum::ui_kit
