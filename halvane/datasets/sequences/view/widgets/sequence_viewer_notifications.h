#pragma once

#include <QString>

class QObject;

namespace halvane::sequences {

// The error and success notifications of the sequence page, through the app's notification
// overlay found above `context`. Success notifications always remove themselves.
class SequenceViewerNotifications final
{
public:
    static void showErrorNotification(const QObject *context, const QString &message,
                                      const QString &title, bool withDelay = false);
    static void showSuccessNotification(const QObject *context, const QString &message,
                                        const QString &title);
};

} // namespace halvane::sequences
