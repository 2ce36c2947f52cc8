#pragma once

#include "kestrum_binary/kestrum_binary.h"

#include <QString>

#include <array>
#include <exception>
#include <string>

class QIODevice;

namespace kestrum::binary {

// Decodes a container body while it arrives: the header and metadata first, then the
// payload straight into the typed array preallocated from "_total_points". Chunks may be
// cut anywhere (inside the header, the metadata or an element). No whole-body buffer is
// kept; payload bytes are copied once, into the array.
class KestrumBinaryStreamDecoder final
{
public:
    KestrumBinaryStreamDecoder(KestrumBinaryExtension kind, KestrumBinaryType type,
                               QString fileName);

    // Feeds the next body bytes. Returns false once the decoder has failed (see error()).
    bool feed(const char *data, qint64 size);
    // Reads everything the device has available, the payload directly into the array.
    bool readFrom(QIODevice &device);
    // The body has ended: fails when the header or metadata are incomplete or no array
    // could be sized. A trailing partial element is not part of the array.
    bool finish();

    [[nodiscard]] bool hasFailed() const { return static_cast<bool>(m_error); }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }
    // Present once the metadata is complete (also when the array then failed).
    [[nodiscard]] const KestrumBinary::Metadata &metadata() const { return m_metadata; }
    [[nodiscard]] qint64 metadataLength() const { return m_metadataLength; }
    [[nodiscard]] const KestrumBinary::Array &array() const { return m_array; }
    [[nodiscard]] qint64 payloadBytesReceived() const { return m_payloadReceived; }

private:
    enum class Stage { header, metadata, payload, failed };

    qint64 consumeHeader(const char *data, qint64 size);
    qint64 consumeMetadata(const char *data, qint64 size);
    void completeMetadata();
    void fail(std::exception_ptr error);

    KestrumBinaryExtension m_kind;
    KestrumBinaryType m_type;
    QString m_fileName;
    Stage m_stage = Stage::header;
    std::array<char, 5> m_header{};
    int m_headerReceived = 0;
    qint64 m_metadataLength = 0;
    std::string m_metadataText;
    KestrumBinary::Metadata m_metadata;
    KestrumBinary::Array m_array;
    qint64 m_payloadReceived = 0;
    std::exception_ptr m_error;
};

} // namespace kestrum::binary
