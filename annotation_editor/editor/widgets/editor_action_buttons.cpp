#include "annotation_editor/editor/widgets/editor_action_buttons.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"

#include "kestrum_common/painting/color_helpers.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace annotation_editor {

namespace {

constexpr double kActionButtonHeight = 48;
constexpr double kActionIconSize = 20;
constexpr double kActionIconTextGap = 4;
constexpr double kActionButtonPadding = 14;
constexpr double kActionPressSink = 4;
constexpr double kRippleTextContentHeight = 36;
constexpr int kActionTooltipWaitMs = 400;
constexpr double kActionTooltipOffset = 32;

QFont actionButtonFont()
{
    return kestrum::ui_kit::UIKitTheme::ksButton().font;
}

} // namespace

ActionButtonSurface::ActionButtonSurface(ActionButtonOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    setEnabled(isInteractive());
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

//   +------------------- width -------------------+
//   | sink (press animation, 0..4 px from the top) |
//   | face: fill, cornerRadius                     |  48
//   |   content centred                            |
//   +----------------------------------------------+
void ActionButtonSurface::paintEvent(QPaintEvent *)
{
    if (isBlank())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool animated = m_options.touchFeedback == TouchFeedback::pressAnimation;
    QRectF face = QRectF(rect());
    if (animated && m_pressed)
        face.translate(0, kActionPressSink / 2);
    QColor color = fill();
    if (!animated && isInteractive()) {
        if (m_pressed)
            color = kestrum::common::getRippleColor(color);
        else if (m_hovered)
            color = kestrum::common::getHoverColor(color);
    }
    if (!isInteractive())
        painter.setOpacity(0.5);
    const double radius = std::min(cornerRadius(), std::min(face.width(), face.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    painter.fillPath(path, color);
    paintContent(painter, face);
}

void ActionButtonSurface::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ActionButtonSurface::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void ActionButtonSurface::mousePressEvent(QMouseEvent *event)
{
    if (!isInteractive() || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void ActionButtonSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && m_options.onPressed) {
        const auto onPressed = m_options.onPressed;
        onPressed();
    }
}

IconActionButton::IconActionButton(ActionButtonOptions options, IconButtonPresentation presentation,
                                   QWidget *parent)
    : ActionButtonSurface(std::move(options), parent), m_presentation(std::move(presentation))
{
    if (m_presentation.key)
        setObjectName(*m_presentation.key);
    if (m_presentation.tooltip) {
        kestrum::ui_kit::UIKitTooltipOptions tooltip;
        tooltip.message = m_presentation.tooltip->message;
        tooltip.waitDurationMs = kActionTooltipWaitMs;
        tooltip.preferBelow = m_presentation.tooltip->preferBelow;
        tooltip.verticalOffset = kActionTooltipOffset;
        kestrum::ui_kit::UIKitTooltip::attach(this, tooltip);
    }
    resize(sizeHint());
}

QColor IconActionButton::iconColor() const
{
    return m_presentation.iconColor.value_or(options().theme.iconButtonIconColor);
}

QColor IconActionButton::badgeColor() const
{
    if (m_presentation.overlayIcon && m_presentation.overlayIcon->color)
        return *m_presentation.overlayIcon->color;
    return iconColor();
}

QColor IconActionButton::fill() const
{
    return m_presentation.backgroundColor.value_or(options().theme.backgroundColorRegular);
}

double IconActionButton::cornerRadius() const
{
    return options().touchFeedback == TouchFeedback::ripple ? 48 : 4;
}

QSize IconActionButton::sizeHint() const
{
    if (!m_presentation.label || m_presentation.label->isEmpty())
        return {static_cast<int>(kActionButtonHeight), static_cast<int>(kActionButtonHeight)};
    const double textWidth =
        QFontMetricsF(actionButtonFont()).horizontalAdvance(*m_presentation.label);
    return {static_cast<int>(std::ceil(2 * kActionButtonPadding + kActionIconSize +
                                       kActionIconTextGap + textWidth)),
            static_cast<int>(kActionButtonHeight)};
}

void IconActionButton::paintContent(QPainter &painter, const QRectF &face) const
{
    const bool hasText = m_presentation.label && !m_presentation.label->isEmpty();
    double contentWidth = kActionIconSize;
    if (hasText)
        contentWidth += kActionIconTextGap +
                        QFontMetricsF(actionButtonFont()).horizontalAdvance(*m_presentation.label);
    const QRectF iconRect(face.center().x() - contentWidth / 2,
                          face.center().y() - kActionIconSize / 2, kActionIconSize,
                          kActionIconSize);
    editorKitIcon(m_presentation.icon).paint(painter, iconRect, kActionIconSize, iconColor());
    if (m_presentation.overlayIcon)
        editorKitIcon(m_presentation.overlayIcon->icon)
            .paint(painter, iconRect, kActionIconSize, badgeColor());
    if (hasText) {
        painter.setFont(actionButtonFont());
        painter.setPen(iconColor());
        const QRectF textRect(iconRect.right() + kActionIconTextGap, face.top(),
                              face.right() - iconRect.right(), face.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, *m_presentation.label);
    }
}

TextActionButton::TextActionButton(ActionButtonOptions options, TextButtonPresentation presentation,
                                   QWidget *parent)
    : ActionButtonSurface(std::move(options), parent), m_presentation(std::move(presentation))
{
    if (m_presentation.key)
        setObjectName(*m_presentation.key);
    if (m_presentation.expandInRow)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_presentation.text.isEmpty() && !m_presentation.expandInRow)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    resize(sizeHint());
}

QColor TextActionButton::textColor() const
{
    if (m_presentation.textColor)
        return *m_presentation.textColor;
    if (options().theme.textButtonTextColor)
        return *options().theme.textButtonTextColor;
    return kestrum::ui_kit::UIKitTheme::ksButton().color.value_or(QColor(Qt::white));
}

QColor TextActionButton::fill() const
{
    return m_presentation.backgroundColor.value_or(options().theme.backgroundColorHighlighted);
}

double TextActionButton::cornerRadius() const
{
    return 4;
}

QSize TextActionButton::sizeHint() const
{
    if (m_presentation.text.isEmpty())
        return {0, static_cast<int>(kActionButtonHeight)};
    const double textWidth = QFontMetricsF(actionButtonFont()).horizontalAdvance(shownText());
    return {static_cast<int>(std::ceil(textWidth + 2 * kActionButtonPadding)),
            static_cast<int>(kActionButtonHeight)};
}

QSize TextActionButton::minimumSizeHint() const
{
    return m_presentation.text.isEmpty() ? QSize(0, 0) : sizeHint();
}

void TextActionButton::paintContent(QPainter &painter, const QRectF &face) const
{
    painter.setFont(actionButtonFont());
    painter.setPen(textColor());
    QRectF textRect = face;
    if (options().touchFeedback == TouchFeedback::ripple)
        textRect = QRectF(face.left(), face.center().y() - kRippleTextContentHeight / 2,
                          face.width(), kRippleTextContentHeight);
    painter.drawText(textRect, Qt::AlignCenter, shownText());
}

} // namespace annotation_editor
