#include "halvane/datasets/sequences/page/time_annotating_indicator.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace halvane::sequences {

namespace {

constexpr QRgb kIndicatorRunningGreen = 0xFF50CC3D;
constexpr QRgb kIndicatorRed = 0xFFD93636;
constexpr QRgb kIndicatorAmber = 0xFFF7B100;
constexpr qint64 kIndicatorWarningSeconds = 60;

QString indicatorClockText(qint64 seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void styleIndicatorLabel(QLabel *label, const QColor &color)
{
    QFont font = kestrum::ui_kit::UIKitTheme::ksBodySmall().font;
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

TimeAnnotatingIndicatorContent timeAnnotatingIndicatorContent(const TimeTrackingState &state,
                                                              bool hasLabel)
{
    using Content = TimeAnnotatingIndicatorContent;
    Content content;
    if (!state.isAnnotating)
        return content;
    content.visible = true;
    content.running = state.isRunning;
    const auto left = state.maxDuration - state.elapsedTime;
    content.remainingSeconds = state.elapsedTime < state.maxDuration
                                   ? std::chrono::duration_cast<std::chrono::seconds>(left).count()
                                   : 0;
    content.remainingClock = indicatorClockText(content.remainingSeconds);
    if (!state.isRunning)
        content.status = Content::Status::noActivity;
    else if (state.elapsedTime >= state.maxDuration)
        content.status = Content::Status::limitExceeded;
    else
        content.status = hasLabel ? Content::Status::label : Content::Status::annotating;
    if (content.remainingSeconds == 0)
        content.remainingTone = Content::RemainingTone::exhausted;
    else if (content.remainingSeconds < kIndicatorWarningSeconds)
        content.remainingTone = Content::RemainingTone::warning;
    return content;
}

TimeAnnotatingIndicator::TimeAnnotatingIndicator(TimeTrackingCubit &tracker,
                                                 std::optional<QString> label, QWidget *parent)
    : QWidget(parent), m_label(std::move(label))
{
    setObjectName(QStringLiteral("hv-time-annotating-indicator"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_remaining = new QLabel(this);
    m_remaining->setObjectName(QStringLiteral("hv-time-annotating-remaining"));
    m_dot = new QLabel(QStringLiteral("\u25CF"), this);
    m_dot->setObjectName(QStringLiteral("hv-time-annotating-dot"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("hv-time-annotating-status"));
    layout->addWidget(m_remaining);
    layout->addWidget(m_dot);
    layout->addWidget(m_status);
    render(tracker.state());
    tracker.listen(this, [this](const TimeTrackingState &state) { render(state); });
}

QString TimeAnnotatingIndicator::remainingText() const
{
    return textsFor(this).sequenceDetail_timeIndicator_remaining(m_content.remainingClock);
}

QString TimeAnnotatingIndicator::statusText() const
{
    using Status = TimeAnnotatingIndicatorContent::Status;
    const S s = textsFor(this);
    switch (m_content.status) {
    case Status::label:
        return m_label.value_or(QString());
    case Status::limitExceeded:
        return s.sequenceDetail_timeIndicator_limitExceeded();
    case Status::noActivity:
        return s.sequenceDetail_timeIndicator_noActivity();
    case Status::annotating:
        break;
    }
    return s.sequenceDetail_timeIndicator_annotating();
}

QColor TimeAnnotatingIndicator::remainingColor() const
{
    using Tone = TimeAnnotatingIndicatorContent::RemainingTone;
    switch (m_content.remainingTone) {
    case Tone::exhausted:
        return QColor::fromRgba(kIndicatorRed);
    case Tone::warning:
        return QColor::fromRgba(kIndicatorAmber);
    case Tone::normal:
        break;
    }
    return kestrum::ui_kit::UIKitColor::getTextColor(this);
}

QColor TimeAnnotatingIndicator::dotColor() const
{
    return QColor::fromRgba(m_content.running ? kIndicatorRunningGreen : kIndicatorRed);
}

void TimeAnnotatingIndicator::render(const TimeTrackingState &state)
{
    m_content = timeAnnotatingIndicatorContent(state, m_label.has_value());
    // The parts hide, not the indicator itself: a toolbar may hold it before it has a parent.
    for (QLabel *part : {m_remaining, m_dot, m_status})
        part->setHidden(!m_content.visible);
    if (!m_content.visible)
        return;
    m_remaining->setText(remainingText());
    styleIndicatorLabel(m_remaining, remainingColor());
    styleIndicatorLabel(m_dot, dotColor());
    m_status->setText(statusText());
    styleIndicatorLabel(m_status, kestrum::ui_kit::UIKitColor::getTextColor(this));
}

} // namespace halvane::sequences
