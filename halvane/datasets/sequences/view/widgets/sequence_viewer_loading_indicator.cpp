#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"

#include "halvane/common/views/common_palette.h"
#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

constexpr int kLoadingIndicatorTopGap = 109;
constexpr double kLoadingAnimationSize = 48.0;

QLabel *loadingIndicatorLabel(QWidget *parent, const kestrum::ui_kit::TextStyle &style,
                              const QColor &color, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

SequenceViewerLoadingIndicator::SequenceViewerLoadingIndicator(
    const LidarSequenceDataLoaderState &state, QWidget *parent, Clock clock)
    : QWidget(parent), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-loading-indicator"));
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(kLoadingIndicatorTopGap);
    layout->addStretch(1);
    m_animation = new common::HvProgressIndicator(
        kLoadingAnimationSize, QStringLiteral("loading_animation"), {}, false, this);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    m_status = loadingIndicatorLabel(this, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
                                     common_palette::text(this), "status");
    m_counter = loadingIndicatorLabel(this, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
                                      common_palette::secondaryText(this), "counter");
    m_remaining = loadingIndicatorLabel(this, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
                                        common_palette::secondaryText(this), "remaining");
    layout->addWidget(m_status);
    layout->addWidget(m_counter);
    layout->addWidget(m_remaining);
    layout->addStretch(1);

    // The first state only sets where the speed is measured from.
    m_counts = SequenceLoadingCounts::of(state);
    m_networkErrorCount = state.networkErrorCount;
    render();
}

void SequenceViewerLoadingIndicator::setState(const LidarSequenceDataLoaderState &state)
{
    m_counts = SequenceLoadingCounts::of(state);
    m_networkErrorCount = state.networkErrorCount;
    m_speed.update(m_counts.loaded, m_clock());
    render();
}

QString SequenceViewerLoadingIndicator::statusMessage() const
{
    return m_status->text();
}

QString SequenceViewerLoadingIndicator::frameCounter() const
{
    return m_counter->text();
}

QString SequenceViewerLoadingIndicator::remainingTime() const
{
    return m_remaining->text();
}

void SequenceViewerLoadingIndicator::render()
{
    const S texts = textsFor(this);
    m_status->setText(sequenceLoadingStatusMessage(texts, m_counts));
    m_counter->setText(sequenceLoadingFrameCounter(texts, m_counts));
    m_remaining->setText(
        sequenceLoadingRemainingText(texts, m_counts, m_speed.meanFramesPerSecond()));
    m_counter->setVisible(!m_counter->text().isEmpty());
    m_remaining->setVisible(!m_remaining->text().isEmpty());
}

} // namespace halvane::sequences
