#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {
class UIKitButton;
}

namespace halvane::sequences {

class SegmentationSubmissionStatusCubit;
class UpdatedFrameKeysCubit;

// The segmentation editor's button that submits the task. It reads "Submit Task" while the
// segmentation tool has changed frames and "No labels needed" while it has not, and it is enabled
// only while no segmentation save runs and nothing is left to save. Pressing it runs `onPressed`
// (the viewer's task submission).
class SegmentationTaskSubmitButton final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 35;

    // Without a changed-frames holder no frame counts as changed.
    SegmentationTaskSubmitButton(SegmentationSubmissionStatusCubit &status,
                                 UpdatedFrameKeysCubit *updatedFrameKeys, bool canSave,
                                 std::function<void()> onPressed, QWidget *parent = nullptr);

    void setCanSave(bool canSave);
    [[nodiscard]] kestrum::ui_kit::UIKitButton *button() const { return m_button; }

private:
    void render();

    SegmentationSubmissionStatusCubit &m_status;
    UpdatedFrameKeysCubit *m_updatedFrameKeys;
    bool m_canSave;
    std::function<void()> m_onPressed;
    kestrum::ui_kit::UIKitButton *m_button = nullptr;
};

} // namespace halvane::sequences
