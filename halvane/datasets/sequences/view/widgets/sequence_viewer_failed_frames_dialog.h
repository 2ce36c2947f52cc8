#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

namespace kestrum::ui_kit {
class UIKitButton;
}

namespace halvane::sequences {

class LidarSequenceDataLoaderCubit;
struct LidarSequenceDataLoaderState;

// Offers to reload the frames that failed: follows the frame loader's state and shows the
// retrying form while frames are pending, the failed form (count, indices as ranges, network
// errors, Dismiss and Retry) when some failed, and closes itself once all frames loaded. A
// click outside does not close it. Its texts are fixed English texts.
class SequenceViewerFailedFramesDialog final : public QDialog
{
    Q_OBJECT

public:
    enum class Form { retrying, failed, done };

    SequenceViewerFailedFramesDialog(LidarSequenceDataLoaderCubit &loader, QWidget *parent);

    void render(const LidarSequenceDataLoaderState &state);
    [[nodiscard]] Form form() const { return m_form; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString detail() const;

Q_SIGNALS:
    // Dismissed, or closed after every frame loaded: the page redraws.
    void dialogEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<LidarSequenceDataLoaderCubit> m_loader;
    Form m_form = Form::failed;
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_network = nullptr;
    QProgressBar *m_progress = nullptr;
    kestrum::ui_kit::UIKitButton *m_dismiss = nullptr;
    kestrum::ui_kit::UIKitButton *m_retry = nullptr;
};

} // namespace halvane::sequences
