// The multi-window view offscreen: slots, full screen, resize handles, title-bar drags onto the
// drop zones, and windows that keep their widget (and its state) through every change.

#include "kestrum_common/multi_windows/multi_window_view.h"
#include "kestrum_common/multi_windows/window_with_content_frame.h"
#include "kestrum_common/utils/debug_cubit.h"
#include "multi_windows_test_support.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrum::common;
using namespace multi_windows_test;

namespace {

// Content that counts presses of its button, to show that a window keeps its state.
class CountingContent final : public QWidget
{
public:
    CountingContent()
    {
        auto *layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Press"), this);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this] { ++count; });
    }
    QPushButton *button = nullptr;
    int count = 0;
};

// Counts reparenting of a widget.
class ParentChangeCounter final : public QObject
{
public:
    int changes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++changes;
        return false;
    }
};

MultiWindowTreeNodePtr framedWindow(const char *id, double rate, bool minimized = false)
{
    WindowWithContentFrameOptions options;
    options.titleConfig = MultiWindowContentFrameTitleConfig::withText(QString::fromLatin1(id));
    options.elementId = textId(id);
    options.child = new CountingContent;
    options.canMinimize = true;
    options.showMenu = true;
    return window(id, rate, minimized, new WindowWithContentFrame(std::move(options)));
}

// A shown top-level host whose only child is the view at (0, 0), so view and window
// coordinates are the same.
struct ViewHost
{
    ViewHost(MultiWindowTreeNodePtr tree, QSize size, bool dark = false,
             const DebugCubit *debug = nullptr)
        : controller(std::make_unique<MultiWindowLayoutControllerCubit>(std::move(tree)))
    {
        host = std::make_unique<QWidget>();
        kestrum::ui_kit::UIKitTheme::install(host.get(),
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        view = new MultiWindowView({controller.get()}, debug, host.get());
        host->resize(size);
        view->resize(size);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    ~ViewHost()
    {
        host.reset();
        controller.reset();
    }
    [[nodiscard]] QWidget *widgetOf(const char *id) const
    {
        const auto node = controller->nodeByElementId(textId(id));
        return node ? node->value()->contentCell()->widget() : nullptr;
    }
    [[nodiscard]] WindowWithContentFrame *frameOf(const char *id) const
    {
        return qobject_cast<WindowWithContentFrame *>(widgetOf(id));
    }
    [[nodiscard]] QWindow *window() const { return host->windowHandle(); }
    [[nodiscard]] QString shape() const { return shapeOf(*controller->state().elements); }
    // Presses on the title bar of a window, away from its title and buttons.
    void pressTitleBar(const char *id) const
    {
        const QWidget *bar = frameOf(id)->titleBar();
        const QPoint at = bar->mapTo(host.get(), QPoint(bar->width() / 3, bar->height() / 2));
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
    }
    void dragTitleBarTo(const char *id, QPoint to) const
    {
        pressTitleBar(id);
        QTest::mouseMove(window(), to);
        QTest::mouseMove(window(), to);
    }
    void saveGrab(const QString &name) const
    {
        const QByteArray folder = qgetenv("HALVANE_MULTI_WINDOW_PNG_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        host->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name +
                          QStringLiteral(".png"));
    }

    std::unique_ptr<MultiWindowLayoutControllerCubit> controller;
    std::unique_ptr<QWidget> host;
    MultiWindowView *view = nullptr;
};

} // namespace

TEST(MultiWindowView, SlotsFollowTheRatesOfVisibleWindows)
{
    {
        ViewHost f(box(kRow, 1, {window("A", 0.5, true), window("B", 0.25), window("C", 0.25)}),
                   {1000, 600});
        EXPECT_EQ(f.widgetOf("B")->geometry(), QRect(0, 0, 500, 600));
        EXPECT_EQ(f.widgetOf("C")->geometry(), QRect(500, 0, 500, 600));
        EXPECT_FALSE(f.widgetOf("A")->isVisible());
        EXPECT_TRUE(f.widgetOf("A")) << "a minimized window stays alive";
    }
    ViewHost f(box(kColumn, 1, {window("A", 0.6), window("B", 0.4)}), {400, 500});
    EXPECT_EQ(f.widgetOf("A")->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(f.widgetOf("B")->geometry(), QRect(0, 300, 400, 200));
    // One handle inside each window along their shared boundary.
    const auto handles = f.view->visibleResizeHandles();
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(handles[0]->geometry(), QRect(0, 294, 400, 6));
    EXPECT_EQ(handles[1]->geometry(), QRect(0, 300, 400, 6));
}

TEST(MultiWindowView, FullScreenWindowFillsTheBoxAndHidesTheRestAndEveryHandle)
{
    ViewHost f(box(kRow, 1, {window("A", 0.4), window("B", 0.3), window("C", 0.3)}), {900, 400});
    EXPECT_EQ(f.view->visibleResizeHandles().size(), 4u);
    f.controller->enterFullScreen(textId("B"));
    EXPECT_EQ(f.widgetOf("B")->geometry(), QRect(0, 0, 900, 400));
    EXPECT_TRUE(f.widgetOf("B")->isVisible());
    EXPECT_FALSE(f.widgetOf("A")->isVisible());
    EXPECT_FALSE(f.widgetOf("C")->isVisible());
    EXPECT_TRUE(f.view->visibleResizeHandles().empty());
    f.controller->exitFullScreen();
    EXPECT_TRUE(f.widgetOf("A")->isVisible());
    EXPECT_EQ(f.widgetOf("B")->geometry(), QRect(360, 0, 270, 400));
    EXPECT_EQ(f.view->visibleResizeHandles().size(), 4u);
}

TEST(MultiWindowView, EmptyLayoutShowsAddWindows)
{
    {
        ViewHost f(box(kColumn, 1, {}), {300, 200});
        EXPECT_TRUE(f.view->emptyLabel()->isVisible());
        EXPECT_EQ(f.view->emptyLabel()->text(), QStringLiteral("Add windows"));
    }
    ViewHost f(box(kRow, 1, {framedWindow("A", 1)}), {300, 200});
    EXPECT_FALSE(f.view->emptyLabel()->isVisible());
    f.controller->onWindowDragStarted(textId("A"));
    EXPECT_TRUE(f.view->emptyLabel()->isVisible());
    EXPECT_FALSE(f.widgetOf("A")) << "the dragged window left the tree";
    f.controller->onWindowDragCancelled();
    EXPECT_FALSE(f.view->emptyLabel()->isVisible());
    EXPECT_TRUE(f.widgetOf("A")->isVisible());
}

TEST(MultiWindowView, WindowKeepsItsWidgetAndStateThroughEveryChange)
{
    ViewHost f(box(kRow, 1, {framedWindow("A", 0.5), framedWindow("B", 0.5)}), {800, 400});
    QWidget *frame = f.widgetOf("A");
    auto *content = static_cast<CountingContent *>(f.frameOf("A")->content());
    QTest::mouseClick(content->button, Qt::LeftButton);
    QTest::mouseClick(content->button, Qt::LeftButton);
    ASSERT_EQ(content->count, 2);
    ParentChangeCounter reparented;
    frame->installEventFilter(&reparented);
    bool destroyed = false;
    QObject::connect(frame, &QObject::destroyed, [&destroyed] { destroyed = true; });
    const auto childrenBefore = f.view->children().size();

    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(f.widgetOf("A"), frame);
        EXPECT_EQ(frame->parentWidget(), f.view);
        EXPECT_EQ(content->count, 2);
        EXPECT_EQ(reparented.changes, 0);
    };
    // A resize gesture on the handle between the two: every move publishes a state.
    const auto handles = f.view->visibleResizeHandles();
    ASSERT_EQ(handles.size(), 2u);
    const QPoint grip = handles[0]->geometry().center();
    QTest::mousePress(f.window(), Qt::LeftButton, {}, grip);
    int published = 0;
    QObject::connect(f.controller.get(), &kestrum::core::StateHolder::stateChanged,
                     [&published] { ++published; });
    for (int x = 390; x >= 300; x -= 10)
        QTest::mouseMove(f.window(), QPoint(x, 200));
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_GE(published, 9);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 300, 400));
    EXPECT_EQ(f.view->children().size(), childrenBefore) << "no widget made for a resize";
    check("resize");

    f.dragTitleBarTo("A", QPoint(790, 200));
    EXPECT_FALSE(frame->isVisible());
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(790, 200));
    EXPECT_EQ(f.shape(), QStringLiteral("r(B A)"));
    check("drag");

    f.controller->moveToTrayByElementId(textId("A"));
    EXPECT_FALSE(frame->isVisible());
    f.controller->removeFromTrayByElementId(textId("A"));
    EXPECT_TRUE(frame->isVisible());
    check("tray");

    f.controller->enterFullScreen(textId("A"));
    EXPECT_EQ(frame->geometry(), f.view->rect());
    f.controller->exitFullScreen();
    check("full screen");
}

TEST(MultiWindowView, TitleBarDragsDropOnTheZoneUnderThePointer)
{
    struct Case
    {
        const char *name;
        QPoint to;
        MultiWindowDropPattern pattern;
        const char *shape;
    };
    const Case cases[] = {
        {"top split half", {200, 40}, MultiWindowDropPattern::splitHalf, "r(c(D T) E)"},
        {"top add to edge", {200, 15}, MultiWindowDropPattern::addToEdge, "r(c(D T) E)"},
        {"full length of the root's top",
         {200, 4},
         MultiWindowDropPattern::fullLength,
         "c(D r(T E))"},
        {"full length between T and E", {396, 150}, MultiWindowDropPattern::fullLength, "r(T D E)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Once D leaves its column, T holds the left 400 x 300.
        ViewHost f(box(kRow, 1,
                       {framedWindow("T", 0.5),
                        box(kColumn, 0.5, {framedWindow("D", 0.5), framedWindow("E", 0.5)})}),
                   {800, 300});
        f.dragTitleBarTo("D", c.to);
        ASSERT_TRUE(f.view->isDragging());
        EXPECT_EQ(f.widgetOf("T")->geometry(), QRect(0, 0, 400, 300));
        const auto zone = f.view->hoveredZone();
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->pattern, c.pattern);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, c.to);
        EXPECT_FALSE(f.view->isDragging());
        EXPECT_FALSE(f.controller->state().dragInfo);
        EXPECT_EQ(f.shape(), QString::fromLatin1(c.shape));
        EXPECT_TRUE(f.widgetOf("D")->isVisible());
    }
}

TEST(MultiWindowView, BothFullLengthZonesOfABoundaryLightUp)
{
    ViewHost f(box(kRow, 1,
                   {framedWindow("T", 0.5),
                    box(kColumn, 0.5, {framedWindow("D", 0.5), framedWindow("E", 0.5)})}),
               {800, 300});
    f.dragTitleBarTo("D", QPoint(100, 150));
    const QImage before = f.host->grab().toImage();
    QTest::mouseMove(f.window(), QPoint(396, 150));
    const QImage after = f.host->grab().toImage();
    const auto zones = f.view->slotLayout().fullLengthZones;
    int lit = 0;
    for (const auto &zone : zones)
        lit += f.view->dropZoneOverlay()->isHighlighted(zone) ? 1 : 0;
    EXPECT_EQ(lit, 2);
    const qreal ratio = f.host->devicePixelRatioF();
    for (const QPoint probe : {QPoint(396, 150), QPoint(404, 150)})
        EXPECT_NE(before.pixel(probe * ratio), after.pixel(probe * ratio)) << probe.x();
    EXPECT_EQ(before.pixel(QPoint(380, 150) * ratio), after.pixel(QPoint(380, 150) * ratio));
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(404, 150));
    EXPECT_EQ(f.shape(), QStringLiteral("r(T D E)"));
}

TEST(MultiWindowView, DropOutsideEveryZoneRestoresTheLayout)
{
    ViewHost f(box(kRow, 1, {framedWindow("A", 0.6), framedWindow("B", 0.4)}), {600, 300});
    const auto before = f.controller->state().elements;
    f.dragTitleBarTo("A", QPoint(300, 150));
    EXPECT_EQ(f.shape(), QStringLiteral("r(B)"));
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(f.controller->state().dragInfo);
    EXPECT_EQ(f.shape(), QStringLiteral("r(A B)"));
    EXPECT_NEAR(f.controller->state().elements->child(0)->rate(), 0.6, 1e-9);
    EXPECT_EQ(f.widgetOf("A")->geometry(), QRect(0, 0, 360, 300));
}

TEST(MultiWindowView, FullScreenIsToggledByDoubleClickAndBlocksDragging)
{
    ViewHost f(box(kRow, 1, {framedWindow("A", 0.5), framedWindow("B", 0.5)}), {600, 300});
    auto *bar = f.frameOf("A")->titleBar();
    EXPECT_TRUE(bar->enterFullScreenButton()->isVisibleTo(bar));
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, 12));
    EXPECT_TRUE(f.controller->isFullScreen(textId("A")));
    EXPECT_TRUE(bar->exitFullScreenButton()->isVisibleTo(bar));
    EXPECT_FALSE(bar->enterFullScreenButton()->isVisibleTo(bar));

    f.dragTitleBarTo("A", QPoint(500, 150));
    EXPECT_FALSE(f.view->isDragging());
    EXPECT_FALSE(f.controller->state().dragInfo);
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(500, 150));

    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, 12));
    EXPECT_FALSE(f.controller->state().fullScreenNode);
    EXPECT_TRUE(bar->enterFullScreenButton()->isVisibleTo(bar));
}

TEST(MultiWindowView, FrameButtonsFollowItsOptions)
{
    ViewHost f(box(kRow, 1, {framedWindow("A", 0.5), window("B", 0.5)}), {600, 300});
    WindowWithContentFrameOptions bare;
    bare.titleConfig = MultiWindowContentFrameTitleConfig::withText(QStringLiteral("Bare"));
    bare.elementId = textId("bare");
    WindowWithContentFrame plain(std::move(bare));
    EXPECT_FALSE(plain.findChild<QWidget *>(QStringLiteral("hv-multi-window-frame-minimize")));
    EXPECT_FALSE(plain.findChild<QWidget *>(QStringLiteral("hv-multi-window-frame-close")));
    EXPECT_FALSE(plain.findChild<QWidget *>(QStringLiteral("hv-multi-window-frame-menu")));
    EXPECT_TRUE(plain.findChild<QWidget *>(QStringLiteral("hv-multi-window-frame-fullscreen")));
    EXPECT_TRUE(qobject_cast<WireframeView *>(plain.content()))
        << "a frame without content shows the placeholder";

    auto *minimize =
        f.frameOf("A")->findChild<QWidget *>(QStringLiteral("hv-multi-window-frame-minimize"));
    ASSERT_TRUE(minimize);
    QTest::mouseClick(minimize, Qt::LeftButton, {}, minimize->rect().center());
    ASSERT_EQ(f.controller->state().tray.size(), 1u);
    EXPECT_FALSE(f.widgetOf("A")->isVisible());
    EXPECT_EQ(f.widgetOf("B")->geometry(), QRect(0, 0, 600, 300));
}

TEST(MultiWindowView, DebugSwitchesTintZonesAndHandles)
{
    // The resize-areas switch is process-wide: it is put back for the other tests.
    const bool resizeAreasBefore = debug_switches::showResizeAreas();
    DebugCubit debug;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ViewHost f(box(kRow, 1,
                       {framedWindow("T", 0.5),
                        box(kColumn, 0.5, {framedWindow("D", 0.5), framedWindow("E", 0.5)})}),
                   {800, 300}, dark, &debug);
        const qreal ratio = f.host->devicePixelRatioF();
        const QImage plain = f.host->grab().toImage();
        if (!debug.state().multiWindowConfigShowAddToEdgeAreas) {
            debug.toggleMultiWindowConfigShowAddToEdgeAreas();
            debug.toggleMultiWindowConfigShowSplitHalfAreas();
            debug.toggleMultiWindowConfigShowFullLengthAreas();
            debug.toggleMultiWindowConfigShowResizeAreas();
        }
        // The resize band between T and the column is magenta.
        const QColor handle = f.host->grab().toImage().pixelColor(QPoint(398, 150) * ratio);
        EXPECT_GT(handle.red(), 150);
        EXPECT_GT(handle.blue(), 150);
        EXPECT_LT(handle.green(), 120);
        f.saveGrab(dark ? QStringLiteral("multi_window_debug_handles_dark")
                        : QStringLiteral("multi_window_debug_handles_light"));

        f.dragTitleBarTo("D", QPoint(200, 150));
        const QImage tinted = f.host->grab().toImage();
        f.saveGrab(dark ? QStringLiteral("multi_window_debug_zones_dark")
                        : QStringLiteral("multi_window_debug_zones_light"));
        // The add-to-edge band of T is tinted orange: more red than before, not more blue.
        const QColor band = tinted.pixelColor(QPoint(100, 14) * ratio);
        const QColor under = plain.pixelColor(QPoint(100, 14) * ratio);
        EXPECT_NE(band, under);
        EXPECT_GE(band.red() - band.blue(), under.red() - under.blue());
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(-10, -10));
    }
    debug_switches::setShowResizeAreas(resizeAreasBefore);
}
