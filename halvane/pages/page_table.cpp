#include "halvane/pages/page_table.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/login/login_page_factories.h"
#include "halvane/pages/page_services.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/route_types.h"
#include "halvane/shell/history_list_page_content.h"
#include "halvane/shell/page_frame_demo_pages.h"
#include "halvane/shell/widget_page_content.h"

#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include <stdexcept>
#include <unordered_map>

namespace halvane {

namespace {

using Maker = std::function<RoutePageContentPtr(const RoutePathPtr &)>;

// The login pages' services of the app, when it registered them.
const login::LoginServices *loginServices()
{
    const PageServices *services = pageServices();
    return services ? services->login : nullptr;
}

// A login page (T is LoginPath or CoworkerPath), made with the services the root registered;
// the not-found page without them.
template <typename T>
Maker loginPage(QWidget *(*make)(const login::LoginServices &, const LoginPath &))
{
    return [make](const RoutePathPtr &path) -> RoutePageContentPtr {
        if (!loginServices())
            return notFoundPageContent(path);
        return std::make_shared<WidgetPageContent>(
            path,
            [make](const RoutePathPtr &shown) -> QWidget * {
                const login::LoginServices *services = loginServices();
                if (!shown || typeid(*shown) != typeid(T) || !services)
                    return new PageNotFoundPathView;
                return make(*services, static_cast<const T &>(*shown));
            },
            RoutePageFrameConfig{});
    };
}

// The validate-e-mail page, made with the services the root registered; the not-found page
// without them.
RoutePageContentPtr makeValidateEmailPage(const RoutePathPtr &path)
{
    if (!loginServices())
        return notFoundPageContent(path);
    return std::make_shared<WidgetPageContent>(
        path,
        [](const RoutePathPtr &) -> QWidget * {
            const login::LoginServices *services = loginServices();
            if (!services)
                return new PageNotFoundPathView;
            return login::createValidateEmailPage(*services);
        },
        login::validateEmailPageFrameConfig());
}

// The wait-list page: the kit's wait-list card, whose logout signs the user out.
RoutePageContentPtr makeWaitListPage(const RoutePathPtr &path)
{
    return std::make_shared<WidgetPageContent>(
        path,
        [](const RoutePathPtr &) -> QWidget * {
            kestrum::ui_kit::UIKitWaitlistOptions options;
            // Looked up when pressed, so a page outliving the app's services does nothing.
            options.onLogout = [] {
                const PageServices *services = pageServices();
                if (services && services->logout)
                    services->logout();
            };
            if (const PageServices *services = pageServices()) {
                options.supportAddress = services->supportAddress;
                options.openUrl = services->openUrl;
            }
            auto *page = new WaitListPage(new kestrum::ui_kit::UIKitWaitlist(options));
            page->setObjectName(QStringLiteral("hv-wait-list-page"));
            return page;
        },
        RoutePageFrameConfig{});
}

// The pages the app has, by path type; every other path of the route table shows the
// not-found page.
std::unordered_map<std::type_index, Maker> builtPages()
{
    return {
        {typeid(LoginPath), loginPage<LoginPath>(&login::createLoginPage)},
        {typeid(CoworkerPath), loginPage<CoworkerPath>(&login::createCoworkerLoginPage)},
        {typeid(ValidateEmailPath), &makeValidateEmailPage},
        {typeid(WaitListPath), &makeWaitListPage},
        {typeid(UnknownPath), &notFoundPageContent},
        {typeid(ScrollablePageFrameDemoPath), &makeScrollablePageFrameDemoPage},
        {typeid(NonScrollablePageFrameDemoPath), &makeNonScrollablePageFrameDemoPage},
        {typeid(TaskHistoryPath), &makeHistoryListPage},
    };
}

std::vector<PageTableRow> buildRows()
{
    const auto built = builtPages();
    std::vector<PageTableRow> rows;
    for (const RouteType &route : routeTypes()) {
        const auto found = built.find(route.type);
        rows.push_back(PageTableRow{route.type, route.name,
                                    found != built.end() ? found->second : &notFoundPageContent});
    }
    return rows;
}

// The rows by path type.
const std::unordered_map<std::type_index, const PageTableRow *> &rowsByType()
{
    static const auto index = [] {
        std::unordered_map<std::type_index, const PageTableRow *> map;
        for (const PageTableRow &row : pageTableRows())
            map.emplace(row.pathType, &row);
        return map;
    }();
    return index;
}

} // namespace

const std::vector<PageTableRow> &pageTableRows()
{
    static const std::vector<PageTableRow> rows = buildRows();
    return rows;
}

RoutePageContentPtr getPageContent(const RoutePathPtr &path)
{
    if (!path)
        throw std::invalid_argument("Cannot build content for path: null");
    const auto &rows = rowsByType();
    const auto found = rows.find(typeid(*path));
    if (found == rows.end())
        throw std::invalid_argument(
            (QStringLiteral("Cannot build content for path: ") + path->toString()).toStdString());
    return found->second->make(path);
}

RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path)
{
    // The not-found page's toolbar has an empty middle area, so the toolbar shows.
    RoutePageFrameConfig config;
    static const auto empty = ToolbarConfig::builder([] { return QList<QWidget *>{}; });
    config.toolbarConfig.centerItemsBuilder = empty;
    return std::make_shared<WidgetPageContent>(
        path, [](const RoutePathPtr &) { return new PageNotFoundPathView; }, config);
}

} // namespace halvane
