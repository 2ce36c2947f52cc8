#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitIconButton;
class UIKitTooltip;

struct ActionButtonOptions
{
    std::function<void()> onPressed; // none: dimmed and inert
    QString tooltip;
    UIKitIcon icon;      // at rest (light style)
    UIKitIcon hoverIcon; // while hovered (solid style)
    QColor iconColor;
    std::optional<QColor> backgroundColor; // none: the card colour role
};

// A 25.6 px round icon button for rows of trees, lists and annotation panels. Without an
// action it is drawn at half opacity, ignores the pointer and shows the not-allowed cursor; its
// tooltip stays attached.
class UIKitActionButton : public QWidget
{
    Q_OBJECT

public:
    UIKitActionButton(const ActionButtonOptions &options, QWidget *parent = nullptr);

    void setOptions(const ActionButtonOptions &options);
    [[nodiscard]] const ActionButtonOptions &options() const { return m_options; }
    [[nodiscard]] UIKitIconButton *iconButton() const { return m_iconButton; }
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr double kDiameter = 25.6;
    static constexpr double kGlyphSize = 12.8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ActionButtonOptions m_options;
    UIKitIconButton *m_iconButton = nullptr;
    UIKitTooltip *m_tooltip = nullptr;
};

// Isolate (show only this object) and visibility (show or hide this object) configurations.
// Their glyphs are white in dark mode and black in light mode on the card colour; they follow
// theme changes.
class UIKitIsolateButton final : public UIKitActionButton
{
    Q_OBJECT

public:
    explicit UIKitIsolateButton(std::function<void()> onPressed, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::function<void()> m_onPressed;
};

class UIKitVisibilityButton final : public UIKitActionButton
{
    Q_OBJECT

public:
    UIKitVisibilityButton(bool isVisible, std::function<void()> onPressed,
                          QWidget *parent = nullptr);
    void setVisibleState(bool isVisible);

protected:
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] ActionButtonOptions build() const;

    bool m_isVisible;
    std::function<void()> m_onPressed;
};

} // namespace kestrum::ui_kit
