#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {
class UIKitTooltip;
class UIKitAnimationController;
} // namespace kestrum::ui_kit

namespace kestrum::common {

// An icon button of the timelines: a glyph centred in an area of at least the minimum size,
// the kit tooltip below it after 400 ms, disabled (dimmed, inert) without an action. The icon
// colour is the text colour unless one is given.
class TimelineIconButton : public QWidget
{
    Q_OBJECT

public:
    TimelineIconButton(ui_kit::UIKitIcon icon, double iconSize, int minimumSide, QString tooltip,
                       QWidget *parent = nullptr);

    void setIcon(ui_kit::UIKitIcon icon);
    void setTooltip(const QString &tooltip);
    void setIconColor(std::optional<QColor> color);
    // No action: disabled.
    void setAction(std::function<void()> action);

    [[nodiscard]] const ui_kit::UIKitIcon &icon() const { return m_icon; }
    [[nodiscard]] const QString &tooltip() const { return m_tooltipText; }
    [[nodiscard]] QColor shownIconColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ui_kit::UIKitIcon m_icon;
    double m_iconSize;
    int m_minimumSide;
    QString m_tooltipText;
    ui_kit::UIKitTooltip *m_tooltip = nullptr;
    std::optional<QColor> m_iconColor;
    std::function<void()> m_action;
};

// The timelines' toggle: a 30 x 30 tap area with a 12.8 px icon, the "on" icon in the accent
// colour when on, the "off" icon in the text colour when off, 30 % text colour when it has no
// action.
class TimelineToggleIconButton final : public TimelineIconButton
{
    Q_OBJECT

public:
    TimelineToggleIconButton(ui_kit::UIKitIcon onIcon, ui_kit::UIKitIcon offIcon,
                             QWidget *parent = nullptr);

    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return m_on; }

private:
    void refresh();

    ui_kit::UIKitIcon m_onIcon;
    ui_kit::UIKitIcon m_offIcon;
    bool m_on = false;
};

// A small turning arc that shows work in progress.
class TimelineSpinner final : public QWidget
{
    Q_OBJECT

public:
    TimelineSpinner(int side, double stroke, std::optional<QColor> color = std::nullopt,
                    QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_side;
    double m_stroke;
    std::optional<QColor> m_color;
    ui_kit::UIKitAnimationController *m_turn;
};

// A theme colour role, read where the widget sits (light or dark region).
using TimelineColorRole = QColor (*)(const QWidget *);

// A label whose text colour follows a theme role wherever it is placed.
class TimelineLabel final : public QLabel
{
    Q_OBJECT

public:
    TimelineLabel(const QString &text, const QFont &font, TimelineColorRole role,
                  QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyRole();

    TimelineColorRole m_role;
};

// A plain box filled with a theme role (at an opacity), optionally with rounded corners.
class TimelineFilledBox final : public QWidget
{
    Q_OBJECT

public:
    TimelineFilledBox(TimelineColorRole role, double opacity = 1.0, double radius = 0,
                      QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TimelineColorRole m_role;
    double m_opacity;
    double m_radius;
};

// "0.25x", "0.5x", "1.0x": whole values keep one decimal.
[[nodiscard]] QString timelineSpeedText(double speed);

} // namespace kestrum::common
