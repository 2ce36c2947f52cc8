#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kestrum::ui_kit {

class UIKitGlyphView;

// Builds the header icon of a section for (expanded, colour).
struct UIKitSectionTileIconConfig
{
    std::function<UIKitGlyphView *(bool expanded, const std::optional<QColor> &color)> builder;

    // The solid icon (without a colour of its own) when expanded, the light icon in the given
    // colour when collapsed; both 16 px.
    static UIKitSectionTileIconConfig fromIconData(UIKitIcon solid, UIKitIcon light);
};

struct SectionTileOptions
{
    QString title;
    // Builds the rows of the open section under the given parent; the rows exist only while it
    // is open.
    std::function<QList<QWidget *>(QWidget *parent)> children;
    std::optional<UIKitSectionTileIconConfig> iconConfig;
    std::optional<QString> subtitle;
    std::optional<QColor> subtitleColor;
    std::optional<QColor> iconColor;
    std::optional<QColor> collapsedIconColor;
    std::optional<QColor> childrenBackgroundColor;
    std::function<void()> onExpanded;
    bool initiallyExpanded = false;
    bool isTransparent = false;
    std::optional<QMargins> tilePadding; // none: (0, 0, 16, 0)
    std::optional<TextStyle> titleStyle; // none: ksLabelSmall
};

// The collapsible section of the right-hand panels: an upper-case 45 px header with an optional
// icon, badge and a trailing chevron, and, while open, its rows on a tinted background between
// two 16 px strips. Opening calls onExpanded before the rows are built; closing drops them.
class UIKitSectionTile final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitSectionTile(SectionTileOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QList<QWidget *> rows() const { return m_rows; }
    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] QColor rowBackground() const;
    [[nodiscard]] QColor stripBackground() const;
    [[nodiscard]] QColor headerBackground() const;
    [[nodiscard]] QColor bottomBorderColor() const;
    [[nodiscard]] QWidget *badge() const { return m_badge; }
    void setExpanded(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildHeader();
    void rebuildRows();

    SectionTileOptions m_options;
    QWidget *m_header = nullptr;
    QWidget *m_badge = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QList<QWidget *> m_rows;
    bool m_expanded = false;
};

} // namespace kestrum::ui_kit
