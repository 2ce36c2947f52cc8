#include "kestrum_ui_kit/banners/ui_kit_banner_button.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kBannerButtonGlyphSize = 18;
constexpr int kMinGlyphBox = 24;
} // namespace

UIKitBannerButton::UIKitBannerButton(QString label, std::function<void()> onPressed,
                                     QWidget *parent)
    : QWidget(parent), m_label(std::move(label)),
      m_style(UIKitTheme::ksLabelSmall().withWeight(600).withColor(Qt::white)),
      m_onPressed(std::move(onPressed))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

UIKitBannerButton::UIKitBannerButton(UIKitIcon glyph, std::function<void()> onPressed,
                                     QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_onPressed(std::move(onPressed))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize UIKitBannerButton::sizeHint() const
{
    if (!m_glyph.isNull())
        return QSize(kMinGlyphBox, kMinGlyphBox);
    const QFontMetricsF metrics(m_style.font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 24,
                 int(std::ceil(metrics.height())) + 12);
}

void UIKitBannerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_glyph.isNull()) {
        m_glyph.paint(painter, QRectF(rect()), kBannerButtonGlyphSize, Qt::white);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIKitColor::withOpacity(Qt::white, 0.15));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setFont(m_style.font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_label);
}

void UIKitBannerButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void UIKitBannerButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    const bool fire = m_pressed && inside && event->button() == Qt::LeftButton;
    m_pressed = false;
    event->accept();
    if (fire && m_onPressed)
        m_onPressed();
}

} // namespace kestrum::ui_kit
