#include "kestrum_ui_kit/steps/ui_kit_step_navigation_item.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr char32_t kStepNavigationItemCheck = 0xF00C;
constexpr double kTextGap = 16;
constexpr double kLineGap = 2;
constexpr int kMinFontSize = 12;
} // namespace

UIKitStepNavigationItem::UIKitStepNavigationItem(StepNavigationItemOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setFixedHeight(qRound(m_options.circleSize));
}

void UIKitStepNavigationItem::setOptions(StepNavigationItemOptions options)
{
    m_options = std::move(options);
    setFixedHeight(qRound(m_options.circleSize));
    update();
}

double UIKitStepNavigationItem::itemOpacity() const
{
    return m_options.isActive || m_options.isDone ? 1.0 : 0.5;
}

QColor UIKitStepNavigationItem::circleColor() const
{
    if (m_options.isActive || m_options.isDone)
        return QColor::fromRgba(0xFFA422E1);
    return UIKitColor::darken(UIKitColor::getAppCanvasColor(this));
}

QColor UIKitStepNavigationItem::numberColor() const
{
    return m_options.isActive || m_options.isDone ? QColor(Qt::white)
                                                  : UIKitColor::getTextColor(this);
}

QFont UIKitStepNavigationItem::fittedFont(QFont base, const QString &text, double width)
{
    const int start = base.pixelSize() > 0 ? base.pixelSize() : kMinFontSize;
    for (int size = start; size > kMinFontSize; --size) {
        base.setPixelSize(size);
        if (QFontMetricsF(base).horizontalAdvance(text) <= width)
            return base;
    }
    base.setPixelSize(std::min(start, kMinFontSize));
    return base;
}

double UIKitStepNavigationItem::textWidth() const
{
    return std::max(0.0, width() - m_options.circleSize - kTextGap);
}

QFont UIKitStepNavigationItem::titleFont() const
{
    return fittedFont(UIKitTheme::ksBodyLarge().font, m_options.title, textWidth());
}

QFont UIKitStepNavigationItem::subtitleFont() const
{
    return fittedFont(UIKitTheme::ksBodySmall().font, m_options.subtitle, textWidth());
}

QFont UIKitStepNavigationItem::numberFont() const
{
    // The number fits inside the circle with a little margin.
    return fittedFont(UIKitTheme::ksHeading2().font, QString::number(m_options.number),
                      m_options.circleSize * 0.7);
}

QSize UIKitStepNavigationItem::sizeHint() const
{
    return {240, qRound(m_options.circleSize)};
}

void UIKitStepNavigationItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(itemOpacity());
    const double side = m_options.circleSize;
    const QRectF circle(0, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleColor());
    painter.drawEllipse(circle);
    if (showsCheckMark()) {
        UIKitIcon::solid(kStepNavigationItemCheck)
            .paint(painter, circle, side * 0.4, numberColor());
    } else {
        painter.setFont(numberFont());
        painter.setPen(numberColor());
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_options.number));
    }

    const QFont title = titleFont();
    const QFont subtitle = subtitleFont();
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF subtitleMetrics(subtitle);
    const double blockHeight = titleMetrics.height() + kLineGap + subtitleMetrics.height();
    const double left = side + kTextGap;
    const double w = textWidth();
    double y = (height() - blockHeight) / 2;
    painter.setPen(UIKitColor::getTextColor(this));
    painter.setFont(title);
    painter.drawText(QRectF(left, y, w, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_options.title, Qt::ElideRight, w));
    y += titleMetrics.height() + kLineGap;
    painter.setFont(subtitle);
    painter.drawText(QRectF(left, y, w, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(m_options.subtitle, Qt::ElideRight, w));
}

} // namespace kestrum::ui_kit
