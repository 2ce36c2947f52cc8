#include "halvane/datasets/sequences/view/widgets/sequence_viewer_failed_frames_dialog.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_bootstrap.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

constexpr int kFailedFramesDialogRadius = 4;
constexpr int kFailedFramesDialogBarWidth = 280;
constexpr int kFailedFramesDialogBarHeight = 4;

} // namespace

SequenceViewerFailedFramesDialog::SequenceViewerFailedFramesDialog(
    LidarSequenceDataLoaderCubit &loader, QWidget *parent)
    : QDialog(parent), m_loader(&loader)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-failed-frames-dialog"));
    setModal(true);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("hv-datasets-sequences-failed-frames-dialog-title"));
    m_detail = new QLabel(this);
    m_detail->setWordWrap(true);
    m_network = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(kFailedFramesDialogBarWidth, kFailedFramesDialogBarHeight);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addWidget(m_network);
    layout->addWidget(m_progress);

    using kestrum::ui_kit::UIKitButton;
    using kestrum::ui_kit::UIKitButtonOptions;
    using kestrum::ui_kit::UIKitButtonStyle;
    QPointer<SequenceViewerFailedFramesDialog> self(this);
    UIKitButtonOptions dismiss;
    dismiss.text = QStringLiteral("Dismiss");
    dismiss.style = UIKitButtonStyle::secondary;
    dismiss.onPressed = [self] {
        if (!self)
            return;
        self->accept();
        Q_EMIT self->dialogEnded();
    };
    UIKitButtonOptions retry;
    retry.text = QStringLiteral("Retry");
    retry.onPressed = [self] {
        if (self && self->m_loader)
            self->m_loader->retryFailedFrames();
    };
    m_dismiss = new UIKitButton(dismiss, this);
    m_dismiss->setObjectName(
        QStringLiteral("hv-datasets-sequences-failed-frames-dialog-dismiss-button"));
    m_retry = new UIKitButton(retry, this);
    m_retry->setObjectName(
        QStringLiteral("hv-datasets-sequences-failed-frames-dialog-retry-button"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_dismiss);
    buttons->addWidget(m_retry);
    layout->addLayout(buttons);

    render(loader.state());
    loader.listen(this, [this](const LidarSequenceDataLoaderState &state) { render(state); });
}

void SequenceViewerFailedFramesDialog::render(const LidarSequenceDataLoaderState &state)
{
    const auto &statuses = state.frameLoadStatuses;
    const int pending = statuses.count(FrameLoadStatus::pending);
    const int failed = statuses.count(FrameLoadStatus::error);
    const Form previous = m_form;
    m_form = pending > 0 ? Form::retrying : (failed > 0 ? Form::failed : Form::done);
    m_progress->setValue(
        static_cast<int>(std::lround(std::clamp(state.progress, 0.0, 1.0) * 1000)));
    m_progress->setVisible(m_form == Form::retrying);
    m_dismiss->setVisible(m_form == Form::failed);
    m_retry->setVisible(m_form == Form::failed);
    m_detail->setVisible(m_form == Form::failed);
    switch (m_form) {
    case Form::retrying:
        m_title->setText(FailedFramesDialogTexts::retrying(pending));
        m_network->clear();
        break;
    case Form::failed:
        m_title->setText(
            FailedFramesDialogTexts::failedTitle(failed, static_cast<int>(statuses.size())));
        m_detail->setText(FailedFramesDialogTexts::failedFrames(state.failedFrameIndices()));
        m_network->setText(FailedFramesDialogTexts::networkErrors(state.networkErrorCount));
        break;
    case Form::done:
        m_title->setText(QStringLiteral("All frames loaded successfully"));
        m_network->clear();
        break;
    }
    m_network->setVisible(!m_network->text().isEmpty());
    adjustSize();
    if (m_form == Form::done && previous != Form::done) {
        // Closes after the done form has been drawn once.
        QPointer<SequenceViewerFailedFramesDialog> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            self->accept();
            Q_EMIT self->dialogEnded();
        });
    }
}

QString SequenceViewerFailedFramesDialog::title() const
{
    return m_title->text();
}

QString SequenceViewerFailedFramesDialog::detail() const
{
    return m_detail->isVisible() || m_form == Form::failed ? m_detail->text() : QString();
}

void SequenceViewerFailedFramesDialog::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), kFailedFramesDialogRadius, kFailedFramesDialogRadius);
    painter.fillPath(panel, palette().color(QPalette::Window));
}

void SequenceViewerFailedFramesDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the dialog behind the page's back; only its buttons do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace halvane::sequences
