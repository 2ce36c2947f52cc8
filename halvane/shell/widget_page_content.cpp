#include "halvane/shell/widget_page_content.h"

#include <QVBoxLayout>

namespace halvane {

namespace {

class WidgetPageState final : public RoutePageContentState
{
public:
    WidgetPageState(const RoutePathPtr &path, QWidget *content, RoutePageFrameConfig config)
        : RoutePageContentState(path), m_config(std::move(config))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content)
            layout->addWidget(content);
    }

protected:
    RoutePageFrameConfig initialPageFrameConfig() const override { return m_config; }

private:
    RoutePageFrameConfig m_config;
};

} // namespace

WidgetPageContent::WidgetPageContent(RoutePathPtr path, Factory factory,
                                     RoutePageFrameConfig frameConfig,
                                     std::optional<PageKey> keyOverride)
    : RoutePageContent(std::move(path), std::move(keyOverride)), m_factory(std::move(factory)),
      m_frameConfig(std::move(frameConfig))
{}

RoutePageContentState *WidgetPageContent::createState() const
{
    return new WidgetPageState(routePath(), m_factory ? m_factory(routePath()) : nullptr,
                               m_frameConfig);
}

} // namespace halvane
