#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kestrum::core {

// One page of a cursor-paginated list.
template<typename T>
struct PaginatedData
{
    std::optional<QString> previous;
    std::optional<QString> next;
    T results;

    bool operator==(const PaginatedData &) const = default;
};

// A keyed cache that creates an object on first request and keeps it; nothing is ever
// evicted, replaced or closed by the provider.
template<typename Key, typename Value>
class CachingProvider
{
public:
    explicit CachingProvider(std::function<Value(const Key &)> factory)
        : m_factory(std::move(factory))
    {
    }

    Value &get(const Key &key)
    {
        auto found = m_items.find(key);
        if (found == m_items.end()) {
            Value created = m_factory(key);
            if constexpr (requires { static_cast<bool>(created); }) {
                if (!static_cast<bool>(created))
                    throw std::logic_error("CachingProvider factory returned nothing");
            }
            found = m_items.emplace(key, std::move(created)).first;
        }
        return found->second;
    }

    void putToCache(const Key &key, const std::function<Value()> &create)
    {
        if (m_items.find(key) == m_items.end())
            m_items.emplace(key, create());
    }

    [[nodiscard]] bool contains(const Key &key) const { return m_items.find(key) != m_items.end(); }
    [[nodiscard]] std::size_t size() const { return m_items.size(); }

private:
    std::function<Value(const Key &)> m_factory;
    std::map<Key, Value> m_items;
};

// A value computed on first read. A computation that yields nothing is repeated on every read.
template<typename T>
class CachedProperty
{
public:
    explicit CachedProperty(std::function<std::optional<T>()> compute)
        : m_compute(std::move(compute))
    {
    }

    const std::optional<T> &value()
    {
        if (!m_value)
            m_value = m_compute();
        return m_value;
    }

private:
    std::function<std::optional<T>()> m_compute;
    std::optional<T> m_value;
};

// A large typed array with a version, so that in-place edits become visible to value
// equality: two holders are equal only for the same array object and the same version.
template<typename Array>
struct MutableLongArray
{
    std::shared_ptr<Array> array;
    qint64 version = 0;

    [[nodiscard]] MutableLongArray withUpdatedVersion() const { return {array, version + 1}; }

    bool operator==(const MutableLongArray &other) const
    {
        return array.get() == other.array.get() && version == other.version;
    }
};

} // namespace kestrum::core
