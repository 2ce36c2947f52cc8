#pragma once

#include "kestrum_ui_kit/headers/ui_kit_status_bar_style.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QStackedWidget;

namespace kestrum::ui_kit {

class UIKitMobileHeader;
class UIKitTabBar;
class UIKitTabViewsSlide;

struct UIKitTabPageOptions
{
    QColor headerColor;
    QStringList tabs;                // labels, shown upper-cased on the pill tab bar
    std::vector<QWidget *> children; // one view per tab
    QWidget *backButton = nullptr;   // none: the kit's back button (unless hideToolbar)
    bool hideToolbar = false;
    QWidget *header = nullptr; // block between the toolbar and the tab bar
    double headerHeight = 0;   // room reserved for header
    std::optional<UIKitStatusBarStyle> systemOverlayStyle; // none: follows the theme
    QWidget *headerBackground = nullptr;                   // drawn behind the header area
    std::optional<QColor> labelColor;
    std::optional<QColor> unselectedLabelColor;
};

// A whole mobile-style page: a coloured header (toolbar with a back button, an optional header
// block and the pill tab bar) over the tab views, which a horizontal drag also pages through.
// A change of tab slides the new view in from the side of its tab over 300 ms.
//
//   +------------------------------------------+  --
//   | [back]        toolbar (56, or 5 hidden)  |   | header colour
//   | header block (headerHeight)              |   |
//   | ( TAB A | tab b | tab c )  tab bar (71)  |  --
//   +------------------------------------------+
//   |              current tab view            |
//   +------------------------------------------+
class UIKitTabPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kToolbarHeight = 56;
    static constexpr int kHiddenToolbarHeight = 5;

    // Takes ownership of the widgets in the options. Throws std::invalid_argument when tabs and
    // children differ in number (every tab needs its view); the widgets then stay the caller's.
    explicit UIKitTabPage(UIKitTabPageOptions options, QWidget *parent = nullptr);

    [[nodiscard]] int count() const { return static_cast<int>(m_options.tabs.size()); }
    [[nodiscard]] int currentIndex() const { return m_index; }
    // Selects a tab; an index outside the tabs is ignored.
    void setCurrentIndex(int index);

    // Toolbar height + 71 + headerHeight.
    [[nodiscard]] int headerAreaHeight() const;
    [[nodiscard]] int toolbarHeight() const;
    [[nodiscard]] UIKitMobileHeader *mobileHeader() const { return m_header; }
    [[nodiscard]] UIKitTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QWidget *currentView() const;
    [[nodiscard]] UIKitStatusBarStyle statusBarStyle() const;
    // While a change of tab slides the views: the eased share of the way, 0 to 1.
    [[nodiscard]] bool isSliding() const;
    [[nodiscard]] double slideProgress() const;

Q_SIGNALS:
    void currentIndexChanged(int index);
    // The default back button was pressed: whoever showed the page leaves it.
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutChildren();
    void applyTabBar();

    UIKitTabPageOptions m_options;
    UIKitMobileHeader *m_header = nullptr;
    UIKitTabBar *m_tabBar = nullptr;
    QStackedWidget *m_views = nullptr;
    UIKitTabViewsSlide *m_slide = nullptr;
    int m_index = 0;
    std::optional<QPointF> m_dragStart;
};

} // namespace kestrum::ui_kit
