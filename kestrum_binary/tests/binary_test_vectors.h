#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>

namespace kestrum::binary::test {

// A container file assembled byte by byte, independently of the writer under test.
inline QByteArray containerBytes(quint8 version, const QByteArray &metadata,
                                 const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(version));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(metadata.size()), length);
    bytes.append(length, 4);
    bytes.append(metadata);
    bytes.append(payload);
    return bytes;
}

inline QByteArray littleEndian16(std::initializer_list<std::uint16_t> values)
{
    QByteArray bytes;
    for (const std::uint16_t value : values) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>(value >> 8));
    }
    return bytes;
}

// Ten points of half floats: a subnormal, +-65504, -0 and ordinary values.
inline QByteArray tenPointHalfFloatPayload()
{
    return littleEndian16({0x0001, 0x7BFF, 0xFBFF, 0x8000, 0x3C00, 0xBC00, 0x3555, 0x0000,
                           0x4248, 0xC248, 0x03FF, 0x0400, 0x7BFE, 0x1234, 0x2345, 0x3456,
                           0x4567, 0x5678, 0x6789, 0x789A, 0x89AB, 0x9ABC, 0xABCD, 0xBCDE,
                           0xCDEF, 0xDEF0, 0xEF01, 0xF012, 0x0123, 0x8001});
}

} // namespace kestrum::binary::test
