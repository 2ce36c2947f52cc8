#include "kestrum_common/unified_timeline/timeline_feature_bar.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/inputs/ks_dropdown.h>
#include <kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h>
#include <kestrum_ui_kit/menus/ui_kit_dropdown_menu_with_implicit_controller.h>
#include <kestrum_ui_kit/popups/popup_menu_controller.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace kestrum::common {

namespace {

using ui_kit::UIKitIcon;

constexpr int kFeatureColumnWidth = 100;
constexpr int kFeatureSpeedWidth = 84;
constexpr int kFeatureToggleSide = 30;
constexpr int kFeatureCompactGap = 8;
constexpr int kFeatureMenuButtonSide = 32;
constexpr double kFeatureMenuIconSize = 16;
constexpr double kFeatureMenuWidth = 160;

int featureSpeedLabelWidth()
{
    return static_cast<int>(std::ceil(QFontMetricsF(ui_kit::UIKitTheme::ksLabelSmall().font)
                                          .horizontalAdvance(TimelineTexts::speed())));
}

} // namespace

QString TimelineFeatureBar::strategyText(FrameNavigationStrategyType type)
{
    switch (type) {
    case FrameNavigationStrategyType::reset:
        return TimelineTexts::navigationPrefix() + QStringLiteral("reset");
    case FrameNavigationStrategyType::relative:
        return TimelineTexts::navigationPrefix() + QStringLiteral("rel.");
    case FrameNavigationStrategyType::absolute:
        return TimelineTexts::navigationPrefix() + QStringLiteral("abs.");
    }
    return {};
}

QString TimelineFeatureBar::strategyTooltip(FrameNavigationStrategyType type)
{
    switch (type) {
    case FrameNavigationStrategyType::reset:
        return TimelineTexts::navigationTooltipPrefix() +
               QStringLiteral("hide non-selected frames");
    case FrameNavigationStrategyType::relative:
        return TimelineTexts::navigationTooltipPrefix() +
               QStringLiteral("switch other visible frames while navigating");
    case FrameNavigationStrategyType::absolute:
        return TimelineTexts::navigationTooltipPrefix() +
               QStringLiteral("keep showing visible frames");
    }
    return {};
}

TimelineFeatureBar::TimelineFeatureBar(const UnifiedTimelineConfig &config,
                                       const UnifiedTimelineState &state,
                                       const UnifiedTimelineCallbacks &callbacks, int height,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-timeline-feature-bar"));
    if (!config.showCameraLockToggle && !config.showMapViewToggle &&
        !config.showNavigationStrategySelector) {
        setFixedSize(0, 0);
        return;
    }
    setFixedSize(kFeatureColumnWidth, std::max(0, height));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    auto *toggles = new QHBoxLayout;
    toggles->setContentsMargins(0, 0, 0, 0);
    toggles->setSpacing(0);
    toggles->addStretch(1);
    if (config.showCameraLockToggle && state.has3dData) {
        m_cameraLock = new TimelineToggleIconButton(UIKitIcon::solid(timeline_glyph::lock),
                                                    UIKitIcon::light(timeline_glyph::lockOpen));
        m_cameraLock->setObjectName(QStringLiteral("hv-timeline-camera-lock-toggle"));
        m_cameraLock->setOn(state.hasSelectedFrame && state.isCameraLocked);
        m_cameraLock->setTooltip(state.isCameraLocked ? TimelineTexts::unlockCamera()
                                                      : TimelineTexts::lockCamera());
        m_cameraLock->setAction(state.hasSelectedFrame ? callbacks.onToggleCameraLock
                                                       : std::function<void()>());
        toggles->addWidget(m_cameraLock);
    }
    if (config.showMapViewToggle && state.has3dData) {
        const UIKitIcon onIcon =
            UIKitIcon::solid(state.isMapMode ? timeline_glyph::map : timeline_glyph::eye);
        m_view = new TimelineToggleIconButton(onIcon, UIKitIcon::light(timeline_glyph::eyeSlash));
        m_view->setObjectName(QStringLiteral("hv-timeline-view-toggle"));
        m_view->setOn(state.isMapMode || !state.hasHiddenFrames);
        m_view->setTooltip(state.isMapMode         ? TimelineTexts::singleFrame()
                           : state.hasHiddenFrames ? TimelineTexts::allFrames()
                                                   : TimelineTexts::mapView());
        m_view->setAction(callbacks.onToggleMapView);
        toggles->addWidget(m_view);
    }
    toggles->addStretch(1);
    column->addLayout(toggles);
    if (config.showNavigationStrategySelector) {
        ui_kit::KsDropdownOptions options;
        for (const auto type :
             {FrameNavigationStrategyType::reset, FrameNavigationStrategyType::relative,
              FrameNavigationStrategyType::absolute})
            options.items.push_back(
                {static_cast<int>(type), strategyText(type), strategyTooltip(type)});
        options.value = static_cast<int>(state.navigationStrategy);
        options.dense = true;
        options.size = ui_kit::KsDropdownSize::xs;
        const auto onChanged = callbacks.onNavigationStrategyChanged;
        options.onChanged = [onChanged](const QVariant &value) {
            if (onChanged)
                onChanged(static_cast<FrameNavigationStrategyType>(value.toInt()));
        };
        auto *dropdown = new ui_kit::KsDropdown(std::move(options));
        dropdown->setObjectName(QStringLiteral("hv-timeline-navigation-strategy"));
        dropdown->setFocusPolicy(Qt::NoFocus);
        dropdown->setFixedWidth(kFeatureColumnWidth - 8);
        m_strategy = dropdown;
        column->addWidget(dropdown, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

TimelineFeatureBarCompact::TimelineFeatureBarCompact(bool isLooping,
                                                     std::function<void()> onToggleLoop,
                                                     double speed,
                                                     std::function<void(double)> onSpeedChanged,
                                                     std::vector<double> speeds, QWidget *parent)
    : TimelineFeatureBarCompact(Form::full, isLooping, std::move(onToggleLoop), speed,
                                std::move(onSpeedChanged), std::move(speeds), parent)
{}

TimelineFeatureBarCompact::TimelineFeatureBarCompact(Form form, bool isLooping,
                                                     std::function<void()> onToggleLoop,
                                                     double speed,
                                                     std::function<void(double)> onSpeedChanged,
                                                     std::vector<double> speeds, QWidget *parent)
    : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("hv-timeline-feature-bar-compact"));
    if (form == Form::menu)
        buildMenu(isLooping, std::move(onToggleLoop), speed, std::move(onSpeedChanged), speeds);
    else
        buildRow(isLooping, std::move(onToggleLoop), speed, std::move(onSpeedChanged), speeds);
    setFixedWidth(widthFor(form));
}

int TimelineFeatureBarCompact::widthFor(Form form)
{
    switch (form) {
    case Form::full:
        return kFeatureToggleSide + kFeatureCompactGap + featureSpeedLabelWidth() +
               kFeatureCompactGap + kFeatureSpeedWidth;
    case Form::withoutSpeedLabel:
        return kFeatureToggleSide + kFeatureCompactGap + kFeatureSpeedWidth;
    case Form::menu:
        return kFeatureMenuButtonSide;
    }
    return 0;
}

void TimelineFeatureBarCompact::buildRow(bool isLooping, std::function<void()> onToggleLoop,
                                         double speed, std::function<void(double)> onSpeedChanged,
                                         const std::vector<double> &speeds)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_loop = new TimelineToggleIconButton(UIKitIcon::solid(timeline_glyph::repeat),
                                          UIKitIcon::light(timeline_glyph::repeat));
    m_loop->setObjectName(QStringLiteral("hv-timeline-loop-toggle"));
    m_loop->setOn(isLooping);
    m_loop->setTooltip(isLooping ? TimelineTexts::loopOn() : TimelineTexts::loopOff());
    m_loop->setAction(std::move(onToggleLoop));
    row->addWidget(m_loop);
    row->addSpacing(kFeatureCompactGap);
    if (m_form == Form::full) {
        auto *label =
            new TimelineLabel(TimelineTexts::speed(), ui_kit::UIKitTheme::ksLabelSmall().font,
                              &ui_kit::UIKitColor::getTextColor);
        label->setObjectName(QStringLiteral("hv-timeline-speed-label"));
        label->setFixedWidth(featureSpeedLabelWidth());
        row->addWidget(label);
        row->addSpacing(kFeatureCompactGap);
    }
    ui_kit::KsDropdownOptions options;
    for (const double value : speeds)
        options.items.push_back({value, timelineSpeedText(value)});
    options.value = speed;
    options.dense = true;
    options.size = ui_kit::KsDropdownSize::xs;
    options.onChanged = [onSpeedChanged = std::move(onSpeedChanged)](const QVariant &value) {
        if (onSpeedChanged)
            onSpeedChanged(value.toDouble());
    };
    auto *dropdown = new ui_kit::KsDropdown(std::move(options));
    dropdown->setObjectName(QStringLiteral("hv-timeline-speed-dropdown"));
    dropdown->setFixedWidth(kFeatureSpeedWidth);
    m_speed = dropdown;
    row->addWidget(dropdown);
}

void TimelineFeatureBarCompact::buildMenu(bool isLooping, std::function<void()> onToggleLoop,
                                          double speed, std::function<void(double)> onSpeedChanged,
                                          const std::vector<double> &speeds)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<ui_kit::UIKitDropdownMenuEntry> entries;
    ui_kit::UIKitDropdownMenuButtonItem loop;
    loop.label = isLooping ? TimelineTexts::loopOn() : TimelineTexts::loopOff();
    loop.icon = isLooping ? UIKitIcon::solid(timeline_glyph::repeat)
                          : UIKitIcon::light(timeline_glyph::repeat);
    if (isLooping)
        loop.iconColor = QColor::fromRgba(kTimelineAccentRgba);
    loop.onTap = std::move(onToggleLoop);
    entries.emplace_back(std::move(loop));
    entries.emplace_back(
        ui_kit::UIKitDropdownMenuTitleItem{.text = TimelineTexts::speed(), .upperCase = false});
    for (const double value : speeds) {
        ui_kit::UIKitDropdownMenuButtonItem item;
        item.label = timelineSpeedText(value);
        item.selected = value == speed;
        if (onSpeedChanged)
            item.onTap = [onSpeedChanged, value] { onSpeedChanged(value); };
        entries.emplace_back(std::move(item));
    }
    const QString tooltip = TimelineTexts::speed() + QLatin1Char(' ') + timelineSpeedText(speed);
    ui_kit::UIKitDropdownMenuWithImplicitControllerOptions options;
    options.childBuilder = [this, isLooping, tooltip](QWidget *,
                                                      ui_kit::PopupMenuController *controller) {
        auto *button =
            new TimelineIconButton(UIKitIcon::solid(timeline_glyph::ellipsisVertical),
                                   kFeatureMenuIconSize, kFeatureMenuButtonSide, tooltip);
        button->setObjectName(QStringLiteral("hv-timeline-playback-menu-button"));
        if (isLooping)
            button->setIconColor(QColor::fromRgba(kTimelineAccentRgba));
        QPointer<ui_kit::PopupMenuController> guard(controller);
        button->setAction([guard] {
            if (guard)
                guard->showMenu();
        });
        m_menuButton = button;
        return button;
    };
    options.items = std::move(entries);
    options.width = kFeatureMenuWidth;
    options.verticalMargin = 4;
    auto *menu = new ui_kit::UIKitDropdownMenuWithImplicitController(std::move(options), this);
    m_menuController = menu->controller();
    layout->addWidget(menu);
}

} // namespace kestrum::common
