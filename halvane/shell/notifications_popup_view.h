#pragma once

#include "halvane/common/notifications/ks_notification.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace halvane {

class KsNotificationBloc;

// The layer of in-app notifications over the page body: one card per notification of the
// app's notification list, oldest on top, each with its title, message and a close button.
// It covers only its cards (it sits in the body's top-right corner), so the page below stays
// clickable, and it is hidden while the list is empty.
class NotificationsPopupView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 360;

    explicit NotificationsPopupView(KsNotificationBloc *bloc, QWidget *parent = nullptr);

    // The cards on show, oldest first.
    [[nodiscard]] QList<QWidget *> cards() const;

private:
    void rebuild(const KsNotificationState &state);
    QWidget *makeCard(const KsNotification &notification);

    QPointer<KsNotificationBloc> m_bloc;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace halvane
