#include "halvane/common/views/small_shared_views.h"
#include "halvane/i18n/s.h"
#include "halvane/pages/page_table.h"
#include "halvane/routing/route_paths.h"
#include "halvane/shell/history_list_page_content.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using halvane::FloatingTopBarScrollView;
using halvane::HistoryListPageContent;
using halvane::HistoryListPageParts;
using testing_support::processEvents;

std::shared_ptr<const halvane::TaskHistoryPath> taskHistoryOf(const QString &handle)
{
    return std::make_shared<halvane::TaskHistoryPath>(halvane::ProfilePath(handle));
}

// The page's parts recorded: which profile was asked for, with which user the history was
// built; the loader either hands a user over at once or reports the failed load.
class HistoryPageTest : public ::testing::Test
{
protected:
    HistoryListPageParts parts;
    QStringList asked;
    bool loadFails = false;

    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
        parts.profileUser = [this](const halvane::RoutePath &path,
                                   HistoryListPageParts::Builder builder,
                                   QWidget *parent) -> QWidget * {
            asked << QStringLiteral("user ") + path.fullUrl();
            if (loadFails)
                return new halvane::PageNotFoundPathView(parent);
            kestrum::api::User user;
            user.username = QStringLiteral("ann");
            return builder(parent, user);
        };
        parts.profileHeader = [this](const halvane::RoutePath &path, QWidget *) -> QWidget * {
            asked << QStringLiteral("header ") + path.fullUrl();
            auto *header = new QLabel(QStringLiteral("Ann"));
            header->setFixedHeight(60);
            return header;
        };
        parts.taskHistory = [this](const kestrum::api::User &user, QWidget *) -> QWidget * {
            asked << QStringLiteral("history ") + user.username.value_or(QString());
            auto *history = new QLabel(QStringLiteral("tasks"));
            history->setObjectName(QStringLiteral("probe-history"));
            return history;
        };
        halvane::setHistoryListPageParts(&parts);
    }
    void TearDown() override { halvane::setHistoryListPageParts(nullptr); }

    std::unique_ptr<QWidget> showPage(const QString &handle)
    {
        const auto content = halvane::PageTable().pageContent(taskHistoryOf(handle));
        EXPECT_NE(dynamic_cast<const HistoryListPageContent *>(content.get()), nullptr);
        std::unique_ptr<QWidget> state(content->createState());
        state->resize(900, 700);
        state->show();
        processEvents();
        return state;
    }
};

TEST_F(HistoryPageTest, DeclaresTheFullToolbarWithOnlyTheStandardButtons)
{
    const halvane::RoutePageFrameConfig config = HistoryListPageContent::frameConfig();
    EXPECT_FALSE(config.isDefault()) << "present builders give the toolbar";
    EXPECT_TRUE(halvane::ToolbarConfig::build(config.toolbarConfig.leftItemsBuilder).isEmpty());
    EXPECT_TRUE(halvane::ToolbarConfig::build(config.toolbarConfig.rightItemsBuilder).isEmpty());
    EXPECT_TRUE(config.showAddNewButton);
    EXPECT_FALSE(config.minimalToolbar);
}

TEST_F(HistoryPageTest, LoadsTheProfilesUserThenShowsHeaderAndHistoryInThePhoneFrame)
{
    const auto page = showPage(QStringLiteral("ann"));
    const QString address = taskHistoryOf(QStringLiteral("ann"))->fullUrl();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("user ") + address,
                                  QStringLiteral("header ") + address, "history ann"}));
    auto *view = page->findChild<FloatingTopBarScrollView *>();
    ASSERT_NE(view, nullptr);
    auto *device = page->findChild<kestrum::ui_kit::UIKitMockDevice *>(
        QStringLiteral("hv-task-history-device"));
    ASSERT_NE(device, nullptr);
    auto *history = page->findChild<QLabel *>(QStringLiteral("probe-history"));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(device->isAncestorOf(history));
    EXPECT_TRUE(view->topBar()->isVisible());
}

TEST_F(HistoryPageTest, WithoutTheProfileOrItsLoaderTheNotFoundViewShows)
{
    struct Case
    {
        const char *name;
        bool loaderMissing;
        bool loadFails;
    };
    for (const Case &entry : {Case{"failed load", false, true}, Case{"no loader", true, false}}) {
        SCOPED_TRACE(entry.name);
        loadFails = entry.loadFails;
        if (entry.loaderMissing)
            parts.profileUser = nullptr;
        const auto page = showPage(QStringLiteral("ghost"));
        EXPECT_NE(page->findChild<halvane::PageNotFoundPathView *>(), nullptr);
        EXPECT_EQ(page->findChild<kestrum::ui_kit::UIKitMockDevice *>(), nullptr);
    }
}

TEST_F(HistoryPageTest, PageTableRejectsAPathOfAnotherClassForThisPage)
{
    try {
        (void)halvane::makeHistoryListPage(halvane::makeRoutePath<halvane::LoginPath>());
        FAIL() << "no error";
    } catch (const std::invalid_argument &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral("Cannot build content for path: ")));
    }
}

TEST(FloatingTopBarTest, BarSlidesAwayScrollingDownAndSnapsBackScrollingUp)
{
    auto *bar = new QLabel(QStringLiteral("bar"));
    bar->setFixedHeight(50);
    auto *content = new QWidget;
    content->setFixedSize(300, 3000);
    FloatingTopBarScrollView view(bar, content);
    view.resize(400, 500);
    view.show();
    processEvents();
    QScrollBar *scroll = view.scrollArea()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 1000);
    EXPECT_EQ(view.barOffset(), 0);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, 50));

    struct Step
    {
        int value;
        int offset;
        bool barVisible;
    };
    const Step steps[] = {
        {20, 20, true},    // down a little: partly pushed up
        {45, 45, true},    // further down
        {400, 50, false},  // far down: gone
        {380, 0, true},    // any scroll up: back whole
        {390, 10, true},   // down again from there
        {1200, 50, false}, // gone again
        {0, 0, true},      // back at the top
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.value);
        scroll->setValue(step.value);
        processEvents();
        EXPECT_EQ(view.barOffset(), step.offset);
        EXPECT_EQ(bar->isVisible(), step.barVisible);
        if (step.barVisible) {
            EXPECT_EQ(bar->y(), -step.offset);
        }
    }
}

} // namespace
