#include "kestrum_ui_kit/popups/popup_menu.h"

#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/popup_menu_layer.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr auto kClickGuard = std::chrono::milliseconds(300);
}

PopupMenu::PopupMenu(QWidget *anchor, PopupMenuController *controller, PopupMenuOptions options,
                     QWidget *parent)
    : QWidget(parent), m_anchor(anchor), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-popup-menu"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_anchor);
    m_anchor->installEventFilter(this);
    m_clickGuard = new UIKitTimer(this);
    connect(m_clickGuard, &UIKitTimer::timeout, this, [this] { m_acceptClicks = true; });
    setController(controller);
}

PopupMenu::~PopupMenu()
{
    hideLayer();
}

void PopupMenu::setController(PopupMenuController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &PopupMenuController::changed, this, &PopupMenu::updateView);
}

void PopupMenu::setOptions(PopupMenuOptions options)
{
    m_options = std::move(options);
    if (m_layer)
        m_layer->relayout();
}

bool PopupMenu::isMenuShown() const
{
    return m_layer && m_layer->isVisible();
}

QWidget *PopupMenu::menuLayer() const
{
    return m_layer;
}

QRect PopupMenu::menuRect() const
{
    return m_layer ? m_layer->contentRect() : QRect();
}

void PopupMenu::updateView()
{
    const bool shown = m_controller && m_controller->menuIsShowing();
    if (m_options.menuOnChange)
        m_options.menuOnChange(shown);
    if (shown)
        showLayer();
    else
        hideLayer();
}

void PopupMenu::showLayer()
{
    if (m_layer)
        return;
    QWidget *window = UIKitOverlay::host(this);
    if (!window || !m_options.menuBuilder)
        return;
    auto *layer = new PopupMenuLayer(*this, window);
    m_layer = layer;
    layer->setContent(m_options.menuBuilder(layer));
    UIKitOverlay::insert(this, layer);
    layer->setFocus(Qt::PopupFocusReason);
}

void PopupMenu::hideLayer()
{
    if (!m_layer)
        return;
    PopupMenuLayer *layer = m_layer;
    m_layer = nullptr;
    layer->detach();
    layer->hide();
    layer->deleteLater();
}

void PopupMenu::outsidePress()
{
    if (m_controller)
        m_controller->hideMenu();
    m_acceptClicks = false;
    m_clickGuard->start(kClickGuard, true);
}

bool PopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_anchor && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_anchor->rect().contains(mouse->position().toPoint()) && m_acceptClicks &&
            m_controller)
            m_controller->showMenu();
    }
    return QWidget::eventFilter(watched, event);
}

PopupMenu::Placement PopupMenu::place(const QRect &anchor, QSize content, const QSize &host,
                                      const PopupMenuOptions &options)
{
    Placement placement;
    const int margin = qRound(options.horizontalMargin);
    content.setWidth(std::min(content.width(), host.width() - 2 * margin));
    placement.above = options.position ? *options.position == PreferredPosition::top
                                       : anchor.bottom() + 1 > host.height() / 2;
    const int arrowSize = qRound(options.arrowSize);
    const int arrowHeight = options.showArrow ? arrowSize / 2 : 0;
    const int gap = qRound(options.verticalMargin);
    int x = anchor.center().x() + 1 - content.width() / 2;
    if (x < margin)
        x = margin;
    if (x + content.width() > host.width() - margin)
        x = host.width() - margin - content.width();
    int y = 0;
    if (placement.above) {
        y = anchor.top() - gap - arrowHeight - content.height();
        if (options.showArrow)
            placement.arrow = QRect(anchor.center().x() + 1 - arrowSize / 2,
                                    anchor.top() - gap - arrowHeight, arrowSize, arrowHeight);
    } else {
        y = anchor.bottom() + 1 + gap + arrowHeight;
        if (options.showArrow)
            placement.arrow = QRect(anchor.center().x() + 1 - arrowSize / 2,
                                    anchor.bottom() + 1 + gap, arrowSize, arrowHeight);
    }
    placement.content = QRect(QPoint(x, y), content);
    return placement;
}

} // namespace kestrum::ui_kit
