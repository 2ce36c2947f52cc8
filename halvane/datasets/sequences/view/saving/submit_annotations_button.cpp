#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"

#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/i18n/s.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QPainter>
#include <QPointer>
#include <QStackedLayout>

#include <algorithm>

namespace halvane::sequences {

namespace {

constexpr int kSubmitButtonHeight = 35;
constexpr double kSubmitAnimationSize = 32;
constexpr int kSubmitBarHeight = 6;

} // namespace

double SubmitAnnotationsProgressCounts::fraction() const
{
    if (filesToUpload <= 0)
        return 0;
    return std::clamp(double(uploaded + failed) / filesToUpload, 0.0, 1.0);
}

SubmitAnnotationsProgressBar::SubmitAnnotationsProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-save-progress"));
}

void SubmitAnnotationsProgressBar::setCounts(const SubmitAnnotationsProgressCounts &counts)
{
    if (m_counts == counts)
        return;
    m_counts = counts;
    update();
}

QColor SubmitAnnotationsProgressBar::barColor() const
{
    using kestrum::ui_kit::UIKitColor;
    if (m_counts.failed > 0)
        return UIKitColor::getDanger1(this);
    if (m_counts.filesToUpload > 0 && m_counts.uploaded >= m_counts.filesToUpload)
        return UIKitColor::getSuccess1(this);
    return UIKitColor::getPrimary1(this);
}

QSize SubmitAnnotationsProgressBar::sizeHint() const
{
    return {200, kSubmitBarHeight};
}

void SubmitAnnotationsProgressBar::paintEvent(QPaintEvent *)
{
    // The track fills the bar's row, centred vertically; the value covers its left part.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - kSubmitBarHeight) / 2.0, width(), kSubmitBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kestrum::ui_kit::UIKitColor::getBorder1(this));
    painter.drawRoundedRect(track, kSubmitBarHeight / 2.0, kSubmitBarHeight / 2.0);
    QRectF value = track;
    value.setWidth(track.width() * m_counts.fraction());
    painter.setBrush(barColor());
    painter.drawRoundedRect(value, kSubmitBarHeight / 2.0, kSubmitBarHeight / 2.0);
}

SubmitAnnotationsButton::SubmitAnnotationsButton(SegmentationSubmissionStatusCubit &status,
                                                 bool enabled, SubmitOperation submit,
                                                 LoadingIndicatorType indicatorType,
                                                 QWidget *parent)
    : QWidget(parent), m_submit(std::move(submit)), m_indicatorType(indicatorType),
      m_enabled(enabled)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-save-button"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    kestrum::ui_kit::UIKitButtonOptions options;
    options.text = S::of(this).commonSave();
    options.fitContent = false;
    options.enabled = m_enabled;
    options.onPressed = [this] { press(); };
    m_button = new kestrum::ui_kit::UIKitButton(options, this);
    m_button->setObjectName(QStringLiteral("hv-datasets-sequences-save-button-press"));
    m_button->setFixedHeight(kSubmitButtonHeight);
    m_animation = new common::HvProgressIndicator(
        kSubmitAnimationSize, QStringLiteral("circular_progress_animation"), {}, false, this);
    m_bar = new SubmitAnnotationsProgressBar(this);
    m_empty = new QWidget(this);
    for (QWidget *view :
         {static_cast<QWidget *>(m_button), m_animation, static_cast<QWidget *>(m_bar), m_empty})
        m_stack->addWidget(view);
    setFixedHeight(kSubmitButtonHeight);
    m_inProgress = status.state().submitting;
    status.listen(this, [this](const SegmentationSubmissionStatusState &state) {
        setInProgress(state.submitting);
    });
    render();
}

void SubmitAnnotationsButton::setSaveEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    auto options = m_button->options();
    options.enabled = enabled;
    m_button->setOptions(options);
}

QWidget *SubmitAnnotationsButton::currentView() const
{
    return m_stack->currentWidget();
}

void SubmitAnnotationsButton::press()
{
    if (!m_enabled || m_inProgress || !m_submit)
        return;
    m_counts = {};
    render();
    QPointer<SubmitAnnotationsButton> self(this);
    SegmentationUploadProgress progress;
    progress.onFileCountCalculated = [self](int count) {
        if (!self)
            return;
        self->m_counts.filesToUpload = count;
        self->render();
    };
    progress.onFileUploadSuccess = [self] {
        if (!self)
            return;
        ++self->m_counts.uploaded;
        self->render();
    };
    progress.onFileUploadError = [self] {
        if (!self)
            return;
        ++self->m_counts.failed;
        self->render();
    };
    m_submit(std::move(progress));
}

void SubmitAnnotationsButton::setInProgress(bool inProgress)
{
    if (m_inProgress == inProgress)
        return;
    m_inProgress = inProgress;
    render();
}

void SubmitAnnotationsButton::render()
{
    m_bar->setCounts(m_counts);
    if (!m_inProgress)
        m_stack->setCurrentWidget(m_button);
    else if (m_indicatorType == LoadingIndicatorType::indeterminate)
        m_stack->setCurrentWidget(m_animation);
    else if (m_counts.filesToUpload == 0)
        m_stack->setCurrentWidget(m_empty);
    else
        m_stack->setCurrentWidget(m_bar);
}

} // namespace halvane::sequences
