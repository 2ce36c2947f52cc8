#pragma once

#include "kestrum_binary/kestrum_binary_byte_stream.h"
#include "kestrum_binary/kestrum_binary_extension.h"
#include "kestrum_binary/kestrum_binary_type.h"
#include "kestrum_binary/typed_array.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QFuture>
#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <utility>

namespace kestrum::binary {

// One lidar frame's points, intensities or labels: the metadata object and one flat element
// array, as held in memory and as the file bytes
//   version (1 byte) | metadata length L (u32 LE) | metadata (L bytes UTF-8 JSON) | payload.
class KestrumBinary final
{
public:
    // Nothing (a null pointer) when a download produced no array.
    using Array = std::shared_ptr<TypedArray>;
    using Metadata = std::shared_ptr<const nlohmann::ordered_json>;

    KestrumBinary(QFuture<Array> byteArray, QFuture<Metadata> metadata, qint64 metadataSize,
                  KestrumBinaryByteStream stream = {});

    // A container to be written. "_total_points" is set to the array's element count when
    // the metadata lacks it. Throws KestrumBinaryError when the metadata cannot be encoded.
    [[nodiscard]] static std::shared_ptr<KestrumBinary>
    create(Array array, const nlohmann::ordered_json &metadata);

    // A version-2 labels container: 3 bytes per point (category, instance id low, high).
    // Throws KestrumBinaryError when the two arrays differ in length.
    [[nodiscard]] static std::shared_ptr<KestrumBinary>
    createV2Labels(const QMap<QString, QString> &instanceMap,
                   const nlohmann::ordered_json &metadata, const TypedArray &categories,
                   const TypedArray &instanceIds);

    // Parses a whole file held in memory (never decompresses). Throws KestrumBinaryError or
    // StateError; nothing is partially returned.
    [[nodiscard]] static std::shared_ptr<KestrumBinary>
    fromBytes(QByteArrayView bytes, KestrumBinaryExtension kind, KestrumBinaryType type);

    // Splits a version-2 label payload into categories (u8) and instance ids (u16).
    [[nodiscard]] static std::pair<Array, Array> parseV2InterleavedData(const TypedArray &bytes,
                                                                        qint64 pointCount);

    [[nodiscard]] QFuture<Array> byteArray() const { return m_byteArray; }
    [[nodiscard]] QFuture<Metadata> metadata() const { return m_metadata; }
    [[nodiscard]] qint64 metadataSize() const { return m_metadataSize; }
    // Set by the download once the header has arrived.
    void setMetadataSize(qint64 size) { m_metadataSize = size; }
    // The container's bytes (written containers); empty for parsed and downloaded ones.
    [[nodiscard]] KestrumBinaryByteStream &stream() { return m_stream; }

    // metadataSize + element count x element size + 5 (payload 0 without an array).
    [[nodiscard]] QCoro::Task<qint64> size() const;

private:
    QFuture<Array> m_byteArray;
    QFuture<Metadata> m_metadata;
    qint64 m_metadataSize = 0;
    KestrumBinaryByteStream m_stream;
};

} // namespace kestrum::binary
