#pragma once

#include "route_guard_test_support.h"

#include "halvane/shell/app_container.h"
#include "halvane/shell/route_page_content.h"

#include <QPointer>

namespace shell_test {

// A page that counts the states it made and keeps a handle on each; its frame configuration
// is the default one unless a toolbar is asked for.
class ProbeContent final : public halvane::RoutePageContent
{
public:
    struct Log
    {
        int contentsMade = 0;
        QList<QPointer<QWidget>> states;
        QStringList stateUrls;
    };

    ProbeContent(halvane::RoutePathPtr path, Log &log, bool toolbar)
        : RoutePageContent(std::move(path)), m_log(log), m_toolbar(toolbar)
    {
        ++m_log.contentsMade;
    }

    [[nodiscard]] halvane::RoutePageContentState *createState() const override
    {
        auto *state = new State(routePath(), m_toolbar);
        state->setObjectName(QStringLiteral("probe:") + routePath()->fullUrl());
        m_log.states.append(state);
        m_log.stateUrls.append(routePath()->fullUrl());
        return state;
    }

private:
    class State final : public halvane::RoutePageContentState
    {
    public:
        State(const halvane::RoutePathPtr &path, bool toolbar)
            : RoutePageContentState(path), m_toolbar(toolbar)
        {}

    protected:
        halvane::RoutePageFrameConfig initialPageFrameConfig() const override
        {
            halvane::RoutePageFrameConfig config;
            if (m_toolbar)
                config.toolbarConfig.rightItemsBuilder =
                    halvane::ToolbarConfig::builder([] { return QList<QWidget *>{}; });
            return config;
        }

    private:
        bool m_toolbar;
    };

    Log &m_log;
    bool m_toolbar;
};

// The route state over a real current-user repository, and the app container on it with a
// page table of probe pages (pages under "/@tools" declare a toolbar).
class ShellFixture : public route_guard_test::RouteGuardFixture
{
protected:
    halvane::AppContainer::PageTable probeTable()
    {
        return [this](const halvane::RoutePathPtr &path) -> halvane::RoutePageContentPtr {
            return std::make_shared<ProbeContent>(
                path, log, path->fullUrl().startsWith(QStringLiteral("/@tools")));
        };
    }

    ProbeContent::Log log;
};

} // namespace shell_test
