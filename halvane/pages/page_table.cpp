#include "halvane/pages/page_table.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/login/login_page_factories.h"
#include "halvane/multi_windows/multi_windows_demo_page.h"
#include "halvane/pages/page_services.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/route_types.h"
#include "halvane/shell/history_list_page_content.h"
#include "halvane/shell/page_frame_demo_pages.h"
#include "halvane/shell/widget_page_content.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include <stdexcept>

namespace halvane {

namespace {

using Maker = std::function<RoutePageContentPtr(const RoutePathPtr &)>;
using WeakPageServices = std::weak_ptr<const PageServices>;

// The login pages' services of the app while its root lives.
const login::LoginServices *loginServicesOf(const std::shared_ptr<const PageServices> &services)
{
    return services ? services->login : nullptr;
}

// A login page (T is LoginPath or CoworkerPath), made with the root's services; the not-found
// page without them.
template <typename T>
Maker loginPage(const WeakPageServices &pageServices,
                QWidget *(*make)(const login::LoginServices &, const LoginPath &))
{
    return [make, pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        if (!loginServicesOf(pageServices.lock()))
            return notFoundPageContent(path);
        return std::make_shared<WidgetPageContent>(
            path,
            [make, pageServices](const RoutePathPtr &shown) -> QWidget * {
                const auto services = pageServices.lock();
                if (!shown || typeid(*shown) != typeid(T) || !loginServicesOf(services))
                    return new PageNotFoundPathView;
                return make(*services->login, static_cast<const T &>(*shown));
            },
            RoutePageFrameConfig{});
    };
}

// The validate-e-mail page, made with the root's services; the not-found page without them.
Maker validateEmailPage(const WeakPageServices &pageServices)
{
    return [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        if (!loginServicesOf(pageServices.lock()))
            return notFoundPageContent(path);
        return std::make_shared<WidgetPageContent>(
            path,
            [pageServices](const RoutePathPtr &) -> QWidget * {
                const auto services = pageServices.lock();
                if (!loginServicesOf(services))
                    return new PageNotFoundPathView;
                return login::createValidateEmailPage(*services->login);
            },
            login::validateEmailPageFrameConfig());
    };
}

// The wait-list page: the kit's wait-list card, whose logout signs the user out.
Maker waitListPage(const WeakPageServices &pageServices)
{
    return [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        return std::make_shared<WidgetPageContent>(
            path,
            [pageServices](const RoutePathPtr &) -> QWidget * {
                kestrum::ui_kit::UIKitWaitlistOptions options;
                // Looked up when pressed, so a page outliving the app's services does nothing.
                options.onLogout = [pageServices] {
                    const auto services = pageServices.lock();
                    if (services && services->logout)
                        services->logout();
                };
                if (const auto services = pageServices.lock()) {
                    options.supportAddress = services->supportAddress;
                    options.openUrl = services->openUrl;
                }
                auto *page = new WaitListPage(new kestrum::ui_kit::UIKitWaitlist(options));
                page->setObjectName(QStringLiteral("hv-wait-list-page"));
                return page;
            },
            RoutePageFrameConfig{});
    };
}

// The multi-window demo page, on the app's clock and debug switches while the root lives.
Maker multiWindowsDemoPage(const WeakPageServices &pageServices)
{
    return [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        const auto services = pageServices.lock();
        kestrum::core::Clock &clock =
            services && services->clock ? *services->clock : kestrum::core::Clock::system();
        return std::make_shared<MultiWindowsDemoPageContent>(path, clock,
                                                             services ? services->debug : nullptr);
    };
}

// The sequence detail page, with the root's sequence page services; the not-found page without
// them.
Maker sequenceDetailPage(const WeakPageServices &pageServices)
{
    return [pageServices](const RoutePathPtr &path) -> RoutePageContentPtr {
        const auto services = pageServices.lock();
        auto sequencePath = std::dynamic_pointer_cast<const DatasetSequenceDetailPath>(path);
        if (!services || !services->sequencePage || !sequencePath)
            return notFoundPageContent(path);
        return std::make_shared<sequences::DatasetSequenceDetailPage>(
            std::move(sequencePath),
            std::weak_ptr<const sequences::SequenceDetailPageServices>(services->sequencePage));
    };
}

// The pages the app has, by path type; every other path of the route table shows the
// not-found page.
std::unordered_map<std::type_index, Maker> builtPages(const WeakPageServices &services)
{
    return {
        {typeid(LoginPath), loginPage<LoginPath>(services, &login::createLoginPage)},
        {typeid(CoworkerPath), loginPage<CoworkerPath>(services, &login::createCoworkerLoginPage)},
        {typeid(ValidateEmailPath), validateEmailPage(services)},
        {typeid(WaitListPath), waitListPage(services)},
        {typeid(UnknownPath), &notFoundPageContent},
        {typeid(ScrollablePageFrameDemoPath), &makeScrollablePageFrameDemoPage},
        {typeid(NonScrollablePageFrameDemoPath), &makeNonScrollablePageFrameDemoPage},
        {typeid(TaskHistoryPath), &makeHistoryListPage},
        {typeid(MultiWindowsDemoPath), multiWindowsDemoPage(services)},
        {typeid(DatasetSequenceDetailPath), sequenceDetailPage(services)},
    };
}

std::vector<PageTableRow> buildRows(const WeakPageServices &services)
{
    const auto built = builtPages(services);
    std::vector<PageTableRow> rows;
    for (const RouteType &route : routeTypes()) {
        const auto found = built.find(route.type);
        rows.push_back(PageTableRow{route.type, route.name,
                                    found != built.end() ? found->second : &notFoundPageContent});
    }
    return rows;
}

} // namespace

PageTable::PageTable(std::weak_ptr<const PageServices> services) : m_rows(buildRows(services))
{
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        m_rowByType.emplace(m_rows[index].pathType, index);
}

RoutePageContentPtr PageTable::pageContent(const RoutePathPtr &path) const
{
    if (!path)
        throw std::invalid_argument("Cannot build content for path: null");
    const auto found = m_rowByType.find(typeid(*path));
    if (found == m_rowByType.end())
        throw std::invalid_argument(
            (QStringLiteral("Cannot build content for path: ") + path->toString()).toStdString());
    return m_rows[found->second].make(path);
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
