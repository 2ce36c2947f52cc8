#include "frame_test_support.h"

#include "halvane/common/widgets/toolbar/toolbar_export_button_cubit.h"
#include "halvane/common/widgets/toolbar/toolbar_simple_cubits.h"
#include "halvane/frame/toolbar.h"
#include "halvane/frame/toolbar_export_button.h"
#include "halvane/frame/toolbar_grid_controls.h"
#include "halvane/frame/toolbar_menu_button.h"
#include "halvane/frame/toolbar_navigation_buttons.h"
#include "halvane/frame/toolbar_profile_button.h"
#include "halvane/frame/toolbar_search_button.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include <QApplication>
#include <QLabel>

using namespace halvane;
using namespace halvane::frame;
using namespace kestrum::ui_kit;
using frame_test::Kind;
using testing_support::processEvents;
using testing_support::waitUntil;

namespace {

QWidget *named(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    widget->setFixedSize(40, 40);
    return widget;
}

// The keys of an area's items in order; a gate that shows nothing counts as absent.
QStringList itemKeys(const Toolbar &toolbar, const QWidget *area)
{
    QStringList keys;
    for (QWidget *item : toolbar.areaItems(area)) {
        QString key = item->objectName();
        // Coworker buttons sit inside a gate: name them by the button inside.
        for (const char *inner :
             {"hv-common-toolbar-coworker-history", "hv-common-toolbar-coworker-lessons",
              "hv-common-toolbar-coworker-wallet"}) {
            if (item->findChild<QWidget *>(QString::fromLatin1(inner)))
                key = QString::fromLatin1(inner);
        }
        if (key.isEmpty())
            key = QStringLiteral("?");
        keys << key.replace(QStringLiteral("hv-common-toolbar-"), QString());
    }
    return keys;
}

QString label(const UIKitDropdownMenuEntry &entry)
{
    if (const auto *button = std::get_if<UIKitDropdownMenuButtonItem>(&entry.value))
        return button->label;
    if (const auto *submenu = std::get_if<UIKitDropdownMenuSubmenuItem>(&entry.value))
        return submenu->label + QStringLiteral(" >");
    if (std::holds_alternative<UIKitDropdownMenuDividerItem>(entry.value))
        return QStringLiteral("---");
    if (std::holds_alternative<UIKitDropdownMenuWidgetItem>(entry.value))
        return QStringLiteral("header");
    return QStringLiteral("?");
}

QStringList labels(const std::vector<UIKitDropdownMenuEntry> &entries)
{
    QStringList result;
    for (const UIKitDropdownMenuEntry &entry : entries)
        result << label(entry);
    return result;
}

} // namespace

class ToolbarTest : public frame_test::FrameFixture
{
protected:
    ToolbarOptions frameOptions(bool centre, bool hideDefaults)
    {
        ToolbarOptions options;
        options.showMenuButton = true;
        options.showHelpButtons = true;
        options.showAddNewButton = true;
        options.showCoworkerButtons = true;
        options.hideDefaultItems = hideDefaults;
        options.leftItems = {named("page-left")};
        if (centre)
            options.centerItems = {named("page-centre")};
        options.rightItems = {named("page-right")};
        options.helpButton = [](QWidget *parent) {
            auto *w = named("help");
            w->setParent(parent);
            return w;
        };
        options.bugReportButton = [](QWidget *parent) {
            auto *w = named("bug-report");
            w->setParent(parent);
            return w;
        };
        options.contactSupportButton = [](QWidget *parent) {
            auto *w = named("contact-support");
            w->setParent(parent);
            return w;
        };
        return options;
    }
};

TEST_F(ToolbarTest, ItemsFollowUserKindDefaultsCentreItemsAndWidth)
{
    struct Case
    {
        const char *name;
        Kind kind;
        bool hideDefaults;
        bool centre;
        int width;
        QStringList left;
        QStringList centreItems;
        QStringList right;
    };
    const QStringList coworkerRight{"page-right",      "coworker-history", "coworker-lessons",
                                    "coworker-wallet", "bug-report",       "contact-support",
                                    "profile"};
    const Case cases[] = {
        {"customer, no centre, narrow",
         Kind::customer,
         false,
         false,
         1500,
         {"menu-button", "page-left"},
         {"search-button"},
         {"page-right", "add-new", "help", "profile"}},
        {"customer, no centre, wide",
         Kind::customer,
         false,
         false,
         1501,
         {"menu-button", "navigation", "page-left"},
         {"search-button"},
         {"page-right", "add-new", "help", "profile"}},
        {"customer with centre items",
         Kind::customer,
         false,
         true,
         1501,
         {"menu-button", "navigation", "search-icon-button", "page-left"},
         {"page-centre"},
         {"page-right", "add-new", "help", "profile"}},
        {"coworker",
         Kind::coworker,
         false,
         false,
         1500,
         {"menu-button", "page-left"},
         {},
         coworkerRight},
        {"other user type",
         Kind::otherType,
         false,
         true,
         1501,
         {"menu-button", "navigation", "page-left"},
         {"page-centre"},
         coworkerRight},
        {"visitor",
         Kind::none,
         false,
         false,
         1501,
         {"menu-button", "navigation", "page-left"},
         {},
         coworkerRight},
        {"customer, defaults hidden",
         Kind::customer,
         true,
         true,
         1501,
         {"page-left"},
         {"page-centre"},
         {"page-right"}},
        {"coworker, defaults hidden, no centre",
         Kind::coworker,
         true,
         false,
         1500,
         {"page-left"},
         {},
         {"page-right"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.kind);
        Toolbar toolbar(env, frameOptions(c.centre, c.hideDefaults));
        toolbar.resize(c.width, Toolbar::kHeight);
        toolbar.show();
        processEvents();
        EXPECT_EQ(itemKeys(toolbar, toolbar.leftArea()), c.left);
        EXPECT_EQ(itemKeys(toolbar, toolbar.centerArea()), c.centreItems);
        EXPECT_EQ(itemKeys(toolbar, toolbar.rightArea()), c.right);
        EXPECT_EQ(toolbar.height(), 52);
    }
}

TEST_F(ToolbarTest, SignInRebuildsTheBar)
{
    signIn(Kind::none);
    Toolbar toolbar(env, frameOptions(false, false));
    toolbar.resize(1200, 52);
    toolbar.show();
    EXPECT_EQ(itemKeys(toolbar, toolbar.centerArea()), QStringList{});
    signIn(Kind::customer);
    EXPECT_TRUE(waitUntil(
        [&] { return itemKeys(toolbar, toolbar.centerArea()) == QStringList{"search-button"}; }));
}

TEST_F(ToolbarTest, HistoryButtonsFollowThePosition)
{
    // Only the buttons on screen count: a rebuild inside a shown bar must show its new ones.
    const auto enabled = [](const QWidget &root, const char *key) {
        for (const auto *button :
             root.findChildren<UIKitWebToolbarIconButton *>(QString::fromLatin1(key)))
            if (button->isVisible())
                return button->isInteractive();
        return false;
    };
    ToolbarNavigationButtons buttons(env);
    buttons.show();
    EXPECT_FALSE(enabled(buttons, "hv-common-toolbar-back"));
    EXPECT_FALSE(enabled(buttons, "hv-common-toolbar-forward"));
    EXPECT_TRUE(enabled(buttons, "hv-common-toolbar-reload"));
    history.recordNavigation(makeRoutePath<HomePath>());
    history.recordNavigation(makeRoutePath<ProfilePath>(QStringLiteral("jane")));
    ASSERT_TRUE(waitUntil([&] { return enabled(buttons, "hv-common-toolbar-back"); }));
    EXPECT_FALSE(enabled(buttons, "hv-common-toolbar-forward"));
    history.goBack();
    ASSERT_TRUE(waitUntil([&] { return enabled(buttons, "hv-common-toolbar-forward"); }));
    EXPECT_FALSE(enabled(buttons, "hv-common-toolbar-back"));
}

TEST_F(ToolbarTest, WideSearchBoxIsThirtyPercentOfTheWindowUpTo600)
{
    EXPECT_DOUBLE_EQ(ToolbarSearchButton::wideWidthFor(1000), 300);
    EXPECT_DOUBLE_EQ(ToolbarSearchButton::wideWidthFor(2500), 600);
    EXPECT_DOUBLE_EQ(ToolbarSearchButton::wideWidthFor(0), 0);
    ToolbarSearchButton search(env, QStringLiteral("my-dataset"), true);
    search.open();
    EXPECT_EQ(calls, std::vector<QString>{"search my-dataset"});
}

TEST_F(ToolbarTest, MenuButtonHoverOpensAndTapsAlternate)
{
    ToolbarMenuButton button(env);
    EXPECT_FALSE(ToolbarMenuButton::closedFlag());
    button.tap(); // first tap after a build closes
    EXPECT_TRUE(ToolbarMenuButton::closedFlag());
    button.tap();
    EXPECT_FALSE(ToolbarMenuButton::closedFlag());
    ASSERT_TRUE(waitUntil([&] { return leftNav.state().isOpened(); }));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_TRUE(waitUntil([&] { return !leftNav.state().isOpened(); }));
    EXPECT_FALSE(ToolbarMenuButton::closedFlag()); // hover leaves the tap flag alone
}

TEST_F(ToolbarTest, ProfileMenuEntriesFollowTheUserKind)
{
    struct Case
    {
        const char *name;
        Kind kind;
        QStringList entries;
    };
    const Case cases[] = {
        {"staff customer",
         Kind::staffCustomer,
         {"header", "---", "Settings", "Theme >", "Debug >", "---", "Logout"}},
        {"customer", Kind::customer, {"header", "---", "Settings", "Theme >", "---", "Logout"}},
        {"coworker", Kind::coworker, {"header", "---", "Settings", "Theme >", "---", "Logout"}},
        {"other user type", Kind::otherType, {"header", "Theme >", "---", "Logout"}},
        {"visitor", Kind::none, {"header", "Theme >", "---", "Logout"}},
    };
    QWidget context;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.kind);
        EXPECT_EQ(labels(ToolbarProfileButton::menuEntries(env, &context)), c.entries);
    }
}

TEST_F(ToolbarTest, VisitorHeaderShowsEmptyTextsAndItsTapDoesNothing)
{
    signIn(Kind::none);
    QWidget context;
    std::unique_ptr<QWidget> header(buildUserProfile(env, &context));
    EXPECT_EQ(header->findChild<QLabel *>("hv-common-profile-full-name")->text(), QString());
    EXPECT_EQ(header->findChild<QLabel *>("hv-common-profile-user-name")->text(), QString());
    static_cast<UIKitWebBaseToolbarButton *>(header.get())->options().onPressed();
    EXPECT_TRUE(calls.empty());

    signIn(Kind::customer);
    std::unique_ptr<QWidget> signedIn(buildUserProfile(env, &context));
    EXPECT_EQ(signedIn->findChild<QLabel *>("hv-common-profile-full-name")->text(), "Jane Doe");
    static_cast<UIKitWebBaseToolbarButton *>(signedIn.get())->options().onPressed();
    EXPECT_EQ(calls, std::vector<QString>{"go /@jane"});
}

TEST_F(ToolbarTest, ThemeEntryOfTheActiveModeIsTheOnlySelectedOne)
{
    FrameThemeMode mode = FrameThemeMode::dark;
    std::vector<FrameThemeMode> changes;
    env.themeMode = [&] { return mode; };
    env.changeTheme = [&](FrameThemeMode chosen) { changes.push_back(chosen); };
    QWidget context;
    const auto entries = ToolbarProfileButton::menuEntries(env, &context);
    const auto &theme = std::get<UIKitDropdownMenuSubmenuItem>(entries[1].value);
    std::vector<bool> selected;
    for (const UIKitDropdownMenuEntry &entry : theme.items)
        selected.push_back(std::get<UIKitDropdownMenuButtonItem>(entry.value).selected);
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false}));
    std::get<UIKitDropdownMenuButtonItem>(theme.items[1].value).onTap();
    EXPECT_EQ(changes, std::vector<FrameThemeMode>{FrameThemeMode::dark});
}

TEST_F(ToolbarTest, DebugMenuTogglesTheDebugSwitches)
{
    auto entries = ToolbarProfileButton::debugEntries(env, debug.state());
    QStringList names = labels(entries);
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(names[1], "Enable price estimation");
    EXPECT_EQ(names[8], "Enable camera cache logs");
    EXPECT_EQ(names[15], "Multi Windows >");
    std::get<UIKitDropdownMenuButtonItem>(entries[1].value).onTap();
    EXPECT_TRUE(debug.state().priceEstimationEnabled);
    std::get<UIKitDropdownMenuButtonItem>(entries[8].value).onTap();
    EXPECT_TRUE(debug.state().enableCameraImagesCacheLogs);
    EXPECT_TRUE(kestrum::common::debug_switches::cameraImagesCacheLogs());
    std::get<UIKitDropdownMenuButtonItem>(entries[3].value).onTap(); // Project Builder V2
    EXPECT_FALSE(debug.state().showProjectBuilderV2);

    entries = ToolbarProfileButton::debugEntries(env, debug.state());
    names = labels(entries);
    EXPECT_EQ(names[1], "Disable price estimation");
    EXPECT_TRUE(std::get<UIKitDropdownMenuButtonItem>(entries[1].value).selected);
    EXPECT_EQ(names[8], "Disable camera cache logs");
    std::get<UIKitDropdownMenuButtonItem>(entries[8].value).onTap();
    EXPECT_FALSE(kestrum::common::debug_switches::cameraImagesCacheLogs());
    const auto &multi = std::get<UIKitDropdownMenuSubmenuItem>(entries[15].value);
    EXPECT_EQ(labels(multi.items), (QStringList{"Resize areas", "Split half areas",
                                                "Full length areas", "Add to Edge areas"}));
}

TEST_F(ToolbarTest, AllTrainingsPassedFlipsTheOverrideOncePerChange)
{
    signIn(Kind::staffCoworker);
    ToolbarProfileButton button(env);
    debug.toggleAllTrainingsPassed();
    ASSERT_TRUE(waitUntil([&] { return calls.size() >= 2; }));
    debug.toggleShowNotifications(); // another switch: nothing
    debug.toggleAllTrainingsPassed();
    ASSERT_TRUE(waitUntil([&] { return calls.size() >= 4; }));
    processEvents();
    EXPECT_EQ(calls, (std::vector<QString>{"flip", "refresh", "flip", "refresh"}));
}

TEST_F(ToolbarTest, ExportNeedsADatasetOrSliceAndOnlyStaffSeeIt)
{
    ToolbarExportButtonCubit cubit(
        ToolbarExportButtonState{std::nullopt, std::nullopt, QStringLiteral("p1")});
    signIn(Kind::customer);
    {
        ToolbarExportButton button(env, &cubit);
        EXPECT_FALSE(button.findChild<QWidget *>("hv-common-toolbar-export"));
    }
    signIn(Kind::staffCustomer);
    QWidget window;
    window.resize(800, 600);
    auto *button = new ToolbarExportButton(env, &cubit, &window);
    window.show();
    EXPECT_TRUE(button->findChild<QWidget *>("hv-common-toolbar-export"));
    QStringList opened;
    env.exportFormView = [&](QStringList datasets, QStringList slices, QStringList projects,
                             QWidget *) {
        opened << datasets.join(",") + "|" + slices.join(",") + "|" + projects.join(",");
        return new QWidget;
    };
    ToolbarExportButton withForm(env, &cubit, &window);
    EXPECT_FALSE(withForm.exportNow());
    kestrum::api::Dataset dataset;
    dataset.uid = QStringLiteral("d1");
    cubit.onDatasetObtained(dataset);
    EXPECT_TRUE(withForm.exportNow());
    EXPECT_EQ(opened, QStringList{"d1||"});
}

TEST_F(ToolbarTest, AspectRatioToggleReturnsToItsFirstValueAndTooltip)
{
    ToolbarAspectRatioButtonCubit cubit(false);
    ToolbarAspectRatioButton view(&cubit);
    const auto tooltip = [&] {
        for (auto *button : view.findChildren<UIKitWebToolbarIconToggleButton *>(
                 "hv-common-toolbar-aspect-ratio")) {
            if (!button->isHidden())
                return button->options().tooltip.value_or(QString());
        }
        return QString();
    };
    const S texts = S::current();
    const QString first = tooltip();
    // The tooltip names what a tap will do.
    EXPECT_EQ(first, texts.toolbarShowThumbnailSquares());
    cubit.toggleValue();
    ASSERT_TRUE(waitUntil([&] { return tooltip() == texts.toolbarShowThumbnailNativeRatio(); }));
    cubit.toggleValue();
    EXPECT_TRUE(waitUntil([&] { return tooltip() == first; }));
}
