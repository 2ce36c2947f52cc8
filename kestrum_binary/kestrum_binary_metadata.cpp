#include "kestrum_binary/kestrum_binary_metadata.h"

#include "kestrum_binary/kestrum_binary_error.h"

#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

namespace kestrum::binary {

namespace {

const char *const kTotalPoints = "_total_points";
const char *const kFormatVersion = "_format_version";

} // namespace

std::optional<qint64> readTotalPoints(const nlohmann::ordered_json &metadata)
{
    const auto found = metadata.find(kTotalPoints);
    if (found == metadata.end())
        return std::nullopt;
    const nlohmann::ordered_json &value = *found;
    if (value.is_number_unsigned()) {
        const auto count = value.get<std::uint64_t>();
        if (count > static_cast<std::uint64_t>(kMaxPointCount))
            throw StateError(QStringLiteral("Frame exceeds max point count (%1 > %2)")
                                 .arg(count)
                                 .arg(kMaxPointCount));
        return static_cast<qint64>(count);
    }
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return value.get<std::int64_t>();
    throw KestrumBinaryError(
        QStringLiteral("Invalid \"_total_points\" in metadata: %1")
            .arg(QString::fromStdString(
                value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))));
}

int readFormatVersion(const nlohmann::ordered_json &metadata)
{
    const auto found = metadata.find(kFormatVersion);
    if (found != metadata.end() && found->is_number_integer() && found->get<std::int64_t>() == 2)
        return 2;
    return 1;
}

qint64 maxContainerArrayBytes()
{
    return HALVANE_MAX_CONTAINER_ARRAY_BYTES;
}

qint64 containerArrayLength(qint64 pointCount, int formatVersion, int components, int elementBytes)
{
    // Every factor is small (points at most kMaxPointCount, the others at most 8), so the
    // product fits 64 bits.
    const qint64 length = pointCount * (formatVersion == 2 ? 3 : 1) * components;
    const qint64 bytes = length * elementBytes;
    if (bytes > maxContainerArrayBytes()) {
        throw KestrumBinaryError(
            QStringLiteral("Frame array too large: %1 points need %2 bytes, more than the "
                           "limit of %3 bytes")
                .arg(pointCount)
                .arg(bytes)
                .arg(maxContainerArrayBytes()));
    }
    return length;
}

nlohmann::ordered_json parseMetadata(const char *data, qint64 size)
{
    nlohmann::ordered_json parsed;
    try {
        parsed = core::parseOutsideJson(std::string_view(data, static_cast<std::size_t>(size)));
    } catch (const core::OutsideJsonError &error) {
        throw KestrumBinaryError(
            QStringLiteral("Invalid metadata: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!parsed.is_object())
        throw KestrumBinaryError(QStringLiteral("Invalid metadata: not a JSON object"));
    return parsed;
}

} // namespace kestrum::binary
