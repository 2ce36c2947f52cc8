#include "kestrum_common/timeline/timeline_controls_bar.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/inputs/ks_dropdown.h>
#include <kestrum_ui_kit/theme/ui_kit_fonts.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

namespace kestrum::common {

namespace {

using ui_kit::UIKitIcon;

constexpr double kControlsMainIconSize = 20;
constexpr int kControlsMainSide = 36;
constexpr double kControlsZoomIconSize = 16;
constexpr double kControlsFitIconSize = 14;
constexpr int kControlsZoomSide = 28;
constexpr double kControlsZoomFactor = 1.5;
constexpr int kControlsSpeedWidth = 84;

} // namespace

TimelineControlsBar::TimelineControlsBar(TimelineController &controller,
                                         TimelineControlsBarOptions options, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-timeline-controls"));
    if (!m_options.formatter)
        m_options.formatter = defaultTimeFormatter;

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 4, 8, 4);
    outer->setSpacing(0);
    auto *controls = new QWidget;
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_playPause =
        new TimelineIconButton(UIKitIcon::solid(timeline_glyph::play), kControlsMainIconSize,
                               kControlsMainSide, TimelineTexts::play());
    m_playPause->setObjectName(QStringLiteral("hv-timeline-controls-play-pause-button"));
    m_stop = new TimelineIconButton(UIKitIcon::solid(timeline_glyph::stop), kControlsMainIconSize,
                                    kControlsMainSide, TimelineTexts::stop());
    m_stop->setObjectName(QStringLiteral("hv-timeline-controls-stop-button"));
    m_loop = new TimelineToggleIconButton(UIKitIcon::solid(timeline_glyph::repeat),
                                          UIKitIcon::light(timeline_glyph::repeat));
    m_loop->setObjectName(QStringLiteral("hv-timeline-controls-loop-button"));
    m_speedLabel =
        new TimelineLabel(TimelineTexts::speed(), ui_kit::UIKitTheme::ksLabelSmall().font,
                          &ui_kit::UIKitColor::getTextColor);
    row->addWidget(m_playPause);
    row->addWidget(m_stop);
    row->addSpacing(8);
    row->addWidget(m_loop);
    row->addSpacing(8);
    row->addWidget(m_speedLabel);
    row->addSpacing(8);
    m_speedSlot = new QHBoxLayout;
    m_speedSlot->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_speedSlot);
    if (m_options.showZoomButtons) {
        row->addSpacing(12);
        struct ZoomButton
        {
            char32_t glyph;
            double size;
            QString tooltip;
            const char *key;
        };
        const ZoomButton buttons[] = {
            {timeline_glyph::zoomOut, kControlsZoomIconSize, TimelineTexts::zoomOut(),
             "hv-timeline-controls-zoom-out-button"},
            {timeline_glyph::zoomIn, kControlsZoomIconSize, TimelineTexts::zoomIn(),
             "hv-timeline-controls-zoom-in-button"},
            {timeline_glyph::leftRight, kControlsFitIconSize, TimelineTexts::fitToDuration(),
             "hv-timeline-controls-zoom-reset-button"},
        };
        for (const ZoomButton &button : buttons) {
            auto *zoom = new TimelineIconButton(UIKitIcon::solid(button.glyph), button.size,
                                                kControlsZoomSide, button.tooltip);
            zoom->setObjectName(QString::fromLatin1(button.key));
            row->addWidget(zoom);
            m_zoomButtons.push_back(zoom);
        }
    }
    row->addStretch(1);
    auto *scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(controls);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    controls->setAutoFillBackground(false);
    scroller->setFixedHeight(kControlsMainSide);
    outer->addWidget(scroller, 1);

    m_spinner = new TimelineSpinner(12, 1.5);
    m_spinner->setObjectName(QStringLiteral("hv-timeline-controls-buffering"));
    outer->addWidget(m_spinner);
    outer->addSpacing(8);
    ui_kit::TextStyle timeStyle = ui_kit::UIKitTheme::ksLabelExtraSmall();
    timeStyle.font.setFamily(ui_kit::UIKitFonts::monospaceFamily());
    m_time = new TimelineLabel(QString(), timeStyle.font, &ui_kit::UIKitColor::getForeground3);
    m_time->setObjectName(QStringLiteral("hv-timeline-controls-time"));
    outer->addWidget(m_time);

    render(controller.state());
    connect(&controller, &TimelineController::stateChanged, this,
            [this] { render(m_controller.state()); });
}

void TimelineControlsBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppToolbarColor(this));
}

QString TimelineControlsBar::timeText() const
{
    return m_time->text();
}

bool TimelineControlsBar::isSpinnerShown() const
{
    return !m_spinner->isHidden();
}

void TimelineControlsBar::rebuildSpeed(const TimelineState &state)
{
    const std::pair<double, bool> shown{state.speed, state.hasRange()};
    if (m_shownSpeed == shown)
        return;
    m_shownSpeed = shown;
    if (m_speed)
        m_speed->deleteLater();
    ui_kit::KsDropdownOptions options;
    for (const double speed : m_options.speeds)
        options.items.push_back({speed, timelineSpeedText(speed)});
    options.value = state.speed;
    options.dense = true;
    options.size = ui_kit::KsDropdownSize::xs;
    options.enabled = state.hasRange();
    QPointer<TimelineController> controller(&m_controller);
    options.onChanged = [controller](const QVariant &value) {
        if (controller)
            controller->setSpeed(value.toDouble());
    };
    auto *dropdown = new ui_kit::KsDropdown(std::move(options));
    dropdown->setObjectName(QStringLiteral("hv-timeline-controls-speed-dropdown"));
    dropdown->setFixedWidth(kControlsSpeedWidth);
    m_speedSlot->addWidget(dropdown);
    m_speed = dropdown;
}

void TimelineControlsBar::render(const TimelineState &state)
{
    const bool hasRange = state.hasRange();
    TimelineController *controller = &m_controller;
    m_playPause->setIcon(
        UIKitIcon::solid(state.isPlaying ? timeline_glyph::pause : timeline_glyph::play));
    m_playPause->setTooltip(state.isPlaying ? TimelineTexts::pause() : TimelineTexts::play());
    const bool playing = state.isPlaying;
    m_playPause->setAction(hasRange ? std::function<void()>([controller, playing] {
        if (playing)
            controller->pause();
        else
            controller->play();
    })
                                    : std::function<void()>());
    m_stop->setAction(hasRange ? std::function<void()>([controller] { controller->stop(); })
                               : std::function<void()>());
    m_loop->setOn(state.isLooping);
    m_loop->setTooltip(state.isLooping ? TimelineTexts::loopOn() : TimelineTexts::loopOff());
    m_loop->setAction(hasRange ? std::function<void()>([controller] { controller->toggleLoop(); })
                               : std::function<void()>());
    const std::function<void()> zoomActions[] = {
        [controller] { controller->zoomBy(kControlsZoomFactor); },
        [controller] { controller->zoomBy(1.0 / kControlsZoomFactor); },
        [controller] { controller->resetViewport(); },
    };
    for (std::size_t i = 0; i < m_zoomButtons.size(); ++i)
        m_zoomButtons[i]->setAction(hasRange ? zoomActions[i] : std::function<void()>());
    rebuildSpeed(state);
    m_spinner->setVisible(state.isBuffering);
    m_time->setText(hasRange ? m_options.formatter(state.currentTime - state.startTime) +
                                   QStringLiteral(" / ") +
                                   m_options.formatter(state.endTime - state.startTime)
                             : TimelineTexts::noTime());
}

} // namespace kestrum::common
