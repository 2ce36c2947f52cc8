#pragma once

#include <QWidget>

class QLabel;

namespace annotation_editor {

class AnnotationModificationsSubmissionCubit;

// Covers the whole screen, above the shared 3D canvas, while a submission runs: the screen
// dimmed and "Submitting results". Changes only when the in-progress flag does.
class LidarSubmissionOverlay final : public QWidget
{
public:
    LidarSubmissionOverlay(AnnotationModificationsSubmissionCubit &submission, QWidget *parent);

    [[nodiscard]] bool shown() const { return m_inProgress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setInProgress(bool inProgress);

    bool m_inProgress = false;
    QWidget *m_layer = nullptr;
};

} // namespace annotation_editor
