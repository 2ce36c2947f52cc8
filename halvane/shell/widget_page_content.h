#pragma once

#include "halvane/shell/route_page_content.h"

#include <functional>

namespace halvane {

// A page made of one plain widget and a fixed frame configuration, for pages without state
// of their own.
class WidgetPageContent final : public RoutePageContent
{
public:
    using Factory = std::function<QWidget *(const RoutePathPtr &path)>;

    WidgetPageContent(RoutePathPtr path, Factory factory, RoutePageFrameConfig frameConfig,
                      std::optional<PageKey> keyOverride = std::nullopt);

    [[nodiscard]] RoutePageContentState *createState() const override;

private:
    Factory m_factory;
    RoutePageFrameConfig m_frameConfig;
};

} // namespace halvane
