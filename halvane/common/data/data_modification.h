#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace halvane {

// What happened to one entity. The order of the values is part of the contract.
enum class DataModificationType {
    added,
    updated,
    removed,
};

// "DataModificationType." followed by the value's name.
[[nodiscard]] QString toString(DataModificationType type);

// A change event: one entity that was added, updated or removed. Repositories publish it
// after a successful write so that lists can fold it in without refetching.
template <typename T> struct DataModification
{
    DataModificationType type;
    T data;

    // Returns a new list with the change applied; `items` is never changed.
    //  - added: `data` appended at the end (no duplicate check);
    //  - updated: the first item for which isSameItem(item, data) holds replaced by `data`;
    //  - removed: every item for which isSameItem(item, data) holds left out.
    // A change whose entity is not in the list gives a plain copy.
    [[nodiscard]] std::vector<T>
    applyToList(const std::vector<T> &items,
                const std::function<bool(const T &existing, const T &changed)> &isSameItem) const
    {
        std::vector<T> result;
        switch (type) {
        case DataModificationType::added:
            result.reserve(items.size() + 1);
            result = items;
            result.push_back(data);
            break;
        case DataModificationType::updated: {
            result = items;
            for (T &item : result) {
                if (isSameItem(item, data)) {
                    item = data;
                    break;
                }
            }
            break;
        }
        case DataModificationType::removed:
            result.reserve(items.size());
            for (const T &item : items) {
                if (!isSameItem(item, data))
                    result.push_back(item);
            }
            break;
        }
        return result;
    }
};

} // namespace halvane
