#include "halvane/shell/maintenance_views.h"

#include "halvane/services/maintenance/maintenance_cubit.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvane {

using services::MaintenanceState;
using services::MaintenanceWarningTier;

QString maintenanceBannerText(const MaintenanceState &state)
{
    QString text = QStringLiteral("Scheduled maintenance");
    const QString countdown = state.countdownText();
    if (!countdown.isEmpty())
        text += QLatin1Char(' ') + countdown;
    if (state.estimatedDurationMinutes) {
        const QString minutes = QString::number(*state.estimatedDurationMinutes);
        const MaintenanceWarningTier tier = state.warningTier();
        if (tier == MaintenanceWarningTier::warning || tier == MaintenanceWarningTier::urgent)
            text += QStringLiteral(" (est. ") + minutes + QStringLiteral(" min downtime)");
        else if (tier == MaintenanceWarningTier::info)
            text +=
                QStringLiteral(" \u2014 Expected downtime: ") + minutes + QStringLiteral(" min");
    }
    if (state.message && !state.message->isEmpty())
        text += QStringLiteral(" \u2014 ") + *state.message;
    return text;
}

MaintenanceWarningBanner::MaintenanceWarningBanner(services::MaintenanceCubit &cubit,
                                                   QWidget *parent)
    : QWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("hv-maintenance-warning-banner"));
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addStretch(1);
    m_icon = new QLabel(this);
    layout->addWidget(m_icon);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("hv-maintenance-warning-banner-text"));
    m_text->setTextFormat(Qt::PlainText); // the server's maintenance notice
    layout->addWidget(m_text);
    layout->addStretch(1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("hv-maintenance-warning-banner-close"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    layout->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_cubit)
            m_cubit->dismiss();
    });
    connect(&cubit, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    refresh();
}

void MaintenanceWarningBanner::refresh()
{
    if (!m_cubit || !m_cubit->state().showWarningBanner()) {
        hide();
        return;
    }
    const MaintenanceState &state = m_cubit->state();
    QRgb color = kUrgentColor;
    QString icon = QStringLiteral("\u26D4");
    switch (state.warningTier()) {
    case MaintenanceWarningTier::info:
        color = kInfoColor;
        icon = QStringLiteral("\u2139");
        break;
    case MaintenanceWarningTier::warning:
        color = kWarningColor;
        icon = QStringLiteral("\u26A0");
        break;
    default:
        break;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    setPalette(palette);
    m_icon->setText(icon);
    m_text->setText(maintenanceBannerText(state));
    m_close->setVisible(state.isDismissable());
    show();
}

MaintenanceOverlay::MaintenanceOverlay(services::MaintenanceCubit &cubit, QWidget *parent)
    : QWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("hv-maintenance-overlay"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto *icon = new QLabel(QStringLiteral("\U0001F6E0"), this);
    icon->setObjectName(QStringLiteral("hv-maintenance-overlay-icon"));
    icon->setAlignment(Qt::AlignCenter);
    QFont iconFont = icon->font();
    iconFont.setPointSize(48);
    icon->setFont(iconFont);
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::WindowText, kestrum::ui_kit::UIKitColor::getWarning1(this));
    icon->setPalette(iconPalette);
    layout->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Kestrum is under maintenance"), this);
    title->setObjectName(QStringLiteral("hv-maintenance-overlay-title"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("hv-maintenance-overlay-message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    m_duration = new QLabel(this);
    m_duration->setObjectName(QStringLiteral("hv-maintenance-overlay-duration"));
    m_duration->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_duration);
    auto *later = new QLabel(QStringLiteral("Please check back shortly."), this);
    later->setAlignment(Qt::AlignCenter);
    layout->addWidget(later);
    layout->addStretch(1);
    connect(&cubit, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    if (parent)
        parent->installEventFilter(this);
    refresh();
}

void MaintenanceOverlay::refresh()
{
    const bool blocking = m_cubit && m_cubit->state().isBlocking();
    if (blocking) {
        const MaintenanceState &state = m_cubit->state();
        m_message->setVisible(state.message && !state.message->isEmpty());
        m_message->setText(state.message.value_or(QString()));
        m_duration->setVisible(state.estimatedDurationMinutes.has_value());
        m_duration->setText(QStringLiteral("Estimated duration: ") +
                            QString::number(state.estimatedDurationMinutes.value_or(0)) +
                            QStringLiteral(" minutes"));
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        raise();
        show();
        setFocus(Qt::OtherFocusReason);
    } else {
        hide();
    }
}

bool MaintenanceOverlay::event(QEvent *event)
{
    // While shown, every key stays here instead of reaching the app below.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool MaintenanceOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace halvane
