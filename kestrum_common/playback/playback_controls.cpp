#include "kestrum_common/playback/playback_controls.h"

#include "kestrum_common/playback/playback_skip_button.h"
#include "kestrum_common/playback/playback_speed_menu.h"
#include "kestrum_common/playback/playback_timestamp_text.h"

#include <kestrum_ui_kit/buttons/ui_kit_icon_button.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/popups/ui_kit_tooltip.h>
#include <kestrum_ui_kit/theme/ui_kit_text_style.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>
#include <kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kBarTimeWidth = 70;
constexpr double kBarIconSize = 20;
constexpr int kBarIconTapSize = 36;
constexpr int kBarPlayButtonSize = 40;
constexpr double kBarPlayIconSize = 16;
constexpr int kBarSpeedMenuRise = 300;
constexpr char32_t kBarStepBackwardGlyph = 0xF048;
constexpr char32_t kBarStepForwardGlyph = 0xF051;
constexpr char32_t kBarPlayGlyph = 0xF04B;
constexpr char32_t kBarPauseGlyph = 0xF04C;
constexpr char32_t kBarRepeatGlyph = 0xF363;

// A line of text in a fixed box, optionally tappable.
class PlaybackBarText final : public QWidget
{
public:
    PlaybackBarText(Qt::Alignment alignment, QWidget *parent)
        : QWidget(parent), m_alignment(alignment)
    {}

    void setText(const QString &text, const ui_kit::TextStyle &style)
    {
        if (m_text == text && m_style == style)
            return;
        m_text = text;
        m_style = style;
        update();
    }
    void setOnTap(std::function<void()> onTap)
    {
        m_onTap = std::move(onTap);
        setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(m_style.font);
        painter.setPen(m_style.color.value_or(ui_kit::UIKitColor::getTextColor(this)));
        painter.drawText(rect(), int(m_alignment | Qt::AlignVCenter), m_text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap &&
            rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    Qt::Alignment m_alignment;
    QString m_text;
    ui_kit::TextStyle m_style;
    std::function<void()> m_onTap;
};

// A white disc with the play or pause glyph.
class PlaybackPlayButton final : public QWidget
{
public:
    PlaybackPlayButton(std::function<void()> onPressed, QWidget *parent)
        : QWidget(parent), m_onPressed(std::move(onPressed))
    {
        setFixedSize(kBarPlayButtonSize, kBarPlayButtonSize);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("hv-playback-play-pause"));
    }
    void setShowsPause(bool showsPause)
    {
        if (m_showsPause == showsPause)
            return;
        m_showsPause = showsPause;
        update();
    }
    [[nodiscard]] bool showsPause() const { return m_showsPause; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui_kit::UIKitColor::getWhite(this));
        painter.drawEllipse(rect());
        ui_kit::UIKitIcon::solid(m_showsPause ? kBarPauseGlyph : kBarPlayGlyph)
            .paint(painter, QRectF(rect()), kBarPlayIconSize, QColor(Qt::black));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onPressed)
            m_onPressed();
    }

private:
    std::function<void()> m_onPressed;
    bool m_showsPause = false;
};

[[nodiscard]] int digitCountOf(qint64 value)
{
    return int(QString::number(std::max<qint64>(value, 0)).size());
}

} // namespace

struct PlaybackControls::Parts
{
    PlaybackBarText *time = nullptr;
    ui_kit::UIKitVideoTimelineSlider *slider = nullptr;
    PlaybackBarText *duration = nullptr;
    PlaybackBarText *speed = nullptr;
    PlaybackSkipButton *skipBackward = nullptr;
    ui_kit::UIKitIconButton *previousFrame = nullptr;
    PlaybackPlayButton *playPause = nullptr;
    ui_kit::UIKitIconButton *nextFrame = nullptr;
    PlaybackSkipButton *skipForward = nullptr;
    ui_kit::UIKitIconButton *loop = nullptr;
    PlaybackBarText *counter = nullptr;
    QPointer<PlaybackSpeedMenu> speedMenu;
};

PlaybackControls::PlaybackControls(PlaybackControlsState state, PlaybackControlsCallbacks callbacks,
                                   PlaybackControlsConfig config, QWidget *parent)
    : QWidget(parent), m_state(std::move(state)), m_callbacks(std::move(callbacks)),
      m_config(std::move(config)), m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("hv-playback-controls"));
    setFixedHeight(m_config.height);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    setupSliderRow();
    setupButtonRow();
    column->addStretch();
    syncLoopButton();
    render();
}

PlaybackControls::~PlaybackControls()
{
    if (m_parts->speedMenu)
        m_parts->speedMenu->close();
}

void PlaybackControls::setupSliderRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_parts->time = new PlaybackBarText(Qt::AlignLeft, this);
    m_parts->time->setFixedWidth(kBarTimeWidth);
    if (m_callbacks.onTimeTap)
        m_parts->time->setOnTap([this] {
            m_callbacks.onTimeTap(m_dragging ? timeAtFraction(m_state, m_dragValue)
                                             : m_state.positionText);
        });
    m_parts->slider = new ui_kit::UIKitVideoTimelineSlider({}, this);
    m_parts->duration = new PlaybackBarText(Qt::AlignRight, this);
    m_parts->duration->setFixedWidth(kBarTimeWidth);
    row->addWidget(m_parts->time);
    row->addWidget(m_parts->slider, 1);
    row->addWidget(m_parts->duration);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void PlaybackControls::setupButtonRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    const PlaybackControlsTexts &texts = m_config.texts;

    m_parts->speed = new PlaybackBarText(Qt::AlignCenter, this);
    m_parts->speed->setFixedSize(56, kBarIconTapSize);
    m_parts->speed->setObjectName(QStringLiteral("hv-playback-speed"));
    m_parts->speed->setOnTap([this] { (void)openSpeedMenu(); });
    ui_kit::UIKitTooltip::attach(m_parts->speed,
                                 ui_kit::UIKitTooltipOptions::toolbar(texts.playbackSpeed));
    row->addWidget(m_parts->speed);
    row->addSpacing(16);

    m_parts->skipBackward = new PlaybackSkipButton(
        false,
        [this] {
            if (m_callbacks.onSkipBackward)
                m_callbacks.onSkipBackward();
        },
        this);
    ui_kit::UIKitTooltip::attach(m_parts->skipBackward,
                                 ui_kit::UIKitTooltipOptions::toolbar(texts.skipBackward));
    row->addWidget(m_parts->skipBackward);
    row->addSpacing(12);

    const auto iconButton = [this](char32_t glyph, const QString &tooltip,
                                   std::function<void()> onPressed) {
        ui_kit::IconButtonOptions options;
        options.icon = ui_kit::UIKitIcon::solid(glyph);
        options.size = kBarIconSize;
        options.color = ui_kit::UIKitColor::getTextColor(this);
        options.onPressed = std::move(onPressed);
        options.tooltip = tooltip;
        auto *button = new ui_kit::UIKitIconButton(options, this);
        button->setFixedSize(kBarIconTapSize, kBarIconTapSize);
        return button;
    };
    m_parts->previousFrame = iconButton(kBarStepBackwardGlyph, texts.previousFrame, [this] {
        if (m_callbacks.onPreviousFrame)
            m_callbacks.onPreviousFrame();
    });
    row->addWidget(m_parts->previousFrame);
    row->addSpacing(12);

    m_parts->playPause = new PlaybackPlayButton(
        [this] {
            if (m_callbacks.onPlayPause)
                m_callbacks.onPlayPause();
        },
        this);
    row->addWidget(m_parts->playPause);
    row->addSpacing(12);

    m_parts->nextFrame = iconButton(kBarStepForwardGlyph, texts.nextFrame, [this] {
        if (m_callbacks.onNextFrame)
            m_callbacks.onNextFrame();
    });
    row->addWidget(m_parts->nextFrame);
    row->addSpacing(12);

    m_parts->skipForward = new PlaybackSkipButton(
        true,
        [this] {
            if (m_callbacks.onSkipForward)
                m_callbacks.onSkipForward();
        },
        this);
    ui_kit::UIKitTooltip::attach(m_parts->skipForward,
                                 ui_kit::UIKitTooltipOptions::toolbar(texts.skipForward));
    row->addWidget(m_parts->skipForward);

    if (m_config.showLoopButton) {
        row->addSpacing(16);
        m_parts->loop = iconButton(kBarRepeatGlyph, texts.loopOff, {});
        m_parts->loop->setObjectName(QStringLiteral("hv-playback-loop"));
        m_parts->loop->setEnabled(bool(m_callbacks.onToggleLoop));
        row->addWidget(m_parts->loop);
    }
    if (m_config.showFrameCounter) {
        row->addSpacing(16);
        m_parts->counter = new PlaybackBarText(Qt::AlignCenter, this);
        m_parts->counter->setObjectName(QStringLiteral("hv-playback-frame-counter"));
        row->addWidget(m_parts->counter);
    }
    row->addStretch();
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

QString PlaybackControls::timeAtFraction(const PlaybackControlsState &state, double fraction)
{
    const std::optional<qint64> total = parseTimestampText(state.durationText);
    if (!total)
        return state.positionText;
    return formatMillisecondsToTimestamp(std::llround(double(*total) * fraction));
}

QString PlaybackControls::frameCounterText(qint64 currentFrame, qint64 totalFrames)
{
    const QString current =
        totalFrames < 1 ? QStringLiteral("0") : QString::number(currentFrame + 1);
    return current.rightJustified(digitCountOf(totalFrames), QLatin1Char(' ')) + QLatin1Char('/') +
           QString::number(totalFrames);
}

int PlaybackControls::frameCounterWidth(qint64 totalFrames)
{
    return digitCountOf(totalFrames) * 16 + 14;
}

void PlaybackControls::setState(const PlaybackControlsState &state)
{
    if (m_state == state)
        return;
    m_state = state;
    render();
}

void PlaybackControls::render()
{
    renderTexts();
    syncSlider();
}

void PlaybackControls::onDragChanged()
{
    renderTexts();
    // The slider is running the callback that called here: its options change on the next turn.
    QMetaObject::invokeMethod(this, &PlaybackControls::syncSlider, Qt::QueuedConnection);
}

void PlaybackControls::syncSlider()
{
    ui_kit::UIKitVideoTimelineSliderOptions slider;
    slider.value = shownProgress();
    slider.duration = std::chrono::duration_cast<std::chrono::milliseconds>(m_state.duration);
    slider.onChangeStart = [this] {
        m_dragging = true;
        m_dragValue = shownProgress();
        if (m_callbacks.onSeekStart)
            m_callbacks.onSeekStart();
        onDragChanged();
    };
    slider.onChanged = [this](double fraction) {
        m_dragValue = fraction;
        if (m_callbacks.onSeek)
            m_callbacks.onSeek(fraction);
        onDragChanged();
    };
    slider.onChangeEnd = [this](double fraction) {
        m_dragging = false;
        if (m_callbacks.onSeekEnd)
            m_callbacks.onSeekEnd(fraction);
        onDragChanged();
    };
    m_parts->slider->setOptions(std::move(slider));
}

void PlaybackControls::renderTexts()
{
    const QColor text = ui_kit::UIKitColor::getTextColor(this);
    const ui_kit::TextStyle small = ui_kit::UIKitTheme::ksLabelSmall().withColor(text);
    m_parts->time->setText(shownTimeText(), small);
    m_parts->duration->setText(shownDurationText(), small);
    m_parts->speed->setText(speedText(),
                            ui_kit::UIKitTheme::ksLabelMedium().withWeight(500).withColor(text));
    m_parts->skipBackward->setColor(text);
    m_parts->skipForward->setColor(text);
    m_parts->playPause->setShowsPause(m_state.isPlaying && !m_state.isPlayingBackward);
    if (m_parts->loop && m_shownLooping != m_state.isLooping) {
        // The button may be running its own action, which replacing its options would end.
        QMetaObject::invokeMethod(this, &PlaybackControls::syncLoopButton, Qt::QueuedConnection);
    }
    if (m_parts->counter) {
        m_parts->counter->setFixedWidth(frameCounterWidth(m_state.totalFrames));
        m_parts->counter->setText(frameCounterText(), small);
    }
}

void PlaybackControls::syncLoopButton()
{
    if (!m_parts->loop)
        return;
    m_shownLooping = m_state.isLooping;
    ui_kit::IconButtonOptions loop;
    loop.icon = ui_kit::UIKitIcon::solid(kBarRepeatGlyph);
    loop.size = kBarIconSize;
    loop.color = m_state.isLooping ? ui_kit::UIKitColor::getPrimaryButton(this)
                                   : ui_kit::UIKitColor::getTextColor(this);
    loop.onPressed = [this] {
        if (m_callbacks.onToggleLoop)
            m_callbacks.onToggleLoop();
    };
    loop.tooltip = m_state.isLooping ? m_config.texts.loopOn : m_config.texts.loopOff;
    m_parts->loop->setOptions(loop);
}

QString PlaybackControls::shownTimeText() const
{
    return compactTimestampText(m_dragging ? timeAtFraction(m_state, m_dragValue)
                                           : m_state.positionText);
}

QString PlaybackControls::shownDurationText() const
{
    return compactTimestampText(m_state.durationText);
}

double PlaybackControls::shownProgress() const
{
    return m_dragging ? m_dragValue : m_state.progress;
}

bool PlaybackControls::showsPauseIcon() const
{
    return m_parts->playPause->showsPause();
}

QString PlaybackControls::speedText() const
{
    return PlaybackSpeedMenu::speedLabel(m_state.playbackSpeed);
}

QColor PlaybackControls::loopColor() const
{
    return m_parts->loop ? m_parts->loop->shownColor() : QColor();
}

QString PlaybackControls::frameCounterText() const
{
    return frameCounterText(m_state.currentFrame, m_state.totalFrames);
}

int PlaybackControls::frameCounterWidth() const
{
    return m_parts->counter ? m_parts->counter->width() : 0;
}

ui_kit::UIKitVideoTimelineSlider *PlaybackControls::slider() const
{
    return m_parts->slider;
}

QPointer<PlaybackSpeedMenu> PlaybackControls::openSpeedMenu()
{
    if (m_parts->speedMenu)
        m_parts->speedMenu->close();
    auto *menu = new PlaybackSpeedMenu(
        m_config.texts.playbackSpeed, m_config.speeds, m_state.playbackSpeed,
        [this](double speed) {
            if (m_callbacks.onSpeedChanged)
                m_callbacks.onSpeedChanged(speed);
        },
        this);
    const QPoint anchor = m_parts->speed->mapToGlobal(QPoint(0, 0));
    menu->move(anchor.x(), anchor.y() - kBarSpeedMenuRise);
    menu->show();
    m_parts->speedMenu = menu;
    return menu;
}

void PlaybackControls::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppToolbarColor(this));
}

} // namespace kestrum::common
