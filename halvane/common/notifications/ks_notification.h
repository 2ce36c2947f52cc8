#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace halvane {

enum class KsNotificationType { info, success, warning, error };

// One in-app notification; the key tells equal-looking notifications apart.
struct KsNotification
{
    QString message;
    QString title;
    KsNotificationType type = KsNotificationType::info;
    quint64 key = 0; // given by KsNotificationBloc when added
    bool operator==(const KsNotification &) const = default;
};

struct KsNotificationAdded
{
    KsNotification notification;
    bool withDelay = false; // removed again after KsNotificationBloc::kAutoRemoveDelay
    bool operator==(const KsNotificationAdded &) const = default;
};
struct KsNotificationRemoved
{
    quint64 key = 0;
    bool operator==(const KsNotificationRemoved &) const = default;
};
using KsNotificationEvent = std::variant<KsNotificationAdded, KsNotificationRemoved>;

struct KsNotificationState
{
    std::vector<KsNotification> notifications; // oldest first
    bool operator==(const KsNotificationState &) const = default;
};

} // namespace halvane
