#pragma once

#include "kestrum_common/timeline/timeline_layer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kestrum::common {

// Where one item of an interval layer is drawn in its row.
struct TimelineIntervalExtent
{
    std::size_t item = 0; // index in the item list
    QRectF rect;
};

// The item-type-free part of an interval layer: intervals that follow one another without
// gaps (each item lasts until the next one starts, the last until the range end), painted as
// rounded bars. Only items inside the window are visited, found by binary search over the
// starts sorted once per item list.
class TimelineIntervalLayerBase : public TimelineLayer
{
public:
    using TimelineLayer::TimelineLayer;

    void paintBody(QPainter &painter, const QSizeF &size,
                   const TimelineGeometry &geometry) const override;
    [[nodiscard]] std::vector<TimelineLayerHitRegion>
    hitRegions(const QSizeF &size, const TimelineGeometry &geometry,
               TimelineController &controller) const override;
    [[nodiscard]] bool bodyDiffersFrom(const TimelineLayer &old) const override;

    // The bars of the items inside the window, in start order, clamped to the row.
    [[nodiscard]] std::vector<TimelineIntervalExtent>
    extents(const QSizeF &size, const TimelineGeometry &geometry) const;

    [[nodiscard]] virtual std::size_t itemCount() const = 0;
    [[nodiscard]] virtual std::int64_t itemStart(std::size_t item) const = 0;
    [[nodiscard]] virtual QColor itemColor(std::size_t item) const = 0;
    [[nodiscard]] virtual QString itemLabel(std::size_t item) const = 0;
    [[nodiscard]] virtual QString itemTooltip(std::size_t item) const = 0;
    // The identity of the item list and of the item type: the order is cached per list.
    [[nodiscard]] virtual const void *itemListIdentity() const = 0;
    [[nodiscard]] virtual const std::type_info &itemType() const = 0;

private:
    struct OrderCache
    {
        const void *list = nullptr;
        std::vector<std::size_t> order;
        std::vector<std::int64_t> starts;
    };
    const OrderCache &orderCache() const;
    // The sorted positions of the items that can reach the window.
    [[nodiscard]] std::pair<std::size_t, std::size_t>
    candidateRange(const TimelineGeometry &geometry) const;
    // Calls visit(item, bar) for each item inside the window wider than minimumWidth px.
    template <typename Visit>
    void forEachExtent(const QSizeF &size, const TimelineGeometry &geometry, double minimumWidth,
                       Visit &&visit) const;

    mutable OrderCache m_cache;
};

// A row of intervals over items of type T.
template <typename T> class TimelineIntervalLayer final : public TimelineIntervalLayerBase
{
public:
    struct Accessors
    {
        std::function<std::int64_t(const T &)> startOf;
        std::function<QColor(const T &)> colorOf;
        std::function<QString(const T &)> labelOf;
        std::function<QString(const T &)> tooltipOf;
    };

    TimelineIntervalLayer(QString id, QColor color, double height,
                          std::shared_ptr<const std::vector<T>> items, Accessors accessors,
                          TimelineHeaderBuilder headerBuilder)
        : TimelineIntervalLayerBase(std::move(id), color, height, std::move(headerBuilder)),
          m_items(items ? std::move(items) : std::make_shared<const std::vector<T>>()),
          m_accessors(std::move(accessors))
    {}

    [[nodiscard]] const std::shared_ptr<const std::vector<T>> &items() const { return m_items; }

    [[nodiscard]] std::size_t itemCount() const override { return m_items->size(); }
    [[nodiscard]] std::int64_t itemStart(std::size_t item) const override
    {
        return m_accessors.startOf((*m_items)[item]);
    }
    [[nodiscard]] QColor itemColor(std::size_t item) const override
    {
        return m_accessors.colorOf ? m_accessors.colorOf((*m_items)[item]) : color();
    }
    [[nodiscard]] QString itemLabel(std::size_t item) const override
    {
        return m_accessors.labelOf ? m_accessors.labelOf((*m_items)[item]) : QString();
    }
    [[nodiscard]] QString itemTooltip(std::size_t item) const override
    {
        return m_accessors.tooltipOf ? m_accessors.tooltipOf((*m_items)[item]) : QString();
    }
    [[nodiscard]] const void *itemListIdentity() const override { return m_items.get(); }
    [[nodiscard]] const std::type_info &itemType() const override { return typeid(T); }

private:
    std::shared_ptr<const std::vector<T>> m_items;
    Accessors m_accessors;
};

} // namespace kestrum::common
