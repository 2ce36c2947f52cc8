#pragma once

#include "halvane/routing/route_path.h"
#include "halvane/shell/route_page_frame_config.h"

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace halvane {

class CurrentRouteBloc;
class RoutePageContentState;
class RoutePageFrameBloc;

// The identity of a page: the route path's global key, or a key of its own given by the page
// table (shared by every page made with it). Two pages with equal keys are the same page.
struct PageKey
{
    RouteGlobalKey globalKey;
    std::shared_ptr<const int> overrideToken;

    // A key of its own, equal only to itself and its copies.
    [[nodiscard]] static PageKey unique();
    bool operator==(const PageKey &other) const
    {
        if (overrideToken || other.overrideToken)
            return overrideToken == other.overrideToken;
        return globalKey == other.globalKey;
    }
};

// One page of the app: the route path it stands for and how its state is made. It is cheap:
// the app container holds one per path of the route stack and creates the state (the page's
// widget) only when the page is first shown.
class RoutePageContent
{
public:
    explicit RoutePageContent(RoutePathPtr routePath,
                              std::optional<PageKey> keyOverride = std::nullopt);
    virtual ~RoutePageContent() = default;
    RoutePageContent(const RoutePageContent &) = delete;
    RoutePageContent &operator=(const RoutePageContent &) = delete;

    [[nodiscard]] const RoutePathPtr &routePath() const { return m_routePath; }
    [[nodiscard]] const PageKey &key() const { return m_key; }

    // A new state for this page; the caller owns it and calls attach() once it is placed.
    [[nodiscard]] virtual RoutePageContentState *createState() const = 0;

private:
    RoutePathPtr m_routePath;
    PageKey m_key;
};

using RoutePageContentPtr = std::shared_ptr<const RoutePageContent>;

// A page content typed to its route path class.
template <typename Path> class TypedRoutePageContent : public RoutePageContent
{
public:
    explicit TypedRoutePageContent(std::shared_ptr<const Path> path,
                                   std::optional<PageKey> keyOverride = std::nullopt)
        : RoutePageContent(path, std::move(keyOverride)), m_path(std::move(path))
    {}
    [[nodiscard]] const Path &path() const { return *m_path; }

private:
    std::shared_ptr<const Path> m_path;
};

// The state of a page: its widget. It owns the page's RoutePageFrameBloc, seeded with the
// page's frame configuration, and binds it to the enclosing page frame after its first
// showing and whenever the route state names its page as current.
class RoutePageContentState : public QWidget
{
    Q_OBJECT
public:
    explicit RoutePageContentState(RoutePathPtr routePath, QWidget *parent = nullptr);
    ~RoutePageContentState() override;

    // Creates the frame bloc with initialPageFrameConfig(), follows the route state and binds
    // once the event loop has laid the page out. Called once by the app container.
    void attach(CurrentRouteBloc &currentRoute);

    [[nodiscard]] const RoutePathPtr &routePath() const { return m_routePath; }
    [[nodiscard]] RoutePageFrameBloc *pageFrameBloc() const { return m_frameBloc; }

protected:
    // The page's frame configuration; called once, from attach().
    [[nodiscard]] virtual RoutePageFrameConfig initialPageFrameConfig() const = 0;

private:
    void bindIfCurrent();

    RoutePathPtr m_routePath;
    QPointer<CurrentRouteBloc> m_currentRoute;
    RoutePageFrameBloc *m_frameBloc = nullptr;
    kestrum::core::Subscription m_routeSubscription;
};

} // namespace halvane
