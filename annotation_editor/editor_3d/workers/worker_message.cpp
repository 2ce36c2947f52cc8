#include "annotation_editor/editor_3d/workers/worker_message.h"

#include "kestrum_binary/typed_array.h"

#include <cmath>

namespace annotation_editor {

HalfFloatCodes::HalfFloatCodes(std::shared_ptr<const kestrum::binary::TypedArray> array)
{
    if (!array)
        return;
    if (kestrum::binary::elementSize(array->type()) != 2)
        throw std::invalid_argument("Half-float codes need an array of 16-bit elements");
    m_codes = array->as<std::uint16_t>();
    m_owner = std::move(array);
}

HalfFloatCodes::HalfFloatCodes(std::vector<std::uint16_t> codes)
{
    auto owned = std::make_shared<const std::vector<std::uint16_t>>(std::move(codes));
    m_codes = std::span<const std::uint16_t>(owned->data(), owned->size());
    m_owner = std::move(owned);
}

namespace worker_message {

namespace {

const QVariant &workerMessageEntry(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd())
        throw WorkerMessageError("Missing message entry \"" + key.toStdString() + "\"");
    return *found;
}

bool workerMessageIsInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

double readDouble(const QVariantMap &map, const QString &key)
{
    const QVariant &value = workerMessageEntry(map, key);
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        throw WorkerMessageError("Message entry \"" + key.toStdString() + "\" is not a double");
    return value.toDouble();
}

std::int64_t readInteger(const QVariantMap &map, const QString &key)
{
    const QVariant &value = workerMessageEntry(map, key);
    if (!workerMessageIsInteger(value))
        throw WorkerMessageError("Message entry \"" + key.toStdString() + "\" is not an integer");
    return value.toLongLong();
}

HalfFloatCodes readCodes(const QVariantMap &map, const QString &key)
{
    const QVariant &value = workerMessageEntry(map, key);
    if (value.metaType() == QMetaType::fromType<HalfFloatCodes>())
        return value.value<HalfFloatCodes>();
    const std::vector<std::int64_t> integers = readIntegerList(map, key);
    std::vector<std::uint16_t> codes(integers.size());
    for (std::size_t i = 0; i < integers.size(); ++i)
        codes[i] = static_cast<std::uint16_t>(integers[i]);
    return HalfFloatCodes(std::move(codes));
}

std::vector<std::int64_t> readIntegerList(const QVariantMap &map, const QString &key)
{
    const QVariant &value = workerMessageEntry(map, key);
    if (value.metaType() == QMetaType::fromType<QList<qint64>>()) {
        const auto values = value.value<QList<qint64>>();
        return std::vector<std::int64_t>(values.begin(), values.end());
    }
    if (value.typeId() != QMetaType::QVariantList)
        throw WorkerMessageError("Message entry \"" + key.toStdString() + "\" is not a list");
    const QVariantList list = value.toList();
    std::vector<std::int64_t> integers;
    integers.reserve(static_cast<std::size_t>(list.size()));
    for (const QVariant &element : list) {
        if (workerMessageIsInteger(element))
            integers.push_back(element.toLongLong());
        else if (element.typeId() == QMetaType::Double && std::isfinite(element.toDouble()) &&
                 std::abs(element.toDouble()) < 9.0e18)
            integers.push_back(static_cast<std::int64_t>(element.toDouble()));
        else
            throw WorkerMessageError("Message entry \"" + key.toStdString() +
                                     "\" holds an element that is not a number");
    }
    return integers;
}

QVariant integerList(const std::vector<std::int64_t> &values)
{
    return QVariant::fromValue(QList<qint64>(values.begin(), values.end()));
}

} // namespace worker_message

} // namespace annotation_editor
