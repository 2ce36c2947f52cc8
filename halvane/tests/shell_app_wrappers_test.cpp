#include "frame_test_support.h"

#include "halvane/services/licenses/licenses_cubit.h"
#include "halvane/shell/app_wide_wrappers.h"
#include "halvane/shell/licenses_loader.h"
#include "halvane/shell/performance_graph.h"
#include "halvane/shell/webgpu_staff_restriction_enforcer.h"

#include "platform/console/console_print.h"
#include "testing/test_helpers.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>

namespace {

using frame_test::Kind;
using halvane::FrameCostHistory;
using halvane::HvPerformanceOverlay;
using testing_support::HttpResponse;
using testing_support::processEvents;
using testing_support::waitUntil;

using AppWrappersTest = frame_test::FrameFixture;

TEST_F(AppWrappersTest, PerformanceGraphOnlyForStaffWhoSwitchedItOnAndSignOutResetsSwitches)
{
    QWidget host;
    host.resize(800, 500);
    host.show();
    HvPerformanceOverlay overlay(currentUserBloc, debug, &host);
    debug.toggleShowPerformanceOverlay();
    debug.toggleShowStaffBanner();
    processEvents();

    // Not staff: never shown, whatever the switch says.
    signIn(Kind::customer);
    EXPECT_FALSE(overlay.overlayShown());
    EXPECT_EQ(host.findChild<halvane::PerformanceGraph *>(), nullptr);

    signIn(Kind::staffCustomer);
    // Losing access (customer to staff is gaining) changed nothing yet: switch it back on.
    if (!debug.state().showPerformanceOverlay)
        debug.toggleShowPerformanceOverlay();
    ASSERT_TRUE(waitUntil([&] { return overlay.graph() != nullptr; }));
    halvane::PerformanceGraph *graph = overlay.graph();
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->geometry().right(), host.rect().right()) << "in the top-right corner";
    EXPECT_EQ(graph->y(), 0);
    EXPECT_TRUE(graph->testAttribute(Qt::WA_TransparentForMouseEvents));
    host.resize(1000, 500);
    processEvents();
    EXPECT_EQ(graph->geometry().right(), host.rect().right()) << "follows the host's size";

    // The switch off hides it; on again shows it.
    debug.toggleShowPerformanceOverlay();
    EXPECT_TRUE(waitUntil([&] { return overlay.graph() == nullptr; }));
    debug.toggleShowPerformanceOverlay();
    ASSERT_TRUE(waitUntil([&] { return overlay.graph() != nullptr; }));

    // Signing out: gone, and every switch back to its initial value.
    signIn(Kind::none);
    EXPECT_TRUE(waitUntil([&] { return overlay.graph() == nullptr; }));
    EXPECT_TRUE(
        waitUntil([&] { return debug.state() == kestrum::common::DebugCubitState::initial(); }));
    EXPECT_EQ(host.findChild<halvane::PerformanceGraph *>(), nullptr);
}

TEST(FrameCostHistoryTest, KeepsTheLastSamplesOldestFirstWithTheirAverageAndMaximum)
{
    FrameCostHistory history;
    EXPECT_EQ(history.size(), 0u);
    EXPECT_EQ(history.average(), 0.0);
    EXPECT_EQ(history.maximum(), 0.0);
    // More samples than the ring holds: the oldest are dropped, the sum follows.
    const std::size_t total = FrameCostHistory::kCapacity + 30;
    for (std::size_t i = 0; i < total; ++i)
        history.add(double(i));
    ASSERT_EQ(history.size(), FrameCostHistory::kCapacity);
    EXPECT_EQ(history.at(0), 30.0);
    EXPECT_EQ(history.at(FrameCostHistory::kCapacity - 1), double(total - 1));
    const double first = 30.0;
    const double last = double(total - 1);
    EXPECT_DOUBLE_EQ(history.average(), (first + last) / 2.0);
    EXPECT_EQ(history.maximum(), last);
}

TEST(PerformanceGraphTest, TimesTheFramesOfItsWindowWhileShown)
{
    QWidget window;
    window.resize(400, 300);
    auto *graph = new halvane::PerformanceGraph(&window);
    window.show();
    processEvents();
    const std::size_t before = graph->history().size();
    for (int i = 0; i < 5; ++i) {
        window.update();
        processEvents();
    }
    EXPECT_TRUE(waitUntil([&] { return graph->history().size() > before; }));
    // Hidden, it stops measuring.
    graph->hide();
    processEvents();
    const std::size_t hidden = graph->history().size();
    for (int i = 0; i < 3; ++i) {
        window.update();
        processEvents();
    }
    EXPECT_EQ(graph->history().size(), hidden);
}

TEST_F(AppWrappersTest, WebGpuRestrictionReactsOnlyToChangesOfTheStaffFlag)
{
    halvane::WebGPUStaffRestrictionEnforcer enforcer(currentUserBloc);
    EXPECT_FALSE(halvane::WebGpuRenderer::isAvailable());
    struct Step
    {
        Kind kind;
        const char *name;
        std::optional<bool> staff;
        int reactions;
    };
    const Step steps[] = {
        {Kind::staffCustomer, "ann", true, 1},
        {Kind::staffCoworker, "bob", true, 1}, // another staff user: the flag stays
        {Kind::customer, "bob", false, 2},
        {Kind::otherType, "cy", false, 2}, // no staff field counts as not staff
        {Kind::none, "", std::nullopt, 3},
        {Kind::none, "", std::nullopt, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        signIn(step.kind, QString::fromLatin1(step.name));
        EXPECT_TRUE(waitUntil([&] { return enforcer.staffFlag() == step.staff; }));
        processEvents();
        EXPECT_EQ(enforcer.reactions(), step.reactions);
    }
}

// The licence list from the service on 127.0.0.1 and the loader over it.
class LicensesLoaderTest : public frame_test::FrameFixture
{
protected:
    halvane::services::LicensesRepository repository{*swagger};
    QStringList built;

    halvane::LicensesLoader::Builder builder()
    {
        return [this](QWidget *context, const std::vector<kestrum::api::License> &licenses) {
            QStringList names;
            for (const auto &license : licenses)
                names << license.name;
            built << names.join(QLatin1Char(','));
            auto *field = new QLabel(names.join(QLatin1Char(',')), context);
            field->setObjectName(QStringLiteral("probe-licence-field"));
            return field;
        };
    }
};

TEST_F(LicensesLoaderTest, ProgressWhileLoadingThenTheFieldWithTheList)
{
    HttpResponse answer = HttpResponse::json(200, R"({"next":null,"previous":null,
                      "results":[{"name":"CC-BY"},{"name":"MIT"}]})");
    answer.delayMs = 150;
    service.route("GET", "/licenses/", answer);
    halvane::services::LicensesCubit cubit(repository);
    halvane::LicensesLoader loader(cubit, builder());
    loader.show();
    auto *progress = loader.content();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->objectName(), QStringLiteral("hv-licenses-loader-progress"));
    EXPECT_TRUE(built.isEmpty()) << "the field is not built while the list loads";

    ASSERT_TRUE(waitUntil([&] {
        return loader.content() &&
               loader.content()->objectName() == QStringLiteral("probe-licence-field");
    }));
    EXPECT_EQ(built, QStringList{"CC-BY,MIT"});
    EXPECT_TRUE(loader.content()->isVisible());
    EXPECT_EQ(loader.findChildren<QLabel *>(QStringLiteral("probe-licence-field")).size(), 1);
}

TEST_F(LicensesLoaderTest, FailedLoadShowsTheRedErrorIconAndNothingOfTheError)
{
    service.route("GET", "/licenses/",
                  HttpResponse::json(500, R"({"detail":"secret-internal-trace"})"));
    const auto previous = platform::setDebugPrintSink([](const QString &) {});
    halvane::services::LicensesCubit cubit(repository);
    halvane::LicensesLoader loader(cubit, builder());
    loader.show();
    ASSERT_TRUE(waitUntil([&] { return cubit.state().licenses.hasError(); }));
    platform::setDebugPrintSink(previous);
    ASSERT_TRUE(waitUntil([&] {
        return loader.content() &&
               loader.content()->objectName() == QStringLiteral("hv-licenses-loader-error");
    }));
    auto *icon = qobject_cast<QLabel *>(loader.content());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->text().contains(QStringLiteral("secret")));
    EXPECT_EQ(icon->palette().color(QPalette::WindowText),
              kestrum::ui_kit::UIKitColor::getDanger1(icon));
    EXPECT_TRUE(built.isEmpty());
}

} // namespace
