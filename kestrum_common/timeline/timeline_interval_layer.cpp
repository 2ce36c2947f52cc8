#include "kestrum_common/timeline/timeline_interval_layer.h"

#include "kestrum_common/timeline/timeline_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <numeric>

namespace kestrum::common {

namespace {

constexpr double kIntervalBarInset = 3;
constexpr double kIntervalFillOpacity = 0.42;
constexpr double kIntervalMinimumPaintWidth = 0.5;
constexpr double kIntervalMinimumHitWidth = 1;
constexpr double kIntervalMinimumLabelWidth = 14;
constexpr double kIntervalLabelPadding = 4;

QFont intervalLabelFont()
{
    QFont font;
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

} // namespace

const TimelineIntervalLayerBase::OrderCache &TimelineIntervalLayerBase::orderCache() const
{
    const void *list = itemListIdentity();
    if (m_cache.list == list && m_cache.order.size() == itemCount())
        return m_cache;
    const std::size_t count = itemCount();
    std::vector<std::int64_t> rawStarts(count);
    for (std::size_t i = 0; i < count; ++i)
        rawStarts[i] = itemStart(i);
    m_cache.order.resize(count);
    std::iota(m_cache.order.begin(), m_cache.order.end(), std::size_t{0});
    std::sort(m_cache.order.begin(), m_cache.order.end(),
              [&rawStarts](std::size_t a, std::size_t b) { return rawStarts[a] < rawStarts[b]; });
    m_cache.starts.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_cache.starts[i] = rawStarts[m_cache.order[i]];
    m_cache.list = list;
    return m_cache;
}

std::pair<std::size_t, std::size_t>
TimelineIntervalLayerBase::candidateRange(const TimelineGeometry &geometry) const
{
    const auto &starts = orderCache().starts;
    // Item i lasts until starts[i + 1]; the first that can reach the window is the one before
    // the first start at or after the window's start.
    const auto firstAtOrAfter =
        std::lower_bound(starts.begin(), starts.end(), geometry.visibleStart);
    std::size_t first = static_cast<std::size_t>(firstAtOrAfter - starts.begin());
    if (first > 0)
        --first;
    const auto afterLast = std::upper_bound(starts.begin(), starts.end(), geometry.visibleEnd);
    return {first, static_cast<std::size_t>(afterLast - starts.begin())};
}

template <typename Visit>
void TimelineIntervalLayerBase::forEachExtent(const QSizeF &size, const TimelineGeometry &geometry,
                                              double minimumWidth, Visit &&visit) const
{
    const double barHeight = size.height() - 2 * kIntervalBarInset;
    if (!(barHeight > 0))
        return;
    const OrderCache &cache = orderCache();
    const auto &starts = cache.starts;
    if (starts.empty())
        return;
    const auto [first, last] = candidateRange(geometry);
    const double width = std::max(0.0, size.width());
    const double pixelsPerNs = geometry.pixelsPerNs();
    for (std::size_t i = first; i < last; ++i) {
        const std::int64_t start = starts[i];
        const std::int64_t end = i + 1 < starts.size() ? starts[i + 1] : geometry.endTime;
        if (end < geometry.visibleStart || start > geometry.visibleEnd)
            continue;
        // Most items of a long list are far narrower than a pixel: skip them before any
        // placement.
        if (minimumWidth > 0 && static_cast<double>(end - start) * pixelsPerNs <= minimumWidth)
            continue;
        const double x0 = std::clamp(geometry.xForTime(start), 0.0, width);
        const double x1 = std::clamp(geometry.xForTime(end), 0.0, width);
        const double w = std::abs(x1 - x0);
        if (minimumWidth > 0 && !(w > minimumWidth))
            continue;
        visit(cache.order[i], QRectF(x0, kIntervalBarInset, w, barHeight));
    }
}

std::vector<TimelineIntervalExtent>
TimelineIntervalLayerBase::extents(const QSizeF &size, const TimelineGeometry &geometry) const
{
    std::vector<TimelineIntervalExtent> out;
    forEachExtent(size, geometry, 0, [&out](std::size_t item, const QRectF &rect) {
        out.push_back({item, rect});
    });
    return out;
}

void TimelineIntervalLayerBase::paintBody(QPainter &painter, const QSizeF &size,
                                          const TimelineGeometry &geometry) const
{
    const double radius = (size.height() - 2 * kIntervalBarInset) / 4;
    const QFont labelFont = intervalLabelFont();
    std::optional<QFontMetricsF> metrics;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto paintBar = [&](std::size_t item, const QRectF &rect) {
        const double w = rect.width();
        const QColor itemColour = itemColor(item);
        QColor fill = itemColour;
        fill.setAlphaF(itemColour.alphaF() * kIntervalFillOpacity);
        painter.setPen(QPen(itemColour, 1.0));
        painter.setBrush(fill);
        // A bar narrower than its two corners is drawn square: the curves would not show.
        if (w < 2 * radius)
            painter.drawRect(rect);
        else
            painter.drawRoundedRect(rect, radius, radius);
        if (w <= kIntervalMinimumLabelWidth)
            return;
        const QString label = itemLabel(item);
        if (label.isEmpty())
            return;
        if (!metrics)
            metrics.emplace(labelFont);
        const double room = w - 2 * kIntervalLabelPadding;
        const QRectF clip(rect.left() + kIntervalLabelPadding, rect.top(), room, rect.height());
        painter.save();
        painter.setClipRect(clip);
        painter.setFont(labelFont);
        QColor textColour(Qt::white);
        textColour.setAlphaF(0.95);
        painter.setPen(textColour);
        painter.drawText(clip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics->elidedText(label, Qt::ElideRight, room));
        painter.restore();
    };
    forEachExtent(size, geometry, kIntervalMinimumPaintWidth, paintBar);
    painter.restore();
}

std::vector<TimelineLayerHitRegion>
TimelineIntervalLayerBase::hitRegions(const QSizeF &size, const TimelineGeometry &geometry,
                                      TimelineController &controller) const
{
    std::vector<TimelineLayerHitRegion> out;
    for (const TimelineIntervalExtent &extent : extents(size, geometry)) {
        if (!(extent.rect.width() > kIntervalMinimumHitWidth))
            continue;
        const std::int64_t start = itemStart(extent.item);
        QPointer<TimelineController> target(&controller);
        out.push_back({extent.rect, itemTooltip(extent.item), [target, start] {
                           if (target)
                               target->seek(start);
                       }});
    }
    return out;
}

bool TimelineIntervalLayerBase::bodyDiffersFrom(const TimelineLayer &old) const
{
    const auto *interval = dynamic_cast<const TimelineIntervalLayerBase *>(&old);
    if (!interval || interval->itemType() != itemType() ||
        interval->itemListIdentity() != itemListIdentity() || interval->itemCount() != itemCount())
        return true;
    return interval->color() != color();
}

} // namespace kestrum::common
