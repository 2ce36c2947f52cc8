#include "halvane/datasets/sequences/view/saving/segmentation_task_submit_button.h"

#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>

#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

SegmentationTaskSubmitButton::SegmentationTaskSubmitButton(
    SegmentationSubmissionStatusCubit &status, UpdatedFrameKeysCubit *updatedFrameKeys,
    bool canSave, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), m_status(status), m_updatedFrameKeys(updatedFrameKeys), m_canSave(canSave),
      m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-finish-task"));
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    kestrum::ui_kit::UIKitButtonOptions options;
    options.fitContent = false;
    options.width = kWidth;
    m_button = new kestrum::ui_kit::UIKitButton(options, this);
    m_button->setObjectName(QStringLiteral("hv-datasets-sequences-finish-task-button"));
    m_button->setFixedSize(kWidth, kHeight);
    layout->addWidget(m_button);
    QPointer<SegmentationTaskSubmitButton> self(this);
    status.listen(this, [self](const SegmentationSubmissionStatusState &) {
        if (self)
            self->render();
    });
    if (m_updatedFrameKeys) {
        m_updatedFrameKeys->listen(this, [self](const UpdatedFrameKeysState &) {
            if (self)
                self->render();
        });
    }
    render();
}

void SegmentationTaskSubmitButton::setCanSave(bool canSave)
{
    if (m_canSave == canSave)
        return;
    m_canSave = canSave;
    render();
}

void SegmentationTaskSubmitButton::render()
{
    const bool changed = m_updatedFrameKeys && !m_updatedFrameKeys->state().frameKeys.empty();
    auto options = m_button->options();
    options.text = changed ? QStringLiteral("Submit Task") : QStringLiteral("No labels needed");
    options.enabled = !m_status.state().submitting && !m_canSave;
    QPointer<SegmentationTaskSubmitButton> self(this);
    options.onPressed = [self] {
        if (self && self->m_onPressed)
            self->m_onPressed();
    };
    m_button->setOptions(options);
}

} // namespace halvane::sequences
