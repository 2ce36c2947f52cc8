#pragma once

#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_tile.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QHBoxLayout;

namespace kestrum::ui_kit {

class UIKitGlyphView;

// The 40 px row body of a tree tile: left group, spacer, hover actions and trailing elements.
class UIKitWebTreeViewContent final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebTreeViewContent(const TreeViewTileOptions &options, bool hasChildren,
                            QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // 0.25 for a hidden row, 1 otherwise.
    [[nodiscard]] double opacity() const;
    [[nodiscard]] QWidget *actionsArea() const { return m_actions; }
    [[nodiscard]] QWidget *trailingArea() const { return m_trailing; }
    [[nodiscard]] UIKitGlyphView *iconView() const { return m_icon; }
    void setExpandedIcon(bool expanded);
    void setHovered(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildActions();

    TreeViewTileOptions m_options;
    UIKitGlyphView *m_icon = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_trailing = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
