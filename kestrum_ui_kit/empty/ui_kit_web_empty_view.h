#pragma once

#include "kestrum_ui_kit/empty/ui_kit_web_empty_view_type.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct UIKitWebEmptyViewTextConfig
{
    QString title;
    std::optional<QString> subtitle;
};

struct UIKitWebEmptyViewIconConfig
{
    UIKitIcon icon;
    bool multipleIcons = false; // a cluster of five instead of one
};

struct UIKitWebEmptyViewButtonConfig
{
    QString label;
    std::function<void()> onTap;
};

struct WebEmptyViewOptions
{
    UIKitWebEmptyViewTextConfig textConfig;
    std::optional<UIKitWebEmptyViewIconConfig> iconConfig;
    std::optional<UIKitWebEmptyViewButtonConfig> buttonConfig;
    bool asSliver = false;
};

// The kit's empty-state card: a bordered, blurred card with an orange graphic, a title, a
// divider, an explanation and an optional call to action, a purple corner accent and coloured
// bubbles that pop up while the pointer is over it. In a scrolling page (asSliver) it starts
// 30 % of the screen height above 500 px below the top, never less than nothing.
class UIKitWebEmptyView final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebEmptyView(WebEmptyViewOptions options, QWidget *parent = nullptr);

    // One of the fifteen ready-made variants; the button only when onTap is given and the
    // variant has one.
    [[nodiscard]] static UIKitWebEmptyView *fromPredefinedEnum(UIKitWebEmptyViewType type,
                                                               bool asSliver = true,
                                                               std::function<void()> onTap = {},
                                                               QWidget *parent = nullptr);
    [[nodiscard]] static WebEmptyViewOptions predefinedOptions(UIKitWebEmptyViewType type,
                                                               std::function<void()> onTap = {});
    // The sliver form's top gap for a screen height: 0.3 x (height - 500), not below 0.
    [[nodiscard]] static double sliverTopGap(double screenHeight);
    // The kit drawing painted behind the card's column.
    [[nodiscard]] static QString backdropShapePath();

    [[nodiscard]] const WebEmptyViewOptions &options() const { return m_options; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] QWidget *button() const { return m_button; }
    [[nodiscard]] QWidget *graphic() const { return m_graphic; }
    [[nodiscard]] int bubbleCount() const;
    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] QString shownSubtitle() const;
    void onHover(bool hovered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutStack();

    WebEmptyViewOptions m_options;
    QWidget *m_stack = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_accent = nullptr;
    QWidget *m_button = nullptr;
    QWidget *m_graphic = nullptr;
    QList<QWidget *> m_bubbles;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
