#include "kestrum_ui_kit/charts/ui_kit_web_categories_percents_line.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kCategoriesPercentsLineGap = 3;
constexpr double kLegendTop = 6;
constexpr double kCategoriesPercentsLineDot = 6;
} // namespace

UIKitWebCategoriesPercentsLine::UIKitWebCategoriesPercentsLine(
    UIKitWebCategoriesPercentsLineOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_hoverTarget(new QWidget(this))
{
    setObjectName(QStringLiteral("hv-categories-percents-line"));
    setMouseTracking(true);
    m_hoverTarget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverTarget->hide();
    const QSize hint = sizeHint();
    setMinimumSize(hint);
}

std::vector<QRectF> UIKitWebCategoriesPercentsLine::segments() const
{
    int nonZero = 0;
    for (const auto &item : m_options.items)
        nonZero += item.fraction != 0 ? 1 : 0;
    const double usable = m_options.width - kCategoriesPercentsLineGap * nonZero;
    std::vector<QRectF> result;
    double x = 0;
    for (std::size_t i = 0; i < m_options.items.size(); ++i) {
        const double fraction = m_options.items[i].fraction;
        if (fraction == 0 || !std::isfinite(fraction)) {
            result.emplace_back();
            continue;
        }
        const double width = std::max(0.0, usable * fraction);
        result.emplace_back(x, 0, width, m_options.height);
        x += width;
        if (i + 1 < m_options.items.size())
            x += kCategoriesPercentsLineGap;
    }
    return result;
}

QString UIKitWebCategoriesPercentsLine::amountText(const UIKitWebCategoriesPercentsLineItem &item)
{
    if (item.value) {
        QLocale english(QLocale::English);
        return english.toString(std::llround(*item.value));
    }
    return QStringLiteral("%1%").arg(std::lround(item.fraction * 100));
}

QString
UIKitWebCategoriesPercentsLine::tooltipFor(const UIKitWebCategoriesPercentsLineItem &item) const
{
    if (m_options.tooltipBuilder)
        return m_options.tooltipBuilder(item);
    // Without a value the share stands in for it.
    return QStringLiteral("%1: %2").arg(item.label, item.value ? QString::number(*item.value)
                                                               : amountText(item));
}

std::pair<int, int> UIKitWebCategoriesPercentsLine::legendColumns() const
{
    const int count = int(m_options.items.size());
    const int left = (count + 1) / 2;
    return {left, count - left};
}

double UIKitWebCategoriesPercentsLine::legendRowHeight() const
{
    return QFontMetricsF(UIKitTheme::ksBodyExtraSmall().font).height() + 12;
}

QSize UIKitWebCategoriesPercentsLine::sizeHint() const
{
    double height = m_options.height;
    if (m_options.showLegend && !m_options.items.empty())
        height += kLegendTop + legendColumns().first * legendRowHeight();
    return QSize(int(std::ceil(m_options.width)), int(std::ceil(height)));
}

void UIKitWebCategoriesPercentsLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, m_options.width, m_options.height);
    QPainterPath clip;
    clip.addRoundedRect(track, 4, 4);
    painter.setClipPath(clip);
    painter.fillRect(track, UIKitColor::getAppCardColor(this));
    painter.setPen(Qt::NoPen);
    const std::vector<QRectF> bars = segments();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].isEmpty())
            continue;
        painter.setBrush(m_options.items[i].color);
        painter.drawRoundedRect(bars[i], 4, 4);
    }
    painter.setClipping(false);
    if (!m_options.showLegend || m_options.items.empty())
        return;
    const auto [left, right] = legendColumns();
    const double columnWidth = right > 0 ? m_options.width / 2 : m_options.width;
    const QFont label = UIKitTheme::ksBodyExtraSmall().withWeight(500).font;
    const QFont amount = UIKitTheme::ksBodyExtraSmall().withWeight(700).font;
    const QColor text = UIKitColor::getTextColor(this);
    for (int i = 0; i < int(m_options.items.size()); ++i) {
        const auto &item = m_options.items[std::size_t(i)];
        const int column = i < left ? 0 : 1;
        const int row = column == 0 ? i : i - left;
        const double top = m_options.height + kLegendTop + row * legendRowHeight();
        double x = column * columnWidth;
        const double mid = top + legendRowHeight() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.color);
        painter.drawEllipse(QRectF(x, mid - kCategoriesPercentsLineDot / 2,
                                   kCategoriesPercentsLineDot, kCategoriesPercentsLineDot));
        x += kCategoriesPercentsLineDot + 4;
        painter.setPen(text);
        painter.setFont(label);
        const double labelWidth = QFontMetricsF(label).horizontalAdvance(item.label);
        painter.drawText(QPointF(x, mid + QFontMetricsF(label).ascent() / 2 - 1), item.label);
        x += labelWidth + 4;
        painter.setFont(amount);
        painter.drawText(QPointF(x, mid + QFontMetricsF(amount).ascent() / 2 - 1),
                         amountText(item));
    }
}

void UIKitWebCategoriesPercentsLine::hoverSegment(int index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    delete m_tooltip;
    m_tooltip = nullptr;
    if (index < 0) {
        m_hoverTarget->hide();
        return;
    }
    const QRectF segment = segments()[std::size_t(index)];
    m_hoverTarget->setGeometry(
        segment.adjusted(0, 0, kCategoriesPercentsLineGap, 0).toAlignedRect());
    m_hoverTarget->show();
    UIKitTooltipOptions options;
    options.message = tooltipFor(m_options.items[std::size_t(index)]);
    options.preferBelow = true;
    options.waitDurationMs = 400;
    options.verticalOffset = 32;
    m_tooltip = UIKitTooltip::attach(m_hoverTarget, options);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(m_hoverTarget, &enter);
}

void UIKitWebCategoriesPercentsLine::mouseMoveEvent(QMouseEvent *event)
{
    const std::vector<QRectF> bars = segments();
    int hit = -1;
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (!bars[i].isEmpty() &&
            bars[i].adjusted(0, 0, kCategoriesPercentsLineGap, 0).contains(event->position()))
            hit = int(i);
    hoverSegment(hit);
    QWidget::mouseMoveEvent(event);
}

void UIKitWebCategoriesPercentsLine::leaveEvent(QEvent *event)
{
    hoverSegment(-1);
    QWidget::leaveEvent(event);
}

} // namespace kestrum::ui_kit
