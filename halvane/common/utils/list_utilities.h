#pragma once

#include "halvane/common/forms/field_errors.h"

#include <QString>

#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace halvane {

// Each element once, at its first position (value equality and std::hash).
template <typename T> [[nodiscard]] std::vector<T> unique(const std::vector<T> &items)
{
    std::unordered_set<T> seen;
    std::vector<T> result;
    result.reserve(items.size());
    for (const T &item : items) {
        if (seen.insert(item).second)
            result.push_back(item);
    }
    return result;
}

// The enumeration value with exactly that name (case-sensitive), or the default.
template <typename E, typename Names>
[[nodiscard]] E byNameOr(const Names &namedValues, const QString &name, E defaultValue)
{
    for (const auto &[valueName, value] : namedValues) {
        if (name == valueName)
            return value;
    }
    return defaultValue;
}

// The first error a validator in list order reports; later validators are not run.
template <typename Error, typename Value>
[[nodiscard]] std::optional<Error>
validateData(const std::vector<std::function<std::optional<Error>(const std::optional<Value> &)>>
                 &validators,
             const std::optional<Value> &value)
{
    for (const auto &validator : validators) {
        if (auto error = validator(value))
            return error;
    }
    return std::nullopt;
}

// Per-item index callback of long lists: asks for more once one of the last 31 items is built.
struct EndListSemanticIndexCallback
{
    static constexpr int kLoadMoreDistance = 30;

    static int checkIfAtTheEnd(int index, const std::function<void()> &loadMore, int itemCount)
    {
        if (index + 1 >= itemCount - kLoadMoreDistance && loadMore)
            loadMore();
        return index;
    }
};

// The items present in every filter result set, in the order of the first set. Each set is
// given in its iteration order. No sets: every item.
template <typename T>
[[nodiscard]] std::vector<T>
getResultListFromFilteredSets(const std::vector<T> &allItems,
                              const std::vector<std::vector<T>> &filteredSets)
{
    if (filteredSets.empty())
        return allItems;
    if (filteredSets.size() == 1)
        return filteredSets.front();
    std::vector<std::unordered_set<T>> others;
    others.reserve(filteredSets.size() - 1);
    for (std::size_t i = 1; i < filteredSets.size(); ++i)
        others.emplace_back(filteredSets[i].begin(), filteredSets[i].end());
    std::vector<T> result;
    for (const T &item : filteredSets.front()) {
        bool inAll = true;
        for (const auto &set : others) {
            if (!set.count(item)) {
                inAll = false;
                break;
            }
        }
        if (inAll)
            result.push_back(item);
    }
    return result;
}

} // namespace halvane
