#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace kestrum::binary {
class TypedArray;
}

namespace annotation_editor {

// The half-float codes of a frame's positions (x, y, z per point, relative to the sensor) as
// they travel in a worker message: a read-only view that shares the frame's buffer instead of
// copying it. Nobody writes the buffer while a view exists.
class HalfFloatCodes
{
public:
    HalfFloatCodes() = default;
    // Views the whole array; an array whose elements are not 16 bits wide is refused with
    // std::invalid_argument.
    explicit HalfFloatCodes(std::shared_ptr<const kestrum::binary::TypedArray> array);
    // Owns the given codes.
    explicit HalfFloatCodes(std::vector<std::uint16_t> codes);

    [[nodiscard]] std::span<const std::uint16_t> codes() const { return m_codes; }

private:
    std::shared_ptr<const void> m_owner;
    std::span<const std::uint16_t> m_codes;
};

// A worker message that does not have the form its reader expects.
class WorkerMessageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace worker_message {

// The entry as a double: a double or float value, else WorkerMessageError naming the key.
[[nodiscard]] double readDouble(const QVariantMap &map, const QString &key);
[[nodiscard]] std::int64_t readInteger(const QVariantMap &map, const QString &key);
// Codes sent as HalfFloatCodes, or a list of integers (each taken modulo 2^16 as the wire's
// unsigned 16-bit values).
[[nodiscard]] HalfFloatCodes readCodes(const QVariantMap &map, const QString &key);
// Every element converted to an integer; WorkerMessageError when the entry is no list or an
// element is no number. Integer lists travel as one QList<qint64> (no value per element).
[[nodiscard]] std::vector<std::int64_t> readIntegerList(const QVariantMap &map, const QString &key);
[[nodiscard]] QVariant integerList(const std::vector<std::int64_t> &values);

} // namespace worker_message

} // namespace annotation_editor

Q_DECLARE_METATYPE(annotation_editor::HalfFloatCodes)
