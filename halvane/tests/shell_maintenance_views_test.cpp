#include "halvane/services/maintenance/maintenance_cubit.h"
#include "halvane/shell/maintenance_views.h"

#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using halvane::services::MaintenanceCubit;
using halvane::services::MaintenanceState;
using halvane::services::MaintenanceStatus;
using namespace std::chrono_literals;
using testing_support::waitUntil;

TEST(MaintenanceBannerTextTest, CountdownDowntimeAndMessageByTier)
{
    const auto state = [](std::chrono::minutes remaining, std::optional<int> duration,
                          std::optional<QString> message) {
        MaintenanceState s;
        s.isScheduled = true;
        s.timeUntilMaintenance = remaining;
        s.estimatedDurationMinutes = duration;
        s.message = std::move(message);
        return s;
    };
    const struct
    {
        const char *name;
        MaintenanceState state;
        const char *text;
    } cases[] = {
        {"urgent", state(10min, 15, std::nullopt),
         "Scheduled maintenance in 10 minutes (est. 15 min downtime)"},
        {"warning with message", state(45min, 5, QStringLiteral("DB upgrade")),
         "Scheduled maintenance in 45 minutes (est. 5 min downtime) \u2014 DB upgrade"},
        {"info", state(120min, 30, std::nullopt),
         "Scheduled maintenance in 2 hours \u2014 Expected downtime: 30 min"},
        {"empty message", state(61min, std::nullopt, QString()),
         "Scheduled maintenance in 1 hour 1 minute"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::maintenanceBannerText(c.state), QString::fromUtf8(c.text));
    }
}

class MaintenanceViewsTest : public ::testing::Test
{
protected:
    std::unique_ptr<MaintenanceCubit> cubitFor(MaintenanceStatus status)
    {
        auto cubit = std::make_unique<MaintenanceCubit>(
            [status]() -> QCoro::Task<MaintenanceStatus> { co_return status; }, clock);
        testing_support::processEvents();
        return cubit;
    }
    MaintenanceStatus scheduledIn(std::chrono::minutes minutes)
    {
        MaintenanceStatus status;
        status.scheduledAt = clock.now().addSecs(std::chrono::seconds(minutes).count());
        status.estimatedDurationMinutes = 20;
        return status;
    }

    kestrum::core::ManualClock clock;
};

TEST_F(MaintenanceViewsTest, BannerColourAndCloseControlFollowTheTier)
{
    {
        auto cubit = cubitFor(scheduledIn(3h));
        QWidget frame;
        auto &banner = *new halvane::MaintenanceWarningBanner(*cubit, &frame);
        frame.show();
        ASSERT_TRUE(waitUntil([&] { return banner.isVisible(); }));
        EXPECT_EQ(banner.palette().color(QPalette::Window).rgba(),
                  halvane::MaintenanceWarningBanner::kInfoColor);
        auto *close =
            banner.findChild<QToolButton *>(QStringLiteral("hv-maintenance-warning-banner-close"));
        ASSERT_TRUE(close->isVisible());
        close->click();
        ASSERT_TRUE(waitUntil([&] { return !banner.isVisible(); }));
    }
    {
        auto cubit = cubitFor(scheduledIn(20min));
        QWidget frame;
        auto &banner = *new halvane::MaintenanceWarningBanner(*cubit, &frame);
        frame.show();
        ASSERT_TRUE(waitUntil([&] { return banner.isVisible(); }));
        EXPECT_EQ(banner.palette().color(QPalette::Window).rgba(),
                  halvane::MaintenanceWarningBanner::kUrgentColor);
        EXPECT_FALSE(
            banner.findChild<QToolButton *>(QStringLiteral("hv-maintenance-warning-banner-close"))
                ->isVisible());
    }
    {
        auto cubit = cubitFor(scheduledIn(48h));
        QWidget frame;
        auto &banner = *new halvane::MaintenanceWarningBanner(*cubit, &frame);
        frame.show();
        testing_support::processEvents();
        EXPECT_FALSE(banner.isVisible());
    }
}

TEST_F(MaintenanceViewsTest, OverlayBlocksTheAppOnlyWhileMaintenanceRuns)
{
    const struct
    {
        const char *name;
        bool active;
        bool dryRun;
        bool blocks;
    } cases[] = {
        {"running", true, false, true},
        {"dry run", true, true, false},
        {"not running", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceStatus status;
        status.isActive = c.active;
        status.dryRun = c.dryRun;
        status.message = QStringLiteral("Back soon");
        status.estimatedDurationMinutes = 15;
        auto cubit = cubitFor(status);

        QWidget app;
        app.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("below"), &app);
        button->setGeometry(app.rect());
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        auto *overlay = new halvane::MaintenanceOverlay(*cubit, &app);
        app.show();
        testing_support::processEvents();

        EXPECT_EQ(overlay->isVisible(), c.blocks);
        QWidget *hit = app.childAt(app.rect().center());
        const bool reachesButton = hit == button;
        EXPECT_EQ(reachesButton, !c.blocks);
        if (c.blocks) {
            EXPECT_EQ(overlay->geometry(), app.rect());
            EXPECT_EQ(overlay->findChild<QLabel *>(QStringLiteral("hv-maintenance-overlay-message"))
                          ->text(),
                      QStringLiteral("Back soon"));
            EXPECT_EQ(
                overlay->findChild<QLabel *>(QStringLiteral("hv-maintenance-overlay-duration"))
                    ->text(),
                QStringLiteral("Estimated duration: 15 minutes"));
            // The tool icon takes the theme's warning colour.
            EXPECT_EQ(overlay->findChild<QLabel *>(QStringLiteral("hv-maintenance-overlay-icon"))
                          ->palette()
                          .color(QPalette::WindowText),
                      kestrum::ui_kit::UIKitColor::getWarning1(overlay));
        }
    }
}

} // namespace
