// Renders the layered timeline and both sections of the frame-based timeline bar in light and
// dark mode into PNG files (offscreen), for review: timeline_gallery <output folder>.

#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_interval_layer.h"
#include "kestrum_common/timeline/timeline_view.h"
#include "kestrum_common/unified_timeline/unified_timeline_controls.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

using namespace kestrum::common;

namespace {

struct GalleryLogEntry
{
    std::int64_t start;
    QString text;
};

constexpr std::int64_t kGalleryStart = 1'700'000'000'000'000'000LL;

TimelineLayerPtr galleryLogLayer(const QString &id, QColor colour, int count, int seed)
{
    auto entries = std::make_shared<std::vector<GalleryLogEntry>>();
    std::int64_t t = kGalleryStart;
    for (int i = 0; i < count; ++i) {
        entries->push_back({t, QStringLiteral("%1 #%2").arg(id).arg(i)});
        t += (700 + (i * 37 + seed * 13) % 2300) * 1'000'000LL;
    }
    return std::make_shared<TimelineIntervalLayer<GalleryLogEntry>>(
        id, colour, 22, std::move(entries),
        TimelineIntervalLayer<GalleryLogEntry>::Accessors{
            [](const GalleryLogEntry &e) { return e.start; },
            [colour](const GalleryLogEntry &) { return colour; },
            [](const GalleryLogEntry &e) { return e.text; },
            [](const GalleryLogEntry &e) { return e.text; }},
        [id](QWidget *parent) { return new QLabel(id, parent); });
}

QWidget *galleryLayered(TimelineController &controller)
{
    const auto persona = std::make_shared<TimelineGroupLayer>(
        QStringLiteral("driver"), QColor(0xFF3B82F6), 24,
        std::vector<TimelineLayerPtr>{galleryLogLayer(QStringLiteral("speech"), 0xFF3B82F6, 30, 1),
                                      galleryLogLayer(QStringLiteral("gaze"), 0xFF10B981, 40, 2)},
        [](QWidget *parent) { return new QLabel(QStringLiteral("Driver"), parent); });
    const auto system = std::make_shared<TimelineGroupLayer>(
        QStringLiteral("system"), QColor(0xFFF59E0B), 24,
        std::vector<TimelineLayerPtr>{galleryLogLayer(QStringLiteral("events"), 0xFFF59E0B, 25, 3)},
        [](QWidget *parent) { return new QLabel(QStringLiteral("System"), parent); });
    TimelineViewOptions options;
    options.layers = {persona, system};
    options.labelColumnWidth = 180;
    auto *view = new TimelineView(controller, std::move(options));
    controller.setRange(kGalleryStart, kGalleryStart + 60'000'000'000LL);
    controller.setBufferedRange(controller.state().startTime,
                                controller.state().startTime + 38'000'000'000LL);
    controller.setVisibleRange(controller.state().startTime + 5'000'000'000LL,
                               controller.state().startTime + 35'000'000'000LL);
    controller.seek(controller.state().startTime + 12'345'000'000LL);
    view->resize(900, 220);
    return view;
}

UnifiedTimelineInputs galleryBarInputs(bool strip)
{
    UnifiedTimelineInputs inputs;
    UnifiedTimelineConfig &config = inputs.config;
    config.showFrameStrip = strip;
    config.showTimelineSlider = true;
    config.showFeatureBar = true;
    config.showCameraLockToggle = config.showMapViewToggle = true;
    config.showNavigationStrategySelector = true;
    config.showCuboidIndicators = strip;
    config.showStopButton = config.showStepButtons = config.showPlayBackwardButton = true;
    config.showSpeedControl = config.showLoopToggle = config.showFrameCounter = true;
    inputs.state = UnifiedTimelineState::fromPlayback(12, std::chrono::milliseconds(480), false,
                                                      true, 60, 1.0, 0.2);
    inputs.state.totalDuration = std::chrono::milliseconds(2400);
    inputs.state.has3dData = true;
    inputs.state.hasHiddenFrames = true;
    for (int i = 0; i < 60; ++i) {
        TimelineFrameData frame;
        frame.frameNumber = i;
        frame.label = QString::number(i);
        frame.visibility = i % 7 == 3 ? FrameVisibilityState::hidden
                           : i > 50   ? FrameVisibilityState::notLoaded
                                      : FrameVisibilityState::visible;
        frame.isSelected = i == 12;
        frame.hasCuboid = i >= 8 && i <= 20;
        frame.isActiveFrame = i == 12;
        frame.hasUniqueSize = i == 15;
        if (i == 9)
            frame.loadError = FrameLoadError{"Failed to load labels", "Retry", "Retrying…"};
        inputs.state.frames.push_back(frame);
    }
    inputs.callbacks.onPlayPause = [] {};
    inputs.callbacks.onStepBackward = inputs.callbacks.onStepForward = [] {};
    inputs.callbacks.onStop = inputs.callbacks.onToggleLoop = [] {};
    inputs.callbacks.onToggleCameraLock = inputs.callbacks.onToggleMapView = [] {};
    inputs.frameJump =
        TimelineFrameJumpConfig{[](int) {}, nullptr, [](int) { return std::optional<QString>(); }};
    return inputs;
}

void galleryWrite(QWidget *host, const QString &path)
{
    host->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    host->grab().save(path);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrum::ui_kit::UIKitFonts::ensureLoaded();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    kestrum::core::ManualClock clock;
    for (const bool dark : {false, true}) {
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto makeHost = [&] {
            auto *host = new QWidget;
            kestrum::ui_kit::UIKitScope::setClock(host, clock);
            kestrum::ui_kit::UIKitTheme::install(
                host, dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                           : kestrum::ui_kit::UIKitTheme::getLightTheme());
            auto *layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            return host;
        };
        {
            QWidget *host = makeHost();
            TimelineController controller(clock);
            QWidget *view = galleryLayered(controller);
            host->layout()->addWidget(view);
            host->resize(900, 220);
            galleryWrite(host, out + QStringLiteral("/layered_timeline_%1.png").arg(mode));
            delete host;
        }
        for (const bool strip : {true, false}) {
            QWidget *host = makeHost();
            host->layout()->addWidget(new UnifiedTimelineControls(galleryBarInputs(strip)));
            host->resize(900, UnifiedTimelineControls::heightFor(galleryBarInputs(strip).config,
                                                                 std::nullopt));
            galleryWrite(
                host,
                out + QStringLiteral("/unified_timeline_%1_%2.png")
                          .arg(strip ? QStringLiteral("strip") : QStringLiteral("playback"), mode));
            delete host;
        }
    }
    return 0;
}
