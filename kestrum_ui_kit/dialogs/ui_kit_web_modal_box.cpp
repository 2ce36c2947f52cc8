#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ui_kit_modal_box_effect.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr double kModalBoxRadius = 4;
constexpr double kModalBoxContentRadius = 3;
constexpr double kElevation = 5;
constexpr double kFrostSigma = 10;
// The fast fade animator: fade 300 ms, slide 350 ms from a fifth of the height.
constexpr double kModalBoxFadeMs = 300;
constexpr double kModalBoxSlideMs = 350;
constexpr double kModalBoxSlideShare = 0.2;
} // namespace

UIKitWebModalBox::UIKitWebModalBox(QWidget *content, UIKitWebModalBoxOptions options,
                                   QWidget *parent)
    : QWidget(parent), m_content(content), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-modal-box"));
    m_content->setParent(this);
    m_content->show();
    m_effect = new UIKitModalBoxEffect(isFrosted() ? 0.0 : kElevation, kModalBoxRadius, this);
    setGraphicsEffect(m_effect);
    if (m_options.animationStyle == UIKitWebModalBoxAnimationStyle::fast) {
        m_entrance = new UIKitAnimationController(
            this, std::chrono::milliseconds(int(kModalBoxSlideMs)), 0.0, kModalBoxSlideMs);
        connect(m_entrance, &UIKitAnimationController::valueChanged, this,
                &UIKitWebModalBox::applyEntrance);
        applyEntrance(0.0);
    }
}

UIKitWebModalBox::UIKitWebModalBox(QWidget *content, bool border, std::optional<QColor> color,
                                   QWidget *parent)
    : UIKitWebModalBox(content,
                       UIKitWebModalBoxOptions{std::move(color), border,
                                               UIKitWebModalBoxAnimationStyle::none, false},
                       parent)
{}

bool UIKitWebModalBox::isFrosted() const
{
    return m_options.backgroundColor && m_options.backgroundColor->alpha() == 0;
}

double UIKitWebModalBox::shadowElevation() const
{
    return m_effect->elevation();
}

double UIKitWebModalBox::opacity() const
{
    return m_effect->opacity();
}

QPointF UIKitWebModalBox::slideOffset() const
{
    return m_effect->offset();
}

void UIKitWebModalBox::showEvent(QShowEvent *event)
{
    if (m_entrance && !m_entered) {
        m_entered = true;
        m_entrance->forward();
    }
    QWidget::showEvent(event);
}

void UIKitWebModalBox::applyEntrance(double elapsedMs)
{
    const UIKitCurve &curve = UIKitCurve::standard();
    m_effect->setOpacity(curve.transform(std::min(1.0, elapsedMs / kModalBoxFadeMs)));
    const double slide = 1.0 - curve.transform(std::min(1.0, elapsedMs / kModalBoxSlideMs));
    const double distance = kModalBoxSlideShare * height() * slide;
    m_effect->setOffset(QPointF(0, m_options.slideFromTop ? -distance : distance));
}

int UIKitWebModalBox::borderWidth() const
{
    return m_options.bordered ? 1 : 0;
}

int UIKitWebModalBox::contentHeightFor(int boxWidth) const
{
    const int border = borderWidth();
    const int inner = boxWidth - 2 * border;
    if (m_content->hasHeightForWidth())
        return m_content->heightForWidth(inner) + 2 * border;
    const QSize hint = m_content->sizeHint();
    return (hint.isValid() ? hint.height() : m_content->height()) + 2 * border;
}

void UIKitWebModalBox::resizeEvent(QResizeEvent *event)
{
    // The border insets the content; without one the content fills the box.
    const int border = borderWidth();
    m_content->setGeometry(rect().adjusted(border, border, -border, -border));
    // The content is clipped to the inner rounded rectangle.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_content->size())), kModalBoxContentRadius,
                        kModalBoxContentRadius);
    m_content->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    if (m_entrance)
        applyEntrance(m_entrance->value());
    QWidget::resizeEvent(event);
}

void UIKitWebModalBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on the half pixel inside the edge; a fill alone covers the box.
    const double edge = m_options.bordered ? 0.5 : 0.0;
    const QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    if (isFrosted())
        UIKitBlur::paintBackdrop(painter, this, QRectF(rect()), kFrostSigma, kModalBoxRadius);
    painter.setBrush(m_options.backgroundColor.value_or(UIKitColor::getAppCardColor(this)));
    if (m_options.bordered)
        painter.setPen(
            QPen(QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF2A2A2A : 0xFFE8E8E8), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, kModalBoxRadius, kModalBoxRadius);
}

} // namespace kestrum::ui_kit
