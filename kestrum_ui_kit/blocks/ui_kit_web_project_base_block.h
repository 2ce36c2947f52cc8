#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class UIKitModalBoxEffect;
class UIKitWebToolbarIconButtonWithMenu;

struct UIKitWebProjectBaseBlockOptions
{
    QWidget *child = nullptr; // card content right of the accent strip, taken over
    // None: no ellipsis menu and no connector arrow.
    std::optional<std::vector<UIKitDropdownMenuEntry>> menuItems;
    std::optional<std::vector<UIKitDropdownMenuEntry>> addStationItems; // none: empty
    QColor color = QColor::fromRgba(0xFFA422E1);
    bool showAddStation = false;
    bool isSelected = false;
    bool straightArrow = true;
    bool isHoverable = true;
    QString label;
    std::function<void()> onTap;
    std::function<void()> onMenuOpened;
};

// The frame of every project-graph node. The node's 550 x 500 area (nodeRect) starts 30 below
// the widget's top, which leaves room for the caption and the ellipsis button above the card;
// the connector column (225 wide) lies to the right of it. The card sits 8 inside the area
// with a selection halo, a shadow (elevation 15 when selected or hovered, else 5), an accent
// strip and a border in the accent colour when selected.
class UIKitWebProjectBaseBlock final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTopRoom = 30;
    static constexpr int kNodeWidth = 550;
    static constexpr int kNodeHeight = 500;
    static constexpr int kConnectorWidth = 225;

    explicit UIKitWebProjectBaseBlock(UIKitWebProjectBaseBlockOptions options,
                                      QWidget *parent = nullptr);

    [[nodiscard]] QRect nodeRect() const;
    [[nodiscard]] QRect cardRect() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isMenuVisible() const { return m_menuVisible; }
    [[nodiscard]] bool isActive() const
    {
        return m_hovered || m_options.isSelected || m_menuVisible;
    }
    [[nodiscard]] double elevation() const;
    [[nodiscard]] double stripOpacity() const;
    [[nodiscard]] QColor cardFill() const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] UIKitWebToolbarIconButtonWithMenu *ellipsisButton() const { return m_ellipsis; }
    [[nodiscard]] QWidget *connector() const { return m_connector; }
    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] QString caption() const { return m_options.label.toUpper(); }
    // What a change of either menu's visibility does.
    void setMenuVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();

    UIKitWebProjectBaseBlockOptions m_options;
    QWidget *m_card;
    UIKitModalBoxEffect *m_shadow;
    UIKitWebToolbarIconButtonWithMenu *m_ellipsis = nullptr;
    QWidget *m_connector = nullptr;
    bool m_hovered = false;
    bool m_menuVisible = false;
};

} // namespace kestrum::ui_kit
