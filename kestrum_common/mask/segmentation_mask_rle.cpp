#include "kestrum_common/mask/segmentation_mask_rle.h"

#include "kestrum_common/annotations/model_errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kestrum::common {

SegmentationMaskRle::SegmentationMaskRle(std::int64_t imageWidth, std::int64_t imageHeight,
                                         DoubleRect annotationRect,
                                         std::shared_ptr<const std::vector<std::int64_t>> rle)
    : m_imageWidth(imageWidth), m_imageHeight(imageHeight), m_annotationRect(annotationRect),
      m_rle(rle ? std::move(rle) : std::make_shared<const std::vector<std::int64_t>>())
{
    validate(m_annotationRect, *m_rle);
}

void SegmentationMaskRle::validate(const DoubleRect &rect, const std::vector<std::int64_t> &rle)
{
    const double width = rect.width();
    const double height = rect.height();
    if (!std::isfinite(rect.left) || !std::isfinite(rect.top) || !std::isfinite(width) ||
        !std::isfinite(height) || width < 1.0 || height < 0.0 || width > kMaxExtent ||
        height > kMaxExtent)
        throw std::invalid_argument("A run-length mask needs a finite rectangle at least 1 wide");
    const auto capacity = static_cast<std::int64_t>(std::ceil(width) * std::ceil(height));
    std::int64_t covered = 0;
    for (std::size_t i = 0; i < rle.size(); ++i) {
        if (rle[i] < 0)
            throw std::invalid_argument("Run-length data holds a negative run (" +
                                        std::to_string(rle[i]) + " at position " +
                                        std::to_string(i) + ")");
        if (rle[i] > capacity - covered)
            throw std::invalid_argument("Run-length data covers more than the " +
                                        std::to_string(capacity) + " pixels of its rectangle");
        covered += rle[i];
    }
}

const std::vector<DoubleRect> &SegmentationMaskRle::getPath() const
{
    if (m_path)
        return *m_path;
    std::vector<DoubleRect> rects;
    const double w = m_annotationRect.width();
    const double left = m_annotationRect.left;
    const double top = m_annotationRect.top;
    std::int64_t row = 0;
    double column = 0.0;
    const auto &runs = *m_rle;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        double end = column + double(runs[i]);
        std::int64_t lastRow = row;
        if (end >= w) {
            lastRow = row + 1 + static_cast<std::int64_t>(std::trunc((end - w) / w));
            double remainder = std::fmod(end - w, w);
            if (remainder < 0.0)
                remainder += w;
            end = std::trunc(remainder);
        }
        if (i % 2 == 1) {
            const auto y = [&](std::int64_t r) { return top + double(r); };
            if (lastRow == row) {
                rects.push_back({left + column, y(row), left + end, y(row) + 1.0});
            } else {
                rects.push_back({left + column, y(row), left + w, y(row) + 1.0});
                for (std::int64_t middle = row + 1; middle < lastRow; ++middle)
                    rects.push_back({left, y(middle), left + w, y(middle) + 1.0});
                if (end != 0.0)
                    rects.push_back({left, y(lastRow), left + end, y(lastRow) + 1.0});
            }
        }
        row = lastRow;
        column = end;
    }
    m_path = std::move(rects);
    return *m_path;
}

QPainterPath SegmentationMaskRle::painterPath() const
{
    QPainterPath path;
    for (const auto &rect : getPath())
        path.addRect(rect.left, rect.top, rect.width(), rect.height());
    return path;
}

DoubleRect SegmentationMaskRle::getAnnotationEnclosingRect() const
{
    if (!m_enclosingRect) {
        const auto &rects = getPath();
        if (rects.empty()) {
            m_enclosingRect = DoubleRect{0.0, 0.0, 0.0, 0.0};
        } else {
            DoubleRect bounds = rects.front();
            for (const auto &rect : rects) {
                bounds.left = std::min(bounds.left, rect.left);
                bounds.top = std::min(bounds.top, rect.top);
                bounds.right = std::max(bounds.right, rect.right);
                bounds.bottom = std::max(bounds.bottom, rect.bottom);
            }
            m_enclosingRect = bounds;
        }
    }
    return *m_enclosingRect;
}

bool SegmentationMaskRle::operator==(const SegmentationMaskRle &other) const
{
    return m_imageWidth == other.m_imageWidth && m_imageHeight == other.m_imageHeight &&
           m_annotationRect == other.m_annotationRect && m_rle == other.m_rle;
}

namespace {

using Json = nlohmann::ordered_json;

const Json &requireKey(const Json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end())
        throw TypeError(std::string("`") + key + "` is missing in the run-length mask");
    return *found;
}

std::int64_t requireRleInteger(const Json &value, const char *key)
{
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        throw TypeError(std::string("`") + key + "` must be an integer");
    return value.get<std::int64_t>();
}

double requireMaskFloat(const Json &json, const char *key)
{
    const Json &value = requireKey(json, key);
    if (!value.is_number_float())
        throw TypeError(std::string("`") + key + "` must be a floating-point number");
    return value.get<double>();
}

} // namespace

SegmentationMaskRle segmentation_mask_rle_serializer::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw TypeError("A run-length mask must be a JSON object");
    const std::int64_t imageWidth =
        requireRleInteger(requireKey(json, "image_width"), "image_width");
    const std::int64_t imageHeight =
        requireRleInteger(requireKey(json, "image_height"), "image_height");
    const double left = requireMaskFloat(json, "left");
    const double top = requireMaskFloat(json, "top");
    const double width = requireMaskFloat(json, "width");
    const double height = requireMaskFloat(json, "height");
    const Json &runsJson = requireKey(json, "rle");
    if (!runsJson.is_array())
        throw TypeError("`rle` must be a list of integers");
    auto runs = std::make_shared<std::vector<std::int64_t>>();
    runs->reserve(runsJson.size());
    for (const Json &run : runsJson)
        runs->push_back(requireRleInteger(run, "rle"));
    return SegmentationMaskRle(imageWidth, imageHeight, {left, top, left + width, top + height},
                               std::move(runs));
}

} // namespace kestrum::common
