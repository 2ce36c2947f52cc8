#include "kestrum_common/mask/mask_path.h"

#include <algorithm>

namespace kestrum::common {

std::optional<DoubleRect> MaskPath::bounds() const
{
    if (rects.empty())
        return std::nullopt;
    DoubleRect box{double(rects.front().left), double(rects.front().top),
                   double(rects.front().right), double(rects.front().bottom)};
    for (const auto &rect : rects) {
        box.left = std::min(box.left, double(rect.left));
        box.top = std::min(box.top, double(rect.top));
        box.right = std::max(box.right, double(rect.right));
        box.bottom = std::max(box.bottom, double(rect.bottom));
    }
    return box;
}

std::int64_t MaskPath::area() const
{
    std::int64_t total = 0;
    for (const auto &rect : rects)
        total += std::int64_t(rect.right - rect.left) * (rect.bottom - rect.top);
    return total;
}

QPainterPath MaskPath::toPainterPath() const
{
    QPainterPath path;
    path.reserve(static_cast<int>(rects.size()) * 5);
    for (const auto &rect : rects)
        path.addRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return path;
}

} // namespace kestrum::common
