#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_core/state/cubit.h"

#include <algorithm>
#include <vector>

namespace halvane::sequences {

struct UpdatedFrameKeysState
{
    // The frames changed since the last segmentation submit, in the order first seen.
    std::vector<kestrum::common::LidarFrameKey> frameKeys;

    bool operator==(const UpdatedFrameKeysState &) const = default;
};

// Collects the frames the lidar segmentation tool touched.
class UpdatedFrameKeysCubit final : public kestrum::core::Cubit<UpdatedFrameKeysState>
{
public:
    explicit UpdatedFrameKeysCubit(QObject *parent = nullptr)
        : Cubit(UpdatedFrameKeysState{}, parent)
    {}

    // Appends the keys not seen yet, each at its first position.
    void updateFrameKeys(const std::vector<kestrum::common::LidarFrameKey> &frameKeys)
    {
        UpdatedFrameKeysState next = state();
        for (const auto &key : frameKeys) {
            if (std::find(next.frameKeys.begin(), next.frameKeys.end(), key) ==
                next.frameKeys.end())
                next.frameKeys.push_back(key);
        }
        emit(std::move(next));
    }
};

} // namespace halvane::sequences
