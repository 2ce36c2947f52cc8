#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"

#include "halvane/common/notifications/notifications.h"

namespace halvane::sequences {

void SequenceViewerNotifications::showErrorNotification(const QObject *context,
                                                        const QString &message,
                                                        const QString &title, bool withDelay)
{
    Notifications::showNotification(
        context, KsNotification{message, title, KsNotificationType::error}, withDelay);
}

void SequenceViewerNotifications::showSuccessNotification(const QObject *context,
                                                          const QString &message,
                                                          const QString &title)
{
    Notifications::showNotification(
        context, KsNotification{message, title, KsNotificationType::success}, true);
}

} // namespace halvane::sequences
