#include "halvane/datasets/sequences/view/saving/task_timeout_popup.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/utils/shared_formatting.h>
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

constexpr int kTimeoutButtonWidth = 300;
constexpr int kTimeoutButtonHeight = 48;
constexpr double kTimeoutPopupHeight = 380;

QLabel *timeoutPopupLabel(const QString &text, const kestrum::ui_kit::TextStyle &style,
                          const char *key, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setObjectName(QString::fromLatin1(key));
    return label;
}

kestrum::ui_kit::UIKitButton *timeoutPopupButton(const QString &text,
                                                 kestrum::ui_kit::UIKitButtonStyle style,
                                                 std::function<void()> onPressed, const char *key,
                                                 QWidget *parent)
{
    kestrum::ui_kit::UIKitButtonOptions options;
    options.text = text;
    options.style = style;
    options.width = kTimeoutButtonWidth;
    options.fitContent = false;
    options.onPressed = std::move(onPressed);
    auto *button = new kestrum::ui_kit::UIKitButton(options, parent);
    button->setFixedSize(kTimeoutButtonWidth, kTimeoutButtonHeight);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

} // namespace

kestrum::ui_kit::KsDialogRoute *showTaskTimeoutPopup(const QWidget *context,
                                                     std::chrono::milliseconds allowance,
                                                     std::function<void()> onSubmit)
{
    using namespace kestrum::ui_kit;
    KsDialogOptions options;
    options.barrierDismissible = false;
    options.height = kTimeoutPopupHeight;
    const auto texts = S::of(context);
    return showKsDialog(
        [texts, allowance, onSubmit = std::move(onSubmit)](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("hv-datasets-sequences-task-timeout-popup"));
            auto *layout = new QVBoxLayout(body);
            layout->setContentsMargins(24, 24, 24, 24);
            layout->setSpacing(16);
            layout->addWidget(timeoutPopupLabel(texts.taskTimeout_title(), UIKitTheme::ksHeading4(),
                                                "hv-datasets-sequences-task-timeout-title", body));
            layout->addWidget(
                timeoutPopupLabel(texts.taskTimeout_description(), UIKitTheme::ksBodyRegular(),
                                  "hv-datasets-sequences-task-timeout-description", body));
            layout->addWidget(timeoutPopupLabel(
                texts.taskTimeout_workedTime(kestrum::common::formatDuration(allowance)),
                UIKitTheme::ksLabelLarge(), "hv-datasets-sequences-task-timeout-worked-time",
                body));
            auto *submit = timeoutPopupButton(
                texts.taskTimeout_buttonSubmit(), UIKitButtonStyle::primary,
                [guard, onSubmit] {
                    if (guard)
                        guard->close();
                    if (onSubmit)
                        onSubmit();
                },
                "hv-datasets-sequences-task-timeout-submit-button", body);
            auto *back = timeoutPopupButton(
                texts.taskTimeout_buttonBack(), UIKitButtonStyle::secondary,
                [guard] {
                    if (guard)
                        guard->close();
                },
                "hv-datasets-sequences-task-timeout-back-button", body);
            layout->addWidget(submit, 0, Qt::AlignHCenter);
            layout->addWidget(back, 0, Qt::AlignHCenter);
            return body;
        },
        context, KsDialogSize::lg, options);
}

TaskTimeoutListener::TaskTimeoutListener(QWidget *child, bool enabled,
                                         std::function<void()> onSubmit,
                                         TimeTrackingCubit &timeTracking,
                                         SegmentationSubmissionStatusCubit &submissionStatus,
                                         QWidget *parent)
    : QWidget(parent), m_enabled(enabled), m_onSubmit(std::move(onSubmit)),
      m_submissionStatus(submissionStatus)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    QPointer<SegmentationSubmissionStatusCubit> status(&submissionStatus);
    timeTracking.listen(this, [this, status](const TimeTrackingState &state) {
        if (!m_enabled || m_shown || state.elapsedTime < state.maxDuration)
            return;
        if (!status || status->state().submitting)
            return;
        m_shown = true;
        showTaskTimeoutPopup(this, state.maxDuration, m_onSubmit);
    });
}

SessionExpiredPopupContentView::SessionExpiredPopupContentView(
    QWidget *statisticsSection, std::function<void()> resetActiveSessionCache,
    std::function<void()> closePopup, QWidget *parent)
    : QWidget(parent)
{
    using namespace kestrum::ui_kit;
    setObjectName(QStringLiteral("hv-datasets-sequences-session-expired-content"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->addWidget(timeoutPopupLabel(QStringLiteral("Session Expired"), UIKitTheme::ksHeading4(),
                                        "hv-datasets-sequences-session-expired-title", this));
    layout->addWidget(timeoutPopupLabel(
        QStringLiteral("Your session time expired, so we sent your incomplete tasks to another "
                       "coworker. Don’t worry, you’ll still get credit for your completed tasks."),
        UIKitTheme::ksBodyRegular(), "hv-datasets-sequences-session-expired-description", this));
    if (statisticsSection) {
        statisticsSection->setParent(this);
        layout->addWidget(statisticsSection);
    }
    layout->addWidget(
        timeoutPopupButton(
            QStringLiteral("BACK TO HOME"), UIKitButtonStyle::primary,
            [reset = std::move(resetActiveSessionCache), close = std::move(closePopup)] {
                if (reset)
                    reset();
                if (close)
                    close();
            },
            "hv-datasets-sequences-session-expired-back-home-button", this),
        0, Qt::AlignHCenter);
}

} // namespace halvane::sequences
