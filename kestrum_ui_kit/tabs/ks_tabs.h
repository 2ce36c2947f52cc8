#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;

namespace kestrum::ui_kit {

class UIKitTabViewsSlide;

// One tab of KsTabs. The tabs take ownership of content.
struct KsTabConfig
{
    QString label; // shown upper-cased
    std::optional<UIKitIcon> icon;
    std::optional<UIKitIcon> selectedIcon; // none: icon
    QWidget *content = nullptr;
    std::optional<QColor> iconColor;
    std::optional<QColor> selectedIconColor; // none: 0xFFD291F1
};

enum class KsTabAlignment { fill, start, center };

struct KsTabsOptions
{
    std::vector<KsTabConfig> tabs;
    int initialIndex = 0;
    // fill: equal-width tabs; any other value lays the tabs out at their natural widths.
    KsTabAlignment tabAlignment = KsTabAlignment::fill;
    std::function<void(int)> onTabChanged;
    std::optional<QColor> indicatorColor; // none: 0xFFA422E1
};

// The desktop tab strip: upper-case labels with optional icons over an underline, and below
// it the selected tab's content, which slides in on a change. Only the strip changes tabs. A strip
// that is not filled and is wider than the widget scrolls: with the wheel, and by itself to show a
// newly selected tab.
class KsTabs final : public QWidget
{
    Q_OBJECT

public:
    explicit KsTabs(KsTabsOptions options, QWidget *parent = nullptr);

    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] int count() const { return static_cast<int>(m_options.tabs.size()); }
    // The owner's new initial index: a different one moves the selection (and is reported).
    void setInitialIndex(int index);
    // What a press on a tab does; an index outside the tabs is ignored.
    void select(int index);
    [[nodiscard]] QRectF tabRect(int index) const;
    [[nodiscard]] QRectF indicatorRect() const;
    [[nodiscard]] int stripHeight() const;
    [[nodiscard]] QColor iconColorAt(int index) const;
    [[nodiscard]] QColor labelColorAt(int index) const;
    // How far a scrolling strip is scrolled (0 when it fits).
    [[nodiscard]] double stripOffset() const { return m_stripOffset; }
    // While the content slides to a newly selected tab.
    [[nodiscard]] bool isSliding() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    [[nodiscard]] double naturalTabWidth(int index) const;
    [[nodiscard]] std::optional<UIKitIcon> iconAt(int index) const;
    [[nodiscard]] double stripWidth() const;
    void setStripOffset(double offset);
    void revealSelected();

    KsTabsOptions m_options;
    QStackedWidget *m_stack = nullptr;
    UIKitTabViewsSlide *m_slide = nullptr;
    int m_index = 0;
    double m_stripOffset = 0;
};

} // namespace kestrum::ui_kit
