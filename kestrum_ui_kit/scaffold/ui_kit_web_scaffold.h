#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAnimationController;

// The outer frame of a signed-in page: the toolbar on top and, below it, the page body with the
// expanded navigation menu that slides in from the left over a dimmed page.
//
//   +---------------- app bar (its preferred height) ----------------+
//   | menu (its preferred width) |  body, dimmed by black at 50 %    |
//   | slides from x = -width     |  (the dimming takes no input)     |
//   +----------------------------------------------------------------+
//
// The menu runs in over 250 ms along the standard easing curve and the dimming fades in along
// the same curve; closing plays both backwards from wherever they are. A new scaffold starts
// closed even when created open: only a later change of the flag moves the menu.
class UIKitWebScaffold final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMenuDurationMs = 250;

    // Takes ownership of the three widgets.
    UIKitWebScaffold(QWidget *appBar, QWidget *navigationMenu, QWidget *body,
                     bool isNavMenuExpanded, QWidget *parent = nullptr);
    ~UIKitWebScaffold() override;

    // The owner's open flag: a value that differs from the last one opens or closes the menu.
    void setNavMenuExpanded(bool expanded);
    [[nodiscard]] bool isNavMenuExpanded() const { return m_expanded; }

    [[nodiscard]] QWidget *appBar() const { return m_appBar; }
    [[nodiscard]] QWidget *navigationMenu() const { return m_menu; }
    [[nodiscard]] QWidget *body() const { return m_body; }
    [[nodiscard]] QWidget *dimmingLayer() const { return m_dimming; }
    // The run's raw value: 0 closed, 1 open.
    [[nodiscard]] double menuProgress() const;
    // The menu's slide as a share of its width: -1 (hidden) to 0 (in place).
    [[nodiscard]] double menuOffset() const;
    // Opacity of the dimming layer, 0 to 1 (the layer itself is black at 50 %).
    [[nodiscard]] double dimmingOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_menu;
    QPointer<QWidget> m_body;
    QWidget *m_dimming = nullptr;
    UIKitAnimationController *m_expansion = nullptr;
    bool m_expanded = false;
};

} // namespace kestrum::ui_kit
