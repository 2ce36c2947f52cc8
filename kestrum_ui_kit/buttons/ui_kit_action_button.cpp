#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
QColor glyphColor(const QWidget *context)
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(context) ? 0xFFFFFFFF : 0xFF000000);
}
} // namespace

UIKitActionButton::UIKitActionButton(const ActionButtonOptions &options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-action-button"));
    const int side = int(std::ceil(kDiameter));
    setFixedSize(side, side);
    m_iconButton = new UIKitIconButton(IconButtonOptions{}, this);
    setOptions(options);
}

void UIKitActionButton::setOptions(const ActionButtonOptions &options)
{
    m_options = options;
    const bool enabled = static_cast<bool>(m_options.onPressed);
    IconButtonOptions inner;
    inner.icon = m_options.icon;
    inner.hoverIcon = m_options.hoverIcon;
    inner.color = m_options.iconColor;
    inner.size = kGlyphSize;
    inner.onPressed = m_options.onPressed;
    m_iconButton->setOptions(inner);
    m_iconButton->move((width() - m_iconButton->width()) / 2,
                       (height() - m_iconButton->height()) / 2);
    m_iconButton->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    if (enabled) {
        setGraphicsEffect(nullptr);
    } else {
        auto *dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.5);
        setGraphicsEffect(dim);
    }
    delete m_tooltip;
    m_tooltip = UIKitTooltip::attach(this, UIKitTooltipOptions::toolbar(m_options.tooltip));
    update();
}

QSize UIKitActionButton::sizeHint() const
{
    const int side = int(std::ceil(kDiameter));
    return QSize(side, side);
}

void UIKitActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.backgroundColor.value_or(UIKitColor::getAppCardColor(this)));
    const QPointF centre = QRectF(rect()).center();
    painter.drawEllipse(centre, kDiameter / 2, kDiameter / 2);
}

UIKitIsolateButton::UIKitIsolateButton(std::function<void()> onPressed, QWidget *parent)
    : UIKitActionButton(ActionButtonOptions{}, parent), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("hv-isolate-button"));
    changeEvent(nullptr);
}

void UIKitIsolateButton::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        ActionButtonOptions options;
        options.onPressed = m_onPressed;
        options.tooltip = QStringLiteral("Isolate");
        options.icon = UIKitIcon::light(kit_icons::kIsolate);
        options.hoverIcon = UIKitIcon::solid(kit_icons::kIsolate);
        options.iconColor = glyphColor(this);
        setOptions(options);
    }
    if (event)
        UIKitActionButton::changeEvent(event);
}

UIKitVisibilityButton::UIKitVisibilityButton(bool isVisible, std::function<void()> onPressed,
                                             QWidget *parent)
    : UIKitActionButton(ActionButtonOptions{}, parent), m_isVisible(isVisible),
      m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("hv-visibility-button"));
    setOptions(build());
}

void UIKitVisibilityButton::setVisibleState(bool isVisible)
{
    if (m_isVisible == isVisible)
        return;
    m_isVisible = isVisible;
    setOptions(build());
}

ActionButtonOptions UIKitVisibilityButton::build() const
{
    ActionButtonOptions options;
    options.onPressed = m_onPressed;
    // The glyph shows the current state; the tooltip names what a click does.
    options.tooltip = m_isVisible ? QStringLiteral("Hide") : QStringLiteral("Show");
    const char32_t glyph = m_isVisible ? kit_icons::kEye : kit_icons::kEyeSlash;
    options.icon = UIKitIcon::light(glyph);
    options.hoverIcon = UIKitIcon::solid(glyph);
    options.iconColor = glyphColor(this);
    return options;
}

void UIKitVisibilityButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        setOptions(build());
    UIKitActionButton::changeEvent(event);
}

} // namespace kestrum::ui_kit
