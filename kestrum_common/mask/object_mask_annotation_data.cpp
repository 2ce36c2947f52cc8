#include "kestrum_common/mask/object_mask_annotation_data.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace kestrum::common {

namespace {

using Json = nlohmann::ordered_json;

std::int64_t requireMaskInteger(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer())
        throw TypeError(std::string("Object mask \"") + key + "\" is not an integer");
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        throw TypeError(std::string("Object mask \"") + key + "\" is out of range");
    return it->get<std::int64_t>();
}

} // namespace

ObjectMaskAnnotationData::ObjectMaskAnnotationData(std::shared_ptr<SegmentationMask2D> mask,
                                                   std::optional<QUuid> trackingUid)
    : m_mask(std::move(mask)), m_trackingUid(trackingUid)
{
    if (!m_mask)
        throw std::invalid_argument("Object mask data needs a mask");
}

DoubleRect ObjectMaskAnnotationData::rect() const
{
    return m_mask->boundingBox().value_or(DoubleRect{});
}

DoubleRect ObjectMaskAnnotationData::labelRect() const
{
    const auto anchor = m_mask->labelAnchor();
    if (!anchor)
        return {};
    return {anchor->x, anchor->y, anchor->x + std::numeric_limits<double>::denorm_min(),
            anchor->y + 20};
}

ObjectMaskAnnotationData ObjectMaskAnnotationData::isolatedCopy() const
{
    return ObjectMaskAnnotationData(std::make_shared<SegmentationMask2D>(m_mask->copy()),
                                    m_trackingUid);
}

Json maskToJson(const SegmentationMask2D &mask, const std::optional<QUuid> &trackingUid)
{
    Json json = Json::object();
    json["rle"] = mask.toRle();
    json["image_width"] = mask.width();
    json["image_height"] = mask.height();
    if (trackingUid)
        json["tracking_uid"] = uuid_parser::toText(*trackingUid);
    return json;
}

Json ObjectMaskAnnotationData::toJson() const
{
    return maskToJson(*m_mask, m_trackingUid);
}

ObjectMaskAnnotationData ObjectMaskAnnotationData::fromJson(const Json &json)
{
    if (!json.is_object())
        throw TypeError("Object mask data is not a map");
    const auto rle = json.find("rle");
    if (rle == json.end() || !rle->is_array())
        throw TypeError("Object mask \"rle\" is not a list");
    std::vector<std::int64_t> runs;
    runs.reserve(rle->size());
    for (const Json &run : *rle) {
        if (!run.is_number_integer() ||
            (run.is_number_unsigned() && run.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
            throw TypeError("Object mask \"rle\" holds a value that is not an integer");
        runs.push_back(run.get<std::int64_t>());
    }
    const std::int64_t width = requireMaskInteger(json, "image_width");
    const std::int64_t height = requireMaskInteger(json, "image_height");
    std::optional<std::string> uidText;
    const auto uid = json.find("tracking_uid");
    if (uid != json.end() && !uid->is_null()) {
        if (!uid->is_string())
            throw TypeError("Object mask \"tracking_uid\" is not text");
        uidText = uid->get<std::string>();
    }
    const auto trackingUid = uuid_parser::parseNullable(uidText);
    return ObjectMaskAnnotationData(
        std::make_shared<SegmentationMask2D>(SegmentationMask2D::fromRle(height, runs, width)),
        trackingUid);
}

bool ObjectMaskAnnotationData::operator==(const ObjectMaskAnnotationData &other) const
{
    if (m_trackingUid != other.m_trackingUid)
        return false;
    if (m_mask == other.m_mask)
        return true;
    return m_mask->width() == other.m_mask->width() && m_mask->height() == other.m_mask->height() &&
           m_mask->toRle() == other.m_mask->toRle();
}

} // namespace kestrum::common
