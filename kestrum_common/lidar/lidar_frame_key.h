#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>

namespace kestrum::common {

// The key of one lidar frame: its frame key text and its index in the whole sequence.
// Every per-frame result is published under it.
struct LidarFrameKey
{
    QString key;
    int index = 0;

    bool operator==(const LidarFrameKey &) const = default;
    // Orders by index first, so maps of frames read in sequence order.
    std::strong_ordering operator<=>(const LidarFrameKey &other) const
    {
        if (const auto order = index <=> other.index; order != 0)
            return order;
        const int text = QString::compare(key, other.key);
        return text < 0 ? std::strong_ordering::less
                        : (text > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
};

inline size_t qHash(const LidarFrameKey &frameKey, size_t seed = 0)
{
    return qHashMulti(seed, frameKey.key, frameKey.index);
}

} // namespace kestrum::common
