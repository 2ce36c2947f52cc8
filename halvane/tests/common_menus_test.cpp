#include "halvane/common/menus/menu_bloc.h"
#include "halvane/common/menus/settings_menu_id_mappers.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

using namespace halvane;

namespace {

enum class Id { root, group, leaf, other, simple, missing };

using Item = MenuItemPtr<Id>;

// root (group)
//   group (group)
//     leaf
//   simple
// other
struct Tree
{
    static Item leaf(bool active = false)
    {
        return std::make_shared<SimpleMenuItem<Id>>(Id::leaf, active);
    }
    static Item group(bool expanded = false, bool active = false, Item child = leaf())
    {
        return std::make_shared<GroupHeaderMenuItem<Id>>(Id::group, std::vector<Item>{child},
                                                         expanded, active);
    }
    static Item root(bool expanded = false, bool active = false, Item child = group())
    {
        return std::make_shared<GroupHeaderMenuItem<Id>>(
            Id::root, std::vector<Item>{child, std::make_shared<SimpleMenuItem<Id>>(Id::simple)},
            expanded, active);
    }
    static Item other(bool active = false)
    {
        return std::make_shared<NameIconMenuItem<Id>>(Id::other, "Other", U'\uf013', U'\uf013',
                                                      active);
    }
};

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::logic_error &error) {
        return QString::fromStdString(error.what());
    }
    return "<no error>";
}

class TestMenuBloc final : public MenuBloc<Id>
{
public:
    using MenuBloc<Id>::MenuBloc;
    int errors = 0;

protected:
    void onError(const std::exception_ptr &) override { ++errors; }
};

} // namespace

TEST(NestedMenusUtils, FindsDepthFirstAndBuildsBreadcrumbs)
{
    const std::vector<Item> items{Tree::root(), Tree::other()};
    EXPECT_EQ(NestedMenusUtils::getBreadcrumbs(items, Id::leaf),
              (std::vector<Id>{Id::root, Id::group, Id::leaf}));
    EXPECT_EQ(NestedMenusUtils::getBreadcrumbs(items, Id::other), (std::vector<Id>{Id::other}));
    EXPECT_EQ(NestedMenusUtils::getBreadcrumbs(items, Id::missing), std::nullopt);
    EXPECT_EQ(NestedMenusUtils::deepFindById(items, Id::leaf)->id(), Id::leaf);
    EXPECT_EQ(NestedMenusUtils::deepFindById(items, Id::missing), nullptr);
}

TEST(MenuReducers, SelectingADeepLeafMarksItsAncestorsAndNothingElse)
{
    const MenuState<Id> initial({Tree::root(), Tree::other(true)}, Id::other);
    const MenuState<Id> selected = menu_reducers::select(initial, Id::leaf);
    const MenuState<Id> expected(
        {Tree::root(false, true, Tree::group(false, true, Tree::leaf(true))), Tree::other()},
        Id::leaf);
    EXPECT_EQ(selected, expected) << "active path set, other flags cleared, no group expanded";

    const MenuState<Id> cleared = menu_reducers::clearSelection<Id>(selected);
    EXPECT_EQ(cleared, MenuState<Id>({Tree::root(), Tree::other()}, Id::leaf))
        << "clearing keeps activeItemId";
}

TEST(MenuReducers, ExpandingOpensAncestorsCollapsingOnlyTheGroup)
{
    const MenuState<Id> initial({Tree::root(), Tree::other()});
    const MenuState<Id> expanded = menu_reducers::toggleExpandStatus(initial, Id::group);
    EXPECT_EQ(expanded, MenuState<Id>({Tree::root(true, false, Tree::group(true)), Tree::other()}));
    const MenuState<Id> collapsed = menu_reducers::toggleExpandStatus(expanded, Id::group);
    EXPECT_EQ(collapsed,
              MenuState<Id>({Tree::root(true, false, Tree::group(false)), Tree::other()}));
}

TEST(MenuReducers, ErrorsNameTheIdAndLeaveTheStateAlone)
{
    const MenuState<Id> initial({Tree::root(), Tree::other()});
    const QString missing = menuIdText(Id::missing);
    EXPECT_EQ(errorOf([&] { (void)menu_reducers::select(initial, Id::missing); }),
              "Cannot find menu item with id: " + missing);
    EXPECT_EQ(errorOf([&] { (void)menu_reducers::toggleExpandStatus(initial, Id::missing); }),
              "Menu item not found. Item id: " + missing);
    EXPECT_EQ(errorOf([&] { (void)menu_reducers::toggleExpandStatus(initial, Id::simple); }),
              "Expand status change is not supported. Item id: " + menuIdText(Id::simple));
    EXPECT_EQ(errorOf([&] { (void)menu_reducers::toggleExpandStatus(initial, Id::other); }),
              "Expand status change is not supported. Item id: " + menuIdText(Id::other));
}

TEST(MenuReducers, DuplicateIdsGetFlagsOnEveryCopyOnThePath)
{
    // A leaf and a top-level item share the id `leaf`; the path found is root > group > leaf.
    const MenuState<Id> initial({Tree::root(), Tree::leaf()});
    const MenuState<Id> selected = menu_reducers::select(initial, Id::leaf);
    EXPECT_TRUE(selected.items()[1]->isActive());
    EXPECT_TRUE(selected.items()[0]->isActive());
}

TEST(MenuBloc, PublishesReducerResultsAndKeepsStateOnError)
{
    TestMenuBloc bloc(MenuState<Id>({Tree::root(), Tree::other()}));
    bloc.add(MenuItemExpandStatusToggled<Id>{Id::simple});
    testing_support::processEvents();
    EXPECT_EQ(bloc.errors, 1);
    EXPECT_EQ(bloc.state(), MenuState<Id>({Tree::root(), Tree::other()}));
    bloc.add(MenuItemSelected<Id>{Id::other});
    testing_support::processEvents();
    EXPECT_EQ(bloc.state().activeItemId(), Id::other);
    EXPECT_TRUE(bloc.state().getMenuItem(Id::other)->isActive());
}

TEST(SettingsMenuIdMappers, PersonalRoundTripsAndFallbacks)
{
    const PersonalSettingsMenuId all[] = {
        PersonalSettingsMenuId::profile,       PersonalSettingsMenuId::account,
        PersonalSettingsMenuId::security,      PersonalSettingsMenuId::organizations,
        PersonalSettingsMenuId::notifications, PersonalSettingsMenuId::appearance,
        PersonalSettingsMenuId::earnCredit,    PersonalSettingsMenuId::plans,
        PersonalSettingsMenuId::billing,       PersonalSettingsMenuId::keys,
        PersonalSettingsMenuId::storage,       PersonalSettingsMenuId::runtime,
        PersonalSettingsMenuId::sessions,      PersonalSettingsMenuId::webhooks};
    for (const auto id : all) {
        const QString segment = PersonalSettingsMenuIdMapper::toPathSegment(id);
        SCOPED_TRACE(segment.toStdString());
        const bool switchedOff = id == PersonalSettingsMenuId::earnCredit ||
                                 id == PersonalSettingsMenuId::plans ||
                                 id == PersonalSettingsMenuId::billing;
        EXPECT_EQ(PersonalSettingsMenuIdMapper::fromPathSegment(segment),
                  switchedOff ? PersonalSettingsMenuId::profile : id);
    }
    EXPECT_EQ(PersonalSettingsMenuIdMapper::toPathSegment(PersonalSettingsMenuId::earnCredit),
              "earn-credit");
    EXPECT_EQ(PersonalSettingsMenuIdMapper::fromPathSegment("Security"),
              PersonalSettingsMenuId::profile);

    struct Legacy
    {
        std::optional<QString> value;
        PersonalSettingsMenuId expected;
    };
    const Legacy legacy[] = {
        {std::nullopt, PersonalSettingsMenuId::profile},
        {"my-account", PersonalSettingsMenuId::profile},
        {"password-security", PersonalSettingsMenuId::security},
        {"language", PersonalSettingsMenuId::appearance},
        {"security", PersonalSettingsMenuId::keys},
        {"billing", PersonalSettingsMenuId::profile},
        {"webhooks", PersonalSettingsMenuId::webhooks},
        {"nonsense", PersonalSettingsMenuId::profile},
    };
    for (const Legacy &c : legacy) {
        SCOPED_TRACE(c.value.value_or("<absent>").toStdString());
        EXPECT_EQ(PersonalSettingsMenuIdMapper::fromLegacyQueryParam(c.value), c.expected);
    }
}

TEST(SettingsMenuIdMappers, OrganizationRoundTripsAndFallbacks)
{
    const OrgSettingsMenuId all[] = {OrgSettingsMenuId::general, OrgSettingsMenuId::members,
                                     OrgSettingsMenuId::teams,   OrgSettingsMenuId::invitations,
                                     OrgSettingsMenuId::plans,   OrgSettingsMenuId::billing,
                                     OrgSettingsMenuId::roles,   OrgSettingsMenuId::security};
    for (const auto id : all) {
        const QString segment = OrgSettingsMenuIdMapper::toPathSegment(id);
        SCOPED_TRACE(segment.toStdString());
        EXPECT_EQ(OrgSettingsMenuIdMapper::fromPathSegment(segment),
                  id == OrgSettingsMenuId::roles ? OrgSettingsMenuId::general : id);
    }
    EXPECT_EQ(OrgSettingsMenuIdMapper::fromPathSegment("Members"), OrgSettingsMenuId::general);
    EXPECT_EQ(OrgSettingsMenuIdMapper::fromLegacyQueryParam("account"), OrgSettingsMenuId::general);
    EXPECT_EQ(OrgSettingsMenuIdMapper::fromLegacyQueryParam("teams"), OrgSettingsMenuId::teams);
    EXPECT_EQ(OrgSettingsMenuIdMapper::fromLegacyQueryParam(std::nullopt),
              OrgSettingsMenuId::general);
}
