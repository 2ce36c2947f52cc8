#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <variant>

namespace kestrum::api {
struct Dataset;
}

namespace kestrum::common {

// A value that must be present was absent.
class NullValueError final : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The identity of a dataset: its owner's user or organisation name and its slug.
struct DatasetId
{
    QString ownerName;
    QString slug;
    bool operator==(const DatasetId &) const = default;

    // The owner name and slug of a service dataset record. Throws NullValueError when the
    // record has no owner name.
    [[nodiscard]] static DatasetId fromDataset(const api::Dataset &dataset);
};

// The id of a service dataset record, as DatasetId::fromDataset.
[[nodiscard]] DatasetId datasetId(const api::Dataset &dataset);

inline size_t qHash(const DatasetId &id, size_t seed = 0)
{
    return qHashMulti(seed, id.ownerName, id.slug);
}

// The identity of a slice: its owner's profile name and the slice slug.
struct SliceId
{
    QString profileName;
    QString sliceSlug;
    bool operator==(const SliceId &) const = default;
};

inline size_t qHash(const SliceId &id, size_t seed = 0)
{
    return qHashMulti(seed, id.profileName, id.sliceSlug);
}

// A two-way result: a value or an error.
template <typename Value, typename Error = QString> class FunctionResult
{
public:
    static FunctionResult success(Value value) { return FunctionResult(std::move(value)); }
    static FunctionResult failure(Error error)
    {
        FunctionResult result;
        result.m_state = Failure{std::move(error)};
        return result;
    }

    bool isSuccess() const { return std::holds_alternative<Value>(m_state); }
    const Value &value() const { return std::get<Value>(m_state); }
    const Error &error() const { return std::get<Failure>(m_state).error; }

    // The transform runs only for a success; an error passes through unchanged.
    template <typename Transform> auto map(Transform &&transform) const
    {
        using Next = decltype(transform(std::declval<const Value &>()));
        if (isSuccess())
            return FunctionResult<Next, Error>::success(transform(value()));
        return FunctionResult<Next, Error>::failure(error());
    }

    bool operator==(const FunctionResult &other) const
    {
        if (isSuccess() != other.isSuccess())
            return false;
        return isSuccess() ? value() == other.value() : error() == other.error();
    }

private:
    struct Failure
    {
        Error error;
    };
    FunctionResult() = default;
    explicit FunctionResult(Value value) : m_state(std::move(value)) {}
    std::variant<Value, Failure> m_state;
};

// The "cursor" query value of a next-page link, decoded; nothing for an absent or empty link or
// a link without it. Throws FormatException for a text that is not a valid URI.
[[nodiscard]] std::optional<QString>
getNextCursorFromNextUriString(const std::optional<QString> &next);

// The list under the key as JSON maps; empty when the key is missing or null. TypeError when
// the value is not a list or an element is not a map.
[[nodiscard]] QList<nlohmann::ordered_json>
getArrayReturnEmptyOnNull(const nlohmann::ordered_json &map, const char *key);

// Cuboid files are UTF-8 text: decoded as such (not one character per byte).
[[nodiscard]] QString decodeCuboidFileText(const QByteArray &bytes);

} // namespace kestrum::common
