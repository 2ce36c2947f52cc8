#pragma once

#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace kestrum::ui_kit {
class UIKitButton;
}

namespace halvane::sequences {

class SegmentationSubmissionStatusCubit;

// The file counts of one running save.
struct SubmitAnnotationsProgressCounts
{
    int filesToUpload = 0;
    int uploaded = 0;
    int failed = 0;

    // (uploaded + failed) / files to upload; 0 before the count is known.
    [[nodiscard]] double fraction() const;
    bool operator==(const SubmitAnnotationsProgressCounts &) const = default;
};

// A thin bar of the save's progress: red once a file failed, green when all uploaded, else
// the accent colour.
class SubmitAnnotationsProgressBar final : public QWidget
{
    Q_OBJECT

public:
    explicit SubmitAnnotationsProgressBar(QWidget *parent = nullptr);

    void setCounts(const SubmitAnnotationsProgressCounts &counts);
    [[nodiscard]] const SubmitAnnotationsProgressCounts &counts() const { return m_counts; }
    [[nodiscard]] QColor barColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SubmitAnnotationsProgressCounts m_counts;
};

// The segmentation editor's "Save" button. While the page's segmentation save runs it shows the
// progress instead: the loading animation, or a bar counting the label files as they upload.
class SubmitAnnotationsButton final : public QWidget
{
    Q_OBJECT

public:
    using SubmitOperation = std::function<void(SegmentationUploadProgress)>;

    SubmitAnnotationsButton(SegmentationSubmissionStatusCubit &status, bool enabled,
                            SubmitOperation submit, LoadingIndicatorType indicatorType,
                            QWidget *parent = nullptr);

    void setSaveEnabled(bool enabled);
    [[nodiscard]] bool saveEnabled() const { return m_enabled; }
    [[nodiscard]] const SubmitAnnotationsProgressCounts &counts() const { return m_counts; }
    [[nodiscard]] bool showsProgress() const { return m_inProgress; }
    [[nodiscard]] kestrum::ui_kit::UIKitButton *button() const { return m_button; }
    [[nodiscard]] SubmitAnnotationsProgressBar *progressBar() const { return m_bar; }
    [[nodiscard]] QWidget *animation() const { return m_animation; }
    // What is shown now: the button, the animation, the bar or the empty placeholder.
    [[nodiscard]] QWidget *currentView() const;

private:
    void press();
    void render();
    void setInProgress(bool inProgress);

    SubmitOperation m_submit;
    LoadingIndicatorType m_indicatorType;
    bool m_enabled;
    bool m_inProgress = false;
    SubmitAnnotationsProgressCounts m_counts;
    QStackedLayout *m_stack = nullptr;
    kestrum::ui_kit::UIKitButton *m_button = nullptr;
    QWidget *m_animation = nullptr;
    SubmitAnnotationsProgressBar *m_bar = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace halvane::sequences
