#include "kestrum_common/unified_timeline/unified_timeline_controls.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_texts.h"
#include "kestrum_common/unified_timeline/frame_jump_dialog.h"
#include "kestrum_common/unified_timeline/frame_navigation_button.h"
#include "kestrum_common/unified_timeline/frame_strip_widget.h"
#include "kestrum_common/unified_timeline/timeline_feature_bar.h"

#include <kestrum_core/time/timestamp_text.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/inputs/ks_dropdown.h>
#include <kestrum_ui_kit/popups/ui_kit_tooltip.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>
#include <kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

using ui_kit::UIKitIcon;

constexpr int kBarSliderHeight = 40;
constexpr int kBarIconSize = 16;
constexpr int kBarPlayIconSize = 20;
constexpr QRgb kBarLoopOnColour = 0xFFA422E1;
// The frame strip keeps room for a few cells (with its padding) when the row gives way.
constexpr int kBarStripLeastWidth = 96;

QLabel *unifiedBarLabel(const QString &text, const ui_kit::TextStyle &style)
{
    return new TimelineLabel(text, style.font, &ui_kit::UIKitColor::getTextColor);
}

// Takes a replaced widget out of the tree at once; it is deleted later, since the replacement
// may be asked for from inside one of its own handlers.
void retireTimelineWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// The frame-number button: "#" and the number, a rounded tap area at least 48 px wide.
class FrameNumberButton final : public QLabel
{
public:
    FrameNumberButton(std::function<void()> action) : m_action(std::move(action))
    {
        setObjectName(QStringLiteral("hv-timeline-frame-number-button"));
        setCursor(Qt::PointingHandCursor);
        setMinimumWidth(48);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(8, 8, 8, 8);
        ui_kit::UIKitTooltipOptions options;
        options.message = TimelineTexts::jumpToFrame();
        options.waitDurationMs = 400;
        ui_kit::UIKitTooltip::attach(this, options);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

} // namespace

UnifiedTimelineControls::UnifiedTimelineControls(UnifiedTimelineInputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("hv-timeline-unified-controls"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar may be narrower than its widest form: it gives way on resize (fitStripRow), so
    // the layout must not pin the bar's minimum to the form shown now.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    rebuild();
}

void UnifiedTimelineControls::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppToolbarColor(this));
}

void UnifiedTimelineControls::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitStripRow();
}

TimelineFeatureBarCompact *UnifiedTimelineControls::speedAndLoop() const
{
    return qobject_cast<TimelineFeatureBarCompact *>(m_speedLoop);
}

TimelineFeatureBarCompact::Form UnifiedTimelineControls::speedLoopFormOf(StripFit fit)
{
    switch (fit) {
    case StripFit::full:
        return TimelineFeatureBarCompact::Form::full;
    case StripFit::withoutSpeedLabel:
        return TimelineFeatureBarCompact::Form::withoutSpeedLabel;
    case StripFit::menu:
    case StripFit::menuWithoutPlayBackward:
        return TimelineFeatureBarCompact::Form::menu;
    }
    return TimelineFeatureBarCompact::Form::full;
}

int UnifiedTimelineControls::stripRowWidthWith(StripFit fit) const
{
    if (!m_main || !m_main->layout())
        return 0;
    int width = m_main->layout()->totalMinimumSize().width();
    if (const auto *compact = speedAndLoop())
        width += TimelineFeatureBarCompact::widthFor(speedLoopFormOf(fit)) -
                 TimelineFeatureBarCompact::widthFor(compact->form());
    if (m_stripPlayBackward) {
        const int backward = m_stripPlayBackward->sizeHint().width();
        const bool shown = m_stripPlayBackward->isVisibleTo(this);
        const bool wanted = fit != StripFit::menuWithoutPlayBackward;
        width += (wanted ? backward : 0) - (shown ? backward : 0);
    }
    return width;
}

QSize UnifiedTimelineControls::minimumSizeHint() const
{
    return {stripRowWidthWith(StripFit::menuWithoutPlayBackward),
            heightFor(m_inputs.config, m_inputs.height)};
}

void UnifiedTimelineControls::fitStripRow()
{
    // Before the first layout there is no width to fit.
    if (!m_inputs.config.showFrameStrip || width() <= 0)
        return;
    StripFit fitting = StripFit::menuWithoutPlayBackward;
    for (const StripFit fit : {StripFit::full, StripFit::withoutSpeedLabel, StripFit::menu}) {
        if (stripRowWidthWith(fit) <= width()) {
            fitting = fit;
            break;
        }
    }
    if (fitting == m_stripFit)
        return;
    m_stripFit = fitting;
    if (m_stripPlayBackward)
        m_stripPlayBackward->setVisible(fitting != StripFit::menuWithoutPlayBackward);
    if (speedAndLoop() && speedAndLoop()->form() != speedLoopFormOf(fitting)) {
        m_shownSpeedLoop.reset();
        refreshSpeedAndLoop();
    }
}

UnifiedTimelineControls::~UnifiedTimelineControls()
{
    disconnect(m_activation);
}

int UnifiedTimelineControls::heightFor(const UnifiedTimelineConfig &config,
                                       std::optional<int> height)
{
    if (height)
        return *height;
    int total = config.showTimelineSlider ? 90 : 50;
    if (config.showFrameStrip)
        total += config.showCuboidIndicators ? 50 : 40;
    return total + 32;
}

QString UnifiedTimelineControls::currentFrameNumberLabel(const UnifiedTimelineState &state)
{
    const int index = state.currentFrameIndex;
    if (index >= 0 && index < static_cast<int>(state.frames.size()))
        return QString::number(state.frames[index].frameNumber);
    if (state.totalFrames < 1)
        return QStringLiteral("0");
    return QString::number(std::clamp(index + 1, 1, state.totalFrames));
}

std::optional<qint64> UnifiedTimelineControls::parseDurationText(const QString &text)
{
    const QStringList minutesAndRest = text.split(QLatin1Char(':'));
    if (minutesAndRest.size() != 2)
        return std::nullopt;
    bool ok = false;
    const qint64 minutes = minutesAndRest[0].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QStringList secondsAndMs = minutesAndRest[1].split(QLatin1Char('.'));
    const qint64 seconds = secondsAndMs[0].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 milliseconds = 0;
    if (secondsAndMs.size() > 1) {
        milliseconds = secondsAndMs[1].toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return minutes * 60'000 + seconds * 1'000 + milliseconds;
}

void UnifiedTimelineControls::setInputs(UnifiedTimelineInputs inputs)
{
    const bool layoutChanged =
        !(inputs.config == m_inputs.config) || inputs.height != m_inputs.height ||
        inputs.frameJump.has_value() != m_inputs.frameJump.has_value() ||
        (inputs.frameJump && inputs.frameJump->activation != m_inputs.frameJump->activation);
    m_inputs = std::move(inputs);
    if (layoutChanged)
        rebuild();
    else
        refresh();
}

void UnifiedTimelineControls::connectActivation()
{
    disconnect(m_activation);
    if (m_inputs.frameJump && m_inputs.frameJump->activation)
        m_activation =
            connect(m_inputs.frameJump->activation.data(), &TimelineFrameJumpActivation::activated,
                    this, &UnifiedTimelineControls::openFrameJumpDialog);
}

void UnifiedTimelineControls::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        retireTimelineWidget(item->widget());
        delete item;
    }
    m_sliderRow = nullptr;
    m_slider = nullptr;
    m_playPause = nullptr;
    m_stripPlayBackward = nullptr;
    m_frameCounter = nullptr;
    m_frameNumber = nullptr;
    m_strip = nullptr;
    m_feature = nullptr;
    m_shownFeature.reset();
    m_speedLoop = nullptr;
    m_shownSpeedLoop.reset();
    m_dragging = false;
    setFixedHeight(heightFor(m_inputs.config, m_inputs.height));
    if (m_inputs.config.showTimelineSlider) {
        m_sliderRow = new QWidget;
        buildSliderRow(m_sliderRow);
        column->addWidget(m_sliderRow);
    }
    m_main = new QWidget;
    auto *row = new QHBoxLayout(m_main);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_featureSlot = new QHBoxLayout;
    m_featureSlot->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_featureSlot);
    if (m_inputs.config.showFrameStrip)
        buildStripSection(row);
    else
        buildPlaybackSection(row);
    column->addWidget(m_main, 1, Qt::AlignTop);
    connectActivation();
    refresh();
    fitStripRow();
}

void UnifiedTimelineControls::buildSliderRow(QWidget *host)
{
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);
    m_sliderCurrent = unifiedBarLabel(QString(), ui_kit::UIKitTheme::ksLabelSmall());
    m_sliderCurrent->setObjectName(QStringLiteral("hv-timeline-slider-current-time"));
    m_sliderCurrent->setFixedWidth(80);
    m_sliderTotal = unifiedBarLabel(QString(), ui_kit::UIKitTheme::ksLabelSmall());
    m_sliderTotal->setObjectName(QStringLiteral("hv-timeline-slider-total-time"));
    m_sliderTotal->setFixedWidth(80);
    m_sliderTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_slider = new ui_kit::UIKitVideoTimelineSlider(sliderOptions(m_inputs.state.progress));
    m_slider->setObjectName(QStringLiteral("hv-timeline-slider"));
    row->addWidget(m_sliderCurrent);
    row->addWidget(m_slider, 1);
    row->addWidget(m_sliderTotal);
}

ui_kit::UIKitVideoTimelineSliderOptions UnifiedTimelineControls::sliderOptions(double value)
{
    // Dragging shows the drag value and the time at it; only the release seeks.
    QPointer<UnifiedTimelineControls> self(this);
    ui_kit::UIKitVideoTimelineSliderOptions options;
    options.value = value;
    options.onChangeStart = [self] {
        if (!self)
            return;
        self->m_dragging = true;
        self->m_dragValue = self->m_slider->shownValue();
    };
    // refresh() replaces the slider's options, and with them these closures: each handler
    // works on local copies only.
    options.onChanged = [self](double changed) {
        const QPointer<UnifiedTimelineControls> bar = self;
        if (!bar)
            return;
        bar->m_dragValue = changed;
        bar->refresh();
    };
    options.onChangeEnd = [self](double ended) {
        const QPointer<UnifiedTimelineControls> bar = self;
        if (!bar)
            return;
        bar->m_dragging = false;
        bar->m_dragValue = ended;
        bar->refresh();
        if (bar && bar->m_inputs.callbacks.onSeek) {
            const auto onSeek = bar->m_inputs.callbacks.onSeek;
            onSeek(ended);
        }
    };
    return options;
}

QWidget *UnifiedTimelineControls::makePlayBackwardButton()
{
    auto *button = new TimelineIconButton(UIKitIcon::solid(timeline_glyph::backward), kBarIconSize,
                                          32, TimelineTexts::playBackward());
    button->setObjectName(QStringLiteral("hv-timeline-play-backward-button"));
    button->setAction({}); // never enabled
    return button;
}

void UnifiedTimelineControls::buildPlaybackSection(QHBoxLayout *outer)
{
    const UnifiedTimelineConfig &config = m_inputs.config;
    auto *section = new QWidget;
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);
    row->addStretch(1);
    QPointer<UnifiedTimelineControls> self(this);
    const auto callbackButton = [&](char32_t glyph, const QString &tooltip, const char *key,
                                    std::function<void()> UnifiedTimelineCallbacks::*member) {
        auto *button = new TimelineIconButton(UIKitIcon::solid(glyph), kBarIconSize, 32, tooltip);
        button->setObjectName(QString::fromLatin1(key));
        if (m_inputs.callbacks.*member)
            button->setAction([self, member] {
                if (self && self->m_inputs.callbacks.*member)
                    (self->m_inputs.callbacks.*member)();
            });
        return button;
    };
    if (config.showStepButtons)
        row->addWidget(callbackButton(timeline_glyph::backwardStep, TimelineTexts::stepBackward(),
                                      "hv-timeline-step-backward-button",
                                      &UnifiedTimelineCallbacks::onStepBackward));
    row->addSpacing(8);
    if (config.showPlayBackwardButton) {
        row->addWidget(makePlayBackwardButton());
        row->addSpacing(8);
    }
    if (config.showStopButton) {
        row->addWidget(callbackButton(timeline_glyph::stop, TimelineTexts::stop(),
                                      "hv-timeline-stop-button",
                                      &UnifiedTimelineCallbacks::onStop));
        row->addSpacing(8);
    }
    m_playPause =
        callbackButton(timeline_glyph::play, TimelineTexts::play(), "hv-timeline-play-pause-button",
                       &UnifiedTimelineCallbacks::onPlayPause);
    row->addWidget(m_playPause);
    row->addSpacing(8);
    if (config.showStepButtons)
        row->addWidget(callbackButton(timeline_glyph::forwardStep, TimelineTexts::stepForward(),
                                      "hv-timeline-step-forward-button",
                                      &UnifiedTimelineCallbacks::onStepForward));
    m_speedLoopSlot = new QHBoxLayout;
    m_speedLoopSlot->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_speedLoopSlot);
    if (config.showFrameCounter) {
        row->addSpacing(16);
        m_frameCounter = unifiedBarLabel(QString(), ui_kit::UIKitTheme::ksLabelSmall());
        m_frameCounter->setObjectName(QStringLiteral("hv-timeline-frame-counter"));
        row->addWidget(m_frameCounter);
    }
    row->addStretch(1);
    outer->addWidget(section, 1, Qt::AlignTop);
}

void UnifiedTimelineControls::buildStripSection(QHBoxLayout *outer)
{
    const UnifiedTimelineConfig &config = m_inputs.config;
    QPointer<UnifiedTimelineControls> self(this);
    auto *section = new QWidget;
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(16);
    if (config.showPlayBackwardButton) {
        // The button and its gap in one box, which the row hides when it is shortest.
        m_stripPlayBackward = new QWidget;
        auto *box = new QHBoxLayout(m_stripPlayBackward);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addWidget(makePlayBackwardButton());
        box->addSpacing(8);
        m_stripPlayBackward->setVisible(m_stripFit != StripFit::menuWithoutPlayBackward);
        row->addWidget(m_stripPlayBackward);
    }
    m_playPause = new TimelineIconButton(UIKitIcon::solid(timeline_glyph::play), kBarPlayIconSize,
                                         32, TimelineTexts::play());
    m_playPause->setObjectName(QStringLiteral("hv-timeline-play-pause-button"));
    m_playPause->setAction([self] {
        if (self && self->m_inputs.callbacks.onPlayPause)
            self->m_inputs.callbacks.onPlayPause();
    });
    row->addWidget(m_playPause);
    row->addSpacing(8);
    m_speedLoopSlot = new QHBoxLayout;
    m_speedLoopSlot->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_speedLoopSlot);
    if (config.showSpeedControl || config.showLoopToggle)
        row->addSpacing(16);
    if (m_inputs.frameJump) {
        auto *number = new FrameNumberButton([self] {
            if (self)
                self->openFrameJumpDialog();
        });
        number->setFont(ui_kit::UIKitTheme::ksLabelLarge().font);
        m_frameNumber = number;
        row->addWidget(number);
        row->addSpacing(8);
    }
    const auto step = [self](std::function<void()> UnifiedTimelineCallbacks::*member) {
        return [self, member] {
            if (self && self->m_inputs.callbacks.*member)
                (self->m_inputs.callbacks.*member)();
        };
    };
    auto *back = new FrameNavigationButton(timeline_glyph::chevronLeft, TimelineTexts::stepBack(),
                                           step(&UnifiedTimelineCallbacks::onStepBackward), this);
    back->setObjectName(QStringLiteral("hv-timeline-step-back-button"));
    row->addWidget(back);
    const auto frameCallback = [self](std::function<void(int)> UnifiedTimelineCallbacks::*member) {
        return [self, member](int index) {
            if (self && self->m_inputs.callbacks.*member)
                (self->m_inputs.callbacks.*member)(index);
        };
    };
    FrameStripCallbacks stripCallbacks{
        frameCallback(&UnifiedTimelineCallbacks::onFrameTap),
        frameCallback(&UnifiedTimelineCallbacks::onIsolateFrame),
        frameCallback(&UnifiedTimelineCallbacks::onFocusFrameCamera),
        frameCallback(&UnifiedTimelineCallbacks::onCuboidIndicatorTap),
        {}};
    if (m_inputs.callbacks.onRetryFrame)
        stripCallbacks.onRetryFrame = frameCallback(&UnifiedTimelineCallbacks::onRetryFrame);
    m_strip = new FrameStripWidget(std::move(stripCallbacks), this);
    const int stripHeight =
        heightFor(config, m_inputs.height) - (config.showTimelineSlider ? kBarSliderHeight : 0);
    m_strip->setFixedHeight(std::max(0, stripHeight));
    m_strip->setMinimumWidth(kBarStripLeastWidth);
    row->addWidget(m_strip, 1);
    auto *forward =
        new FrameNavigationButton(timeline_glyph::chevronRight, TimelineTexts::stepForward(),
                                  step(&UnifiedTimelineCallbacks::onStepForward), this);
    forward->setObjectName(QStringLiteral("hv-timeline-step-forward-button"));
    row->addWidget(forward);
    row->addSpacing(16);
    outer->addWidget(section, 1, Qt::AlignTop);
}

void UnifiedTimelineControls::refreshFeatureColumn()
{
    const UnifiedTimelineState &state = m_inputs.state;
    const UnifiedTimelineCallbacks &callbacks = m_inputs.callbacks;
    // The column is made again only when what it shows changes: a new column would close its
    // open strategy menu on every frame of playback.
    const FeatureColumnKey shown{m_inputs.config,
                                 heightFor(m_inputs.config, m_inputs.height),
                                 state.isCameraLocked,
                                 state.hasHiddenFrames,
                                 state.hasSelectedFrame,
                                 state.navigationStrategy,
                                 state.has3dData,
                                 state.isMapMode,
                                 static_cast<bool>(callbacks.onToggleCameraLock),
                                 static_cast<bool>(callbacks.onToggleMapView),
                                 static_cast<bool>(callbacks.onNavigationStrategyChanged)};
    if (m_feature && m_shownFeature == shown)
        return;
    m_shownFeature = shown;
    retireTimelineWidget(m_feature);
    m_feature = nullptr;
    if (!m_inputs.config.showFeatureBar)
        return;
    const int height = heightFor(m_inputs.config, m_inputs.height) -
                       (m_inputs.config.showTimelineSlider ? kBarSliderHeight : 0);
    // The column calls the callbacks of the inputs given last, which change more often than it.
    QPointer<UnifiedTimelineControls> self(this);
    UnifiedTimelineCallbacks forwarding;
    if (callbacks.onToggleCameraLock)
        forwarding.onToggleCameraLock = [self] {
            if (self && self->m_inputs.callbacks.onToggleCameraLock)
                self->m_inputs.callbacks.onToggleCameraLock();
        };
    if (callbacks.onToggleMapView)
        forwarding.onToggleMapView = [self] {
            if (self && self->m_inputs.callbacks.onToggleMapView)
                self->m_inputs.callbacks.onToggleMapView();
        };
    if (callbacks.onNavigationStrategyChanged)
        forwarding.onNavigationStrategyChanged = [self](FrameNavigationStrategyType type) {
            if (self && self->m_inputs.callbacks.onNavigationStrategyChanged)
                self->m_inputs.callbacks.onNavigationStrategyChanged(type);
        };
    m_feature = new TimelineFeatureBar(m_inputs.config, state, forwarding, height, this);
    m_featureSlot->addWidget(m_feature, 0, Qt::AlignTop);
}

void UnifiedTimelineControls::refreshSpeedAndLoop()
{
    const UnifiedTimelineConfig &config = m_inputs.config;
    const UnifiedTimelineState &state = m_inputs.state;
    const std::pair<double, bool> shown{state.speed, state.isLooping};
    if (m_shownSpeedLoop == shown)
        return;
    m_shownSpeedLoop = shown;
    retireTimelineWidget(m_speedLoop);
    m_speedLoop = nullptr;
    QPointer<UnifiedTimelineControls> self(this);
    const auto onSpeed = [self](double speed) {
        if (self && self->m_inputs.callbacks.onSpeedChanged)
            self->m_inputs.callbacks.onSpeedChanged(speed);
    };
    const auto onLoop = [self] {
        if (self && self->m_inputs.callbacks.onToggleLoop)
            self->m_inputs.callbacks.onToggleLoop();
    };
    if (config.showFrameStrip) {
        if (!config.showSpeedControl && !config.showLoopToggle)
            return;
        m_speedLoop = new TimelineFeatureBarCompact(
            speedLoopFormOf(m_stripFit), state.isLooping,
            config.showLoopToggle ? std::function<void()>(onLoop) : nullptr, state.speed,
            config.showSpeedControl ? std::function<void(double)>(onSpeed) : nullptr,
            {0.25, 0.5, 1.0, 2.0, 4.0}, this);
        m_speedLoopSlot->addWidget(m_speedLoop);
        return;
    }
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (config.showSpeedControl) {
        row->addSpacing(16);
        row->addWidget(unifiedBarLabel(TimelineTexts::speed(), ui_kit::UIKitTheme::ksLabelSmall()));
        row->addSpacing(8);
        ui_kit::KsDropdownOptions options;
        for (const double speed : {0.25, 0.5, 1.0, 2.0, 4.0})
            options.items.push_back({speed, timelineSpeedText(speed)});
        options.value = state.speed;
        options.dense = true;
        options.size = ui_kit::KsDropdownSize::xs;
        options.onChanged = [onSpeed](const QVariant &value) { onSpeed(value.toDouble()); };
        auto *dropdown = new ui_kit::KsDropdown(std::move(options));
        dropdown->setObjectName(QStringLiteral("hv-timeline-speed-dropdown"));
        dropdown->setFixedWidth(84);
        row->addWidget(dropdown);
    }
    if (config.showLoopToggle) {
        row->addSpacing(16);
        auto *loop = new TimelineIconButton(
            UIKitIcon::solid(timeline_glyph::repeat), kBarIconSize, 32,
            state.isLooping ? TimelineTexts::loopOn() : TimelineTexts::loopOff());
        loop->setObjectName(QStringLiteral("hv-timeline-loop-button"));
        if (state.isLooping)
            loop->setIconColor(QColor::fromRgba(kBarLoopOnColour));
        if (m_inputs.callbacks.onToggleLoop)
            loop->setAction(onLoop);
        row->addWidget(loop);
    }
    m_speedLoop = holder;
    m_speedLoopSlot->addWidget(holder);
}

QString UnifiedTimelineControls::sliderTimeText() const
{
    return m_sliderCurrent ? m_sliderCurrent->text() : QString();
}

void UnifiedTimelineControls::refresh()
{
    const UnifiedTimelineState &state = m_inputs.state;
    if (m_slider) {
        QString left = state.currentTimeFormatted();
        if (m_dragging) {
            if (const auto total = parseDurationText(state.totalTimeFormatted()))
                left = core::timestampText(std::llround(static_cast<double>(*total) * m_dragValue));
        }
        m_sliderCurrent->setText(left);
        m_sliderTotal->setText(state.totalTimeFormatted());
        m_slider->setOptions(sliderOptions(m_dragging ? m_dragValue : state.progress));
    }
    if (m_playPause) {
        m_playPause->setIcon(
            UIKitIcon::solid(state.isPlaying ? timeline_glyph::pause : timeline_glyph::play));
        m_playPause->setTooltip(state.isPlaying ? TimelineTexts::pause() : TimelineTexts::play());
    }
    if (m_frameCounter)
        m_frameCounter->setText(TimelineTexts::frameCounter(
            state.totalFrames < 1 ? 0 : state.currentFrameIndex + 1, state.totalFrames));
    if (m_frameNumber)
        m_frameNumber->setText(QLatin1Char('#') + currentFrameNumberLabel(state));
    if (m_strip)
        m_strip->setFrames(state.frames, state.currentFrameIndex, m_inputs.config, state.has3dData);
    refreshSpeedAndLoop();
    refreshFeatureColumn();
}

void UnifiedTimelineControls::openFrameJumpDialog()
{
    if (!m_inputs.frameJump || m_dialogOpen)
        return;
    const UnifiedTimelineState &state = m_inputs.state;
    QString initial;
    if (state.currentFrameIndex >= 0 &&
        state.currentFrameIndex < static_cast<int>(state.frames.size()))
        initial = QString::number(state.frames[state.currentFrameIndex].frameNumber);
    m_dialogOpen = true;
    QPointer<UnifiedTimelineControls> self(this);
    common::openFrameJumpDialog(
        this, initial, m_inputs.frameJump->validate, [self](std::optional<int> number) {
            if (!self)
                return;
            self->m_dialogOpen = false;
            if (number && self->m_inputs.frameJump && self->m_inputs.frameJump->onJumpToFrame)
                self->m_inputs.frameJump->onJumpToFrame(*number);
        });
}

} // namespace kestrum::common
