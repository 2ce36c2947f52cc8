#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::sequences {

namespace {

constexpr int kBodyProgressLineHeight = 2;

// A 2-pixel line across the top of the body: the loaded share in the highlight colour over a
// transparent track.
class SequenceViewerProgressLine final : public QWidget
{
public:
    explicit SequenceViewerProgressLine(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("hv-datasets-sequences-body-progress"));
    }

    void setProgress(double progress)
    {
        const double clamped = std::clamp(progress, 0.0, 1.0);
        if (clamped == m_progress)
            return;
        m_progress = clamped;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, 0, width() * m_progress, height()),
                         palette().color(QPalette::Highlight));
    }

private:
    double m_progress = 0.0;
};

// Covers the viewer with a dark scrim and "Submitting..." while a submission started from a
// popup runs.
class SequenceViewerSubmittingCover final : public QWidget
{
public:
    explicit SequenceViewerSubmittingCover(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hv-datasets-sequences-submitting-cover"));
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(QStringLiteral("Submitting..."), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor scrim = palette().color(QPalette::Window).darker(400);
        scrim.setAlphaF(0.8);
        painter.fillRect(rect(), scrim);
    }
};

bool bodyHoldsFrames(const LidarSequenceDataLoaderState &state)
{
    return !state.lidarSequenceData.frames().empty();
}

} // namespace

SequenceViewerBody::SequenceViewerBody(const LidarSequenceDataLoaderState &initial,
                                       LayoutFactory layoutFactory, QWidget *parent)
    : QWidget(parent), m_layoutFactory(std::move(layoutFactory))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_loadingIndicator = new SequenceViewerLoadingIndicator(initial, m_stack);
    m_stack->addWidget(m_loadingIndicator);
    m_progressLine = new SequenceViewerProgressLine(this);
    m_progressLine->hide();
    m_submittingCover = new SequenceViewerSubmittingCover(this);
    m_submittingCover->hide();
    setLoaderState(initial);
}

void SequenceViewerBody::setLoaderState(const LidarSequenceDataLoaderState &state)
{
    if (m_error)
        return;
    if (!m_layout && bodyHoldsFrames(state) && m_layoutFactory) {
        m_layout = m_layoutFactory(m_stack);
        m_stack->addWidget(m_layout);
        m_stack->setCurrentWidget(m_layout);
    }
    if (!m_layout) {
        m_loadingIndicator->setState(state);
        return;
    }
    const bool pending = state.frameLoadStatuses.count(FrameLoadStatus::pending) > 0;
    static_cast<SequenceViewerProgressLine *>(m_progressLine)->setProgress(state.progress);
    m_progressLine->setVisible(pending);
    if (pending)
        m_progressLine->raise();
}

void SequenceViewerBody::showCreationError(const QString &sanitizedText, bool isStaff)
{
    if (m_error)
        return;
    m_error = new ErrorTextView(sanitizedText, isStaff, std::nullopt, 5, m_stack);
    m_stack->addWidget(m_error);
    m_stack->setCurrentWidget(m_error);
    m_progressLine->hide();
}

void SequenceViewerBody::setSubmitting(bool submitting)
{
    m_submittingCover->setVisible(submitting);
    if (submitting)
        m_submittingCover->raise();
}

QWidget *SequenceViewerBody::currentPage() const
{
    return m_stack->currentWidget();
}

void SequenceViewerBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void SequenceViewerBody::layoutOverlays()
{
    m_progressLine->setGeometry(0, 0, width(), kBodyProgressLineHeight);
    m_submittingCover->setGeometry(rect());
}

} // namespace halvane::sequences
