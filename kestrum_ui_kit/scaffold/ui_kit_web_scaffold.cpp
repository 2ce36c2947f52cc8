#include "kestrum_ui_kit/scaffold/ui_kit_web_scaffold.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kDimmingAlpha = 0.5;

// The widget's size hint, or its fixed or minimum size when it has no hint (no layout).
QSize preferredSize(const QWidget &widget)
{
    return widget.sizeHint()
        .expandedTo(widget.minimumSize())
        .boundedTo(widget.maximumSize())
        .expandedTo(QSize(0, 0));
}

// Black at 50 % times the scaffold's fade; never a target of pointer input, so a tap on the
// dimmed page reaches the page.
class ScaffoldDimming final : public QWidget
{
public:
    ScaffoldDimming(const UIKitWebScaffold &scaffold, QWidget *parent)
        : QWidget(parent), m_scaffold(scaffold)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), UIKitColor::withOpacity(
                                     Qt::black, kDimmingAlpha * m_scaffold.dimmingOpacity()));
    }

private:
    const UIKitWebScaffold &m_scaffold;
};
} // namespace

UIKitWebScaffold::UIKitWebScaffold(QWidget *appBar, QWidget *navigationMenu, QWidget *body,
                                   bool isNavMenuExpanded, QWidget *parent)
    : QWidget(parent), m_appBar(appBar), m_menu(navigationMenu), m_body(body),
      m_expanded(isNavMenuExpanded)
{
    setObjectName(QStringLiteral("hv-web-scaffold"));
    m_expansion =
        new UIKitAnimationController(this, std::chrono::milliseconds(kMenuDurationMs), 0.0, 1.0);
    if (m_body)
        m_body->setParent(this);
    m_dimming = new ScaffoldDimming(*this, this);
    m_dimming->setObjectName(QStringLiteral("hv-web-scaffold-dimming"));
    if (m_menu)
        m_menu->setParent(this);
    if (m_appBar)
        m_appBar->setParent(this);
    connect(m_expansion, &UIKitAnimationController::valueChanged, this, [this] {
        layoutChildren();
        m_dimming->update();
    });
    layoutChildren();
}

UIKitWebScaffold::~UIKitWebScaffold() = default;

void UIKitWebScaffold::setNavMenuExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    // From the current value, so a quick second toggle turns the running slide around.
    if (expanded)
        m_expansion->forward();
    else
        m_expansion->reverse();
}

double UIKitWebScaffold::menuProgress() const
{
    return m_expansion->value();
}

double UIKitWebScaffold::menuOffset() const
{
    return UIKitCurve::standard().transform(m_expansion->value()) - 1.0;
}

double UIKitWebScaffold::dimmingOpacity() const
{
    return UIKitCurve::standard().transform(m_expansion->value());
}

void UIKitWebScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void UIKitWebScaffold::layoutChildren()
{
    const int barHeight = m_appBar ? preferredSize(*m_appBar).height() : 0;
    if (m_appBar) {
        m_appBar->setGeometry(0, 0, width(), barHeight);
        m_appBar->show();
    }
    const QRect content(0, barHeight, width(), std::max(0, height() - barHeight));
    if (m_body) {
        m_body->setGeometry(content);
        m_body->show();
    }
    const bool closed = m_expansion->value() <= 0.0;
    m_dimming->setGeometry(content);
    m_dimming->setVisible(!closed);
    if (m_menu) {
        const int menuWidth = std::min(content.width(), preferredSize(*m_menu).width());
        const int x = int(std::lround(menuOffset() * menuWidth));
        m_menu->setGeometry(x, content.top(), menuWidth, content.height());
        // A closed menu lies wholly outside the page; hiding it keeps it out of the focus chain.
        m_menu->setVisible(!closed);
        m_menu->raise();
    }
    if (m_appBar)
        m_appBar->raise();
}

void UIKitWebScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppCanvasColor(this));
}

} // namespace kestrum::ui_kit
