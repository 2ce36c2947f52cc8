#pragma once

#include "kestrum_common/utils/precache_image.h"

#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace kestrum::common {

// A picture behind a link, with its size in pixels when known.
struct NetworkImageInputMedia
{
    QString url;
    std::optional<QSize> size;
    bool operator==(const NetworkImageInputMedia &) const = default;

    // Loads the picture from the link over HTTP and decodes it.
    [[nodiscard]] ImageProvider getProvider() const;
};

// A video behind a link, with its size in pixels.
struct NetworkVideoInputMedia
{
    QUrl uri;
    QSize size;
    bool operator==(const NetworkVideoInputMedia &) const = default;
};

// A trajectory JSON file behind a link.
struct NetworkTrajectoryJsonInputMedia
{
    QUrl uri;
    bool operator==(const NetworkTrajectoryJsonInputMedia &) const = default;
};

// The media an editor opens.
using InputMedia =
    std::variant<NetworkImageInputMedia, NetworkVideoInputMedia, NetworkTrajectoryJsonInputMedia>;

// An image behind the link, size unknown.
[[nodiscard]] inline InputMedia networkImage(const QString &url)
{
    return NetworkImageInputMedia{url, std::nullopt};
}

} // namespace kestrum::common
