#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

class UIKitTimer;

class PopupMenuController;
class PopupMenuLayer;

struct PopupMenuOptions
{
    // Builds the menu content (parented by the caller's layer) each time the menu opens.
    std::function<QWidget *(QWidget *parent)> menuBuilder;
    QColor arrowColor = QColor::fromRgba(0xFF4C4C4C);
    double arrowSize = 10;
    bool showArrow = true;
    double horizontalMargin = 10;
    double verticalMargin = 10;
    std::optional<PreferredPosition> position;
    std::function<void(bool)> menuOnChange;
    // true: a press outside the menu also reaches the control beneath; false: it is swallowed.
    bool enablePassEvent = true;
};

// A menu anchored to its child with a small arrow pointing at it, opened and closed through a
// PopupMenuController. A single click on the anchor opens it; a press outside the menu closes it
// and, for 300 ms, the anchor ignores clicks (so the press that closes a menu by landing on its
// anchor does not reopen it). Escape closes it.
class PopupMenu final : public QWidget
{
    Q_OBJECT

public:
    PopupMenu(QWidget *anchor, PopupMenuController *controller, PopupMenuOptions options,
              QWidget *parent = nullptr);
    ~PopupMenu() override;

    // Listens to another controller (the same one keeps its subscription).
    void setController(PopupMenuController *controller);
    void setOptions(PopupMenuOptions options);
    [[nodiscard]] QWidget *anchor() const { return m_anchor; }
    [[nodiscard]] bool isMenuShown() const;
    [[nodiscard]] QWidget *menuLayer() const;
    [[nodiscard]] QRect menuRect() const;
    [[nodiscard]] bool acceptsClicks() const { return m_acceptClicks; }

    // Where the menu content of the size goes for an anchor rectangle in a host of the size,
    // and whether it is above the anchor.
    struct Placement
    {
        QRect content;
        QRect arrow;
        bool above = false;
    };
    [[nodiscard]] static Placement place(const QRect &anchor, QSize content, const QSize &host,
                                         const PopupMenuOptions &options);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PopupMenuLayer;
    void updateView();
    void showLayer();
    void hideLayer();
    void outsidePress();

    QWidget *m_anchor;
    QPointer<PopupMenuController> m_controller;
    PopupMenuOptions m_options;
    QPointer<PopupMenuLayer> m_layer;
    UIKitTimer *m_clickGuard = nullptr;
    bool m_acceptClicks = true;
};

} // namespace kestrum::ui_kit
