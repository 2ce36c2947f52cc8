#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// Switches of customer-specific behaviour, decided from names the service hands out.
class CustomerSpecificChecks final
{
public:
    // True when the image name or URL belongs to Ombrel: a batch name such as
    // "batch_12_lane_bev", or Ombrel's storage bucket, image host or test-data path.
    [[nodiscard]] static bool isOmbrelImage(const std::optional<QString> &imageNameOrUrl);
};

} // namespace kestrum::common
