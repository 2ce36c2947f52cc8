#include "halvane/shell/notifications_popup_view.h"

#include "halvane/frame/rebuilding_view.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvane {

namespace {

QColor accentOf(KsNotificationType type, const QWidget *context)
{
    using kestrum::ui_kit::UIKitColor;
    switch (type) {
    case KsNotificationType::success:
        return UIKitColor::getSuccess1(context);
    case KsNotificationType::warning:
        return UIKitColor::getWarning1(context);
    case KsNotificationType::error:
        return UIKitColor::getDanger1(context);
    case KsNotificationType::info:
        break;
    }
    return UIKitColor::getBlue2(context);
}

} // namespace

NotificationsPopupView::NotificationsPopupView(KsNotificationBloc *bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    setObjectName(QStringLiteral("hv-notifications-popup"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(8);
    setFixedWidth(kCardWidth + 24);
    if (m_bloc) {
        m_bloc->listen(this, [this](const KsNotificationState &state) { rebuild(state); });
        rebuild(m_bloc->state());
    } else {
        rebuild({});
    }
}

QList<QWidget *> NotificationsPopupView::cards() const
{
    QList<QWidget *> found;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *card = m_layout->itemAt(i)->widget())
            found.append(card);
    }
    return found;
}

void NotificationsPopupView::rebuild(const KsNotificationState &state)
{
    frame::clearLayoutWidgets(m_layout);
    for (const KsNotification &notification : state.notifications)
        m_layout->addWidget(makeCard(notification));
    setVisible(!state.notifications.empty());
    adjustSize();
    raise();
}

QWidget *NotificationsPopupView::makeCard(const KsNotification &notification)
{
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("hv-notification-card"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // A card with a coloured left edge: border widths per side need a style sheet; every
    // colour comes from the theme.
    card->setStyleSheet(
        QStringLiteral("#hv-notification-card { background: %1; border: 1px solid %2; "
                       "border-left: 4px solid %3; border-radius: 6px; }")
            .arg(kestrum::ui_kit::UIKitColor::getAppCardColor(this).name(),
                 kestrum::ui_kit::UIKitColor::getWebBorderColor(this).name(),
                 accentOf(notification.type, this).name()));
    card->setFixedWidth(kCardWidth);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 8, 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (!notification.title.isEmpty()) {
        auto *title = new QLabel(notification.title, card);
        title->setObjectName(QStringLiteral("hv-notification-title"));
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        title->setWordWrap(true);
        title->setTextFormat(Qt::PlainText);
        texts->addWidget(title);
    }
    auto *message = new QLabel(notification.message, card);
    message->setObjectName(QStringLiteral("hv-notification-message"));
    message->setWordWrap(true);
    // Messages come from anywhere (service answers among them): shown as text, never markup.
    message->setTextFormat(Qt::PlainText);
    texts->addWidget(message);
    row->addLayout(texts, 1);
    auto *close = new QToolButton(card);
    close->setObjectName(QStringLiteral("hv-notification-close"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    const quint64 key = notification.key;
    connect(close, &QToolButton::clicked, this, [this, key] {
        if (m_bloc)
            m_bloc->closeNotification(key);
    });
    row->addWidget(close, 0, Qt::AlignTop);
    return card;
}

} // namespace halvane
