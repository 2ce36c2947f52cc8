#include "kestrum_ui_kit/banners/ui_kit_border_banner.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace kestrum::ui_kit {

UIKitBorderBanner::UIKitBorderBanner(QWidget *child, UIKitBorderBannerOptions options,
                                     QWidget *parent)
    : QWidget(parent), m_child(child ? child : new QWidget), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-border-banner"));
    m_child->setParent(this);
    m_child->show();
    layoutChild();
}

void UIKitBorderBanner::setOptions(UIKitBorderBannerOptions options)
{
    m_options = std::move(options);
    layoutChild();
    update();
}

bool UIKitBorderBanner::showsBorder() const
{
    // An empty label would make the copy count a division by zero: it counts as no label.
    return m_options.label && !m_options.label->isEmpty();
}

QColor UIKitBorderBanner::borderColor() const
{
    return m_options.color.value_or(QColor::fromRgba(0xFFFF5C00));
}

int UIKitBorderBanner::copyCount(double windowWidth, const QString &label)
{
    if (label.isEmpty())
        return 0;
    const double copies = windowWidth / (25.0 * label.size());
    if (!std::isfinite(copies) || copies < 1.0)
        return 1;
    // Bounded: a huge width never asks for more copies than characters fit.
    return int(std::min(copies, double(std::numeric_limits<short>::max())));
}

int UIKitBorderBanner::copyCount() const
{
    const QWidget *screenOf = window();
    const double width = screenOf ? screenOf->width() : this->width();
    return showsBorder() ? copyCount(width, *m_options.label) : 0;
}

void UIKitBorderBanner::resizeEvent(QResizeEvent *event)
{
    layoutChild();
    QWidget::resizeEvent(event);
}

void UIKitBorderBanner::layoutChild()
{
    const int border = showsBorder() ? int(std::lround(m_options.borderWidth)) : 0;
    m_child->setGeometry(0, 0, width(), std::max(0, height() - border));
}

void UIKitBorderBanner::paintEvent(QPaintEvent *)
{
    if (!showsBorder())
        return;
    QPainter painter(this);
    const double border = m_options.borderWidth;
    const QRectF strip(0, height() - border, width(), border);
    painter.fillRect(strip, borderColor());
    const int copies = copyCount();
    if (copies <= 0)
        return;
    painter.setFont(UIKitTheme::ksLabelSmall().font);
    painter.setPen(UIKitColor::withOpacity(Qt::white, 0.75));
    const QString text = m_options.label->toUpper();
    // Space around each copy: equal cells, each copy centred in its own.
    const double cell = strip.width() / copies;
    for (int i = 0; i < copies; ++i)
        painter.drawText(QRectF(strip.left() + i * cell, strip.top(), cell, strip.height()),
                         Qt::AlignCenter, text);
}

} // namespace kestrum::ui_kit
