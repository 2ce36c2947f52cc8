#include "halvane/common/views/small_shared_views.h"
#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/frame/board_ready_state_window_marker_view.h"
#include "halvane/frame/generic_toolbar.h"
#include "halvane/frame/page_header.h"
#include "halvane/frame/performant_button_with_menu.h"
#include "halvane/frame/profile_user_wrapper.h"
#include "halvane/frame/small_interaction_views.h"
#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/state/cubit.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::frame;
using kestrum::common::Layout;
using testing_support::processEvents;

namespace {

// A stand-in for the per-user holder: loading, loaded with a user, failed or a fourth state
// that the wrapper does not know.
struct FakeUserState
{
    enum class Kind { loading, loaded, failed, unknown };
    Kind kind = Kind::loading;
    QString userName;
    bool operator==(const FakeUserState &) const = default;
};

class FakeUserCubit final : public kestrum::core::Cubit<FakeUserState>
{
public:
    explicit FakeUserCubit(const QString &name)
        : Cubit(FakeUserState{FakeUserState::Kind::loading, name})
    {}
    void set(FakeUserState::Kind kind) { emit(FakeUserState{kind, state().userName}); }
};

ProfileUserStatus classify(const FakeUserState &state)
{
    switch (state.kind) {
    case FakeUserState::Kind::loading:
        return ProfileUserStatus::loading();
    case FakeUserState::Kind::failed:
        return ProfileUserStatus::failed();
    case FakeUserState::Kind::loaded: {
        kestrum::api::User user;
        user.username = state.userName;
        return ProfileUserStatus::loaded(user);
    }
    case FakeUserState::Kind::unknown:
        break;
    }
    return {};
}

using Wrapper = ProfileUserWrapper<FakeUserCubit, FakeUserState>;

class ProfileUserWrapperTest : public ::testing::Test
{
protected:
    SharedStateHolderCache<QString, FakeUserCubit> cache{
        [](const QString &name) { return new FakeUserCubit(name); }};
    std::vector<QString> builtFor;

    std::unique_ptr<Wrapper> wrap(const RoutePath &path)
    {
        return std::make_unique<Wrapper>(cache, path, classify,
                                         [this](QWidget *parent, const kestrum::api::User &user) {
                                             builtFor.push_back(user.username.value_or("?"));
                                             auto *page = new QLabel(parent);
                                             page->setObjectName("profile-page");
                                             return page;
                                         });
    }
};

bool shows(const QWidget *root, const QString &key)
{
    return root->findChild<QWidget *>(key) != nullptr;
}

} // namespace

TEST_F(ProfileUserWrapperTest, LoadsTheProfileThePathBelongsTo)
{
    struct Case
    {
        const char *name;
        RoutePathPtr path;
        std::optional<QString> loaded;
    } cases[] = {
        {"profile", makeRoutePath<ProfilePath>(QStringLiteral("ann")), QStringLiteral("ann")},
        {"page under a profile", makeRoutePath<DatasetsPath>(ProfilePath(QStringLiteral("bob"))),
         QStringLiteral("bob")},
        {"no profile", makeRoutePath<HomePath>(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto wrapper = wrap(*c.path);
        if (c.loaded) {
            ASSERT_NE(wrapper->loader(), nullptr);
            EXPECT_EQ(wrapper->loader()->userName(), *c.loaded);
            EXPECT_FALSE(shows(wrapper.get(), "hv-universal-not-found"));
        } else {
            EXPECT_EQ(wrapper->loader(), nullptr);
            EXPECT_TRUE(shows(wrapper.get(), "hv-universal-not-found"));
        }
    }
}

TEST_F(ProfileUserWrapperTest, ShowsWhatTheUserStateCallsFor)
{
    auto wrapper = wrap(ProfilePath(QStringLiteral("ann")));
    FakeUserCubit *holder = wrapper->loader()->holder();
    EXPECT_NE(qobject_cast<common::HvProgressIndicator *>(wrapper->loader()->content()), nullptr)
        << "a loading user shows the progress indicator";
    auto *indicator = qobject_cast<common::HvProgressIndicator *>(wrapper->loader()->content());
    EXPECT_EQ(indicator->assetPath(), "assets/rive/progress_indicator_circle_primary.riv");

    struct Step
    {
        FakeUserState::Kind kind;
        const char *key;
    } steps[] = {
        {FakeUserState::Kind::loaded, "profile-page"},
        {FakeUserState::Kind::unknown, "hv-common-profile-user-empty"},
        {FakeUserState::Kind::failed, "hv-universal-not-found"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key);
        holder->set(step.kind);
        processEvents();
        ASSERT_NE(wrapper->loader()->content(), nullptr);
        EXPECT_EQ(wrapper->loader()->content()->objectName(), step.key);
        EXPECT_EQ(wrapper->loader()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1)
            << "the previous content is gone";
    }
    EXPECT_EQ(builtFor, std::vector<QString>{"ann"});
}

TEST_F(ProfileUserWrapperTest, LeavingThePageKeepsAHolderThatOthersShow)
{
    auto page = wrap(ProfilePath(QStringLiteral("ann")));
    auto avatar = wrap(*makeRoutePath<DatasetsPath>(ProfilePath(QStringLiteral("ann"))));
    FakeUserCubit *shared = page->loader()->holder();
    ASSERT_EQ(shared, avatar->loader()->holder());
    page.reset();
    processEvents();
    EXPECT_FALSE(shared->isClosed());
    shared->set(FakeUserState::Kind::loaded);
    processEvents();
    EXPECT_EQ(avatar->loader()->content()->objectName(), "profile-page");
}

TEST(GenericToolbar, TogglesHandOverTheirLayoutAndShowTheGivenOne)
{
    halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
    struct Case
    {
        Layout shown;
        int selected;
    } cases[] = {{Layout::grid, 0}, {Layout::list, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        std::vector<Layout> changed;
        GenericToolbar bar([&](Layout layout) { changed.push_back(layout); }, c.shown, true);
        EXPECT_EQ(bar.size(), QSize(1500, 70));
        const std::vector<bool> &flags = bar.toggles()->selectedFlags();
        ASSERT_EQ(flags.size(), 2u);
        EXPECT_TRUE(flags[static_cast<std::size_t>(c.selected)]);
        EXPECT_FALSE(flags[static_cast<std::size_t>(1 - c.selected)]);
        bar.toggles()->press(1);
        bar.toggles()->press(0);
        EXPECT_EQ(changed, (std::vector<Layout>{Layout::list, Layout::grid}));
    }
}

TEST(PageHeader, TitleLeftActionsRightTabsSpreadOverAtLeast1500)
{
    auto *title = new QLabel("Datasets");
    auto *action = new QLabel("New");
    std::vector<QWidget *> tabs;
    for (const char *name : {"Overview", "Items", "Settings"})
        tabs.push_back(new QLabel(name));
    PageHeader header(title, tabs, std::vector<QWidget *>{action});
    header.resize(1800, 160);
    header.show();
    processEvents();

    EXPECT_EQ(header.titleRow()->width(), 1500);
    EXPECT_EQ(title->mapTo(&header, QPoint(0, 0)).x(), 16);
    EXPECT_EQ(action->mapTo(&header, QPoint(action->width(), 0)).x(), 16 + 1500)
        << "the actions end at the right of the 1500-wide row";
    EXPECT_EQ(header.tabsRow()->width(), 1500) << "the tabs' row does not stretch past 1500";
    // Evenly spaced: the gaps between neighbouring tabs are equal.
    const int gap1 = tabs[1]->x() - tabs[0]->geometry().right();
    const int gap2 = tabs[2]->x() - tabs[1]->geometry().right();
    EXPECT_NEAR(gap1, gap2, 1);
    EXPECT_GE(header.tabsScroll()->y() - header.titleRow()->geometry().bottom(), 40);

    header.resize(900, 160);
    processEvents();
    EXPECT_EQ(header.tabsRow()->width(), 1500);
    EXPECT_EQ(header.tabsScroll()->horizontalScrollBar()->maximum(), 1500 - (900 - 32))
        << "narrow windows scroll the tabs";
    EXPECT_LE(header.titleRow()->width(), 900 - 32);
}

TEST(PageHeader, ManyTabsWidenTheRowPast1500)
{
    std::vector<QWidget *> tabs;
    for (int i = 0; i < 8; ++i) {
        auto *tab = new QLabel(QStringLiteral("Tab %1").arg(i));
        tab->setFixedWidth(250);
        tabs.push_back(tab);
    }
    PageHeader header(new QLabel("Title"), tabs);
    header.resize(1800, 160);
    header.show();
    processEvents();
    EXPECT_EQ(header.actionsRow(), nullptr);
    EXPECT_EQ(header.tabsRow()->width(), 8 * 250);
    EXPECT_GT(header.tabsScroll()->horizontalScrollBar()->maximum(), 0);
}

TEST(PerformantButtonWithMenu, TapOpensTheEntriesOfThatMomentOverTheButton)
{
    int builds = 0;
    int chosen = 0;
    QWidget window;
    window.resize(400, 300);
    auto *button = new PerformantButtonWithMenu(
        QStringLiteral("···"), kestrum::ui_kit::UIKitTheme::ksLabelExtraSmall(),
        [&](QWidget *) {
            ++builds;
            QList<QAction *> actions;
            for (int i = 0; i < builds; ++i) {
                auto *action = new QAction(QStringLiteral("entry %1").arg(i));
                QObject::connect(action, &QAction::triggered, [&chosen] { ++chosen; });
                actions << action;
            }
            return actions;
        },
        Qt::PointingHandCursor, &window);
    button->move(100, 40);
    button->resize(30, 20);
    window.show();
    processEvents();

    QTest::mouseClick(button->button(), Qt::LeftButton);
    processEvents();
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(button->menu()->actions().size(), 1);
    EXPECT_EQ(button->anchor(), (MenuAnchor{100, 40, 400 - 130, 300 - 60}));
    EXPECT_EQ(button->menu()->pos(), button->button()->mapToGlobal(QPoint(0, 0)));
    button->menu()->actions().front()->trigger();
    EXPECT_EQ(chosen, 1);

    button->openMenu();
    processEvents();
    EXPECT_EQ(button->menu()->actions().size(), 2) << "entries are built again on every tap";
    EXPECT_EQ(button->findChildren<QMenu *>().size(), 1) << "one menu at a time";
}

TEST(PerformantButtonWithMenu, NoEntriesOpenNoMenu)
{
    PerformantButtonWithMenu button(QStringLiteral("···"),
                                    kestrum::ui_kit::UIKitTheme::ksLabelExtraSmall(),
                                    [](QWidget *) { return QList<QAction *>{nullptr}; });
    button.openMenu();
    EXPECT_EQ(button.menu(), nullptr);
}

TEST(BoardReadyStateWindowMarkerView, CanvasClipsToTheNearestMarkedWindow)
{
    QWidget window;
    window.resize(800, 600);
    auto *outerContent = new QWidget;
    auto *outer = new BoardReadyStateWindowMarkerView(outerContent, &window);
    outer->setGeometry(0, 0, 800, 600);
    auto *innerContent = new QWidget;
    auto *inner = new BoardReadyStateWindowMarkerView(innerContent, outerContent);
    inner->setGeometry(100, 100, 200, 150);
    // A canvas larger than its window, shifted left and up.
    auto *canvas = new QWidget(innerContent);
    canvas->setGeometry(-50, -20, 400, 400);
    auto *loose = new QWidget(&window);
    window.show();
    processEvents();

    EXPECT_EQ(BoardReadyStateWindowMarkerView::nearestAbove(canvas), inner);
    EXPECT_EQ(BoardReadyStateWindowMarkerView::nearestAbove(outerContent), outer);
    EXPECT_EQ(BoardReadyStateWindowMarkerView::nearestAbove(loose), nullptr);
    EXPECT_EQ(inner->globalRect(), QRect(window.mapToGlobal(QPoint(100, 100)), QSize(200, 150)));
    EXPECT_EQ(BoardReadyStateWindowMarkerView::visibleViewport(canvas), QRect(50, 20, 200, 150));
    EXPECT_EQ(BoardReadyStateWindowMarkerView::visibleViewport(loose), loose->rect());
    canvas->move(400, 0);
    EXPECT_TRUE(BoardReadyStateWindowMarkerView::visibleViewport(canvas).isEmpty());
}
