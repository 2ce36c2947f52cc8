#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace halvane {

// A screen as analytics sees it: a fixed name and optional properties; compared by value.
struct PageSessionTrackerScreenInfo
{
    QString name;
    std::optional<QJsonObject> properties;

    bool operator==(const PageSessionTrackerScreenInfo &) const = default;
};

} // namespace halvane
