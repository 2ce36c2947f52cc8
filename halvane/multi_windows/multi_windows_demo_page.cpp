#include "halvane/multi_windows/multi_windows_demo_page.h"

#include "halvane/frame/toolbar_add_window_button.h"
#include "halvane/multi_windows/multi_windows_demo_sample_window.h"

#include "kestrum_common/multi_windows/multi_window_view.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QUuid>
#include <QVBoxLayout>

namespace halvane {

namespace {

using kestrum::common::MultiWindowElementDefinition;
using kestrum::common::MultiWindowElementId;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::MultiWindowElementSize;
using kestrum::common::MultiWindowTreeNode;
using kestrum::common::MultiWindowTreeNodePtr;

constexpr auto kDemoTickInterval = std::chrono::milliseconds(500);

QString freshDemoId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

MultiWindowTreeNodePtr demoContainer(MultiWindowElementOrientation orientation, double rate,
                                     const MultiWindowTreeNodePtr &parent)
{
    auto node = MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
                                              orientation, MultiWindowElementSize::fromRate(rate)),
                                          parent);
    if (parent)
        parent->add(node);
    return node;
}

void addDemoWindow(const MultiWindowTreeNodePtr &parent, int index, double rate,
                   std::function<void()> onRemoved = {},
                   kestrum::common::MultiWindowElementDefinitionPtr *definition = nullptr,
                   std::shared_ptr<int> counter = nullptr)
{
    const QString id = freshDemoId();
    auto value = MultiWindowElementDefinition::content(
        id, false, MultiWindowElementSize::fromRate(rate),
        multiWindowsDemoSampleWindow(index, id, std::move(counter)), std::move(onRemoved));
    if (definition)
        *definition = value;
    parent->add(MultiWindowTreeNode::make(value, parent));
}

std::vector<frame::AddWindowChoice> demoAddWindowChoices()
{
    std::vector<frame::AddWindowChoice> choices;
    const std::pair<int, char32_t> entries[] = {{10, 0xF2D0}, {20, 0xF2D2}, {30, 0xF108}};
    for (const auto &[index, glyph] : entries) {
        const int n = index;
        choices.push_back(frame::AddWindowChoice{
            QStringLiteral("Add #") + QString::number(n), kestrum::ui_kit::UIKitIcon::solid(glyph),
            [n] {
                const QString id = freshDemoId();
                return frame::NewWindowFrame{id, multiWindowsDemoSampleWindow(n, id)};
            }});
    }
    return choices;
}

} // namespace

void MultiWindowAddWindowTarget::addWindow(frame::AddedWindowDefinition window)
{
    m_controller.addWindow(MultiWindowElementDefinition::content(
        window.id, window.minimized,
        MultiWindowElementSize::fromRate(window.sizeRatePermille / 1000.0), window.content));
}

MultiWindowsDemoPageState::MultiWindowsDemoPageState(RoutePathPtr path, kestrum::core::Clock &clock,
                                                     const kestrum::common::DebugCubit *debug)
    : RoutePageContentState(std::move(path))
{
    setObjectName(QStringLiteral("hv-multi-windows-demo-page"));
    QPointer<MultiWindowsDemoPageState> guard(this);
    m_liveCounter = std::make_shared<int>(0);
    m_initialTree = demoContainer(MultiWindowElementOrientation::vertical, 1, nullptr);
    auto row = demoContainer(MultiWindowElementOrientation::horizontal, 0.9, m_initialTree);
    addDemoWindow(
        row, 1, 0.5,
        [guard] {
            if (!guard)
                return;
            if (guard->m_timer)
                guard->m_timer->stop();
            guard->m_liveDefinition.reset();
        },
        &m_liveDefinition, m_liveCounter);
    auto column = demoContainer(MultiWindowElementOrientation::vertical, 0.5, row);
    addDemoWindow(column, 2, 0.2);
    addDemoWindow(column, 3, 0.5);
    addDemoWindow(column, 4, 0.3);
    addDemoWindow(m_initialTree, 5, 0.4);

    m_controller =
        new kestrum::common::MultiWindowLayoutControllerCubit(m_initialTree, nullptr, this);
    m_view = new kestrum::common::MultiWindowView({m_controller}, debug);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);

    m_timer = clock.createTimer(this);
    connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this, [this] { tick(); });
    m_timer->start(kDemoTickInterval, false);

    // One builder for the page's life: the frame rebuilds its toolbar from it on every change.
    m_addTarget = std::make_unique<MultiWindowAddWindowTarget>(*m_controller);
    m_frameConfig.showAddNewButton = false;
    m_frameConfig.minimalToolbar = true;
    m_frameConfig.toolbarConfig.centerItemsBuilder = ToolbarConfig::builder([guard] {
        if (!guard)
            return QList<QWidget *>{};
        return QList<QWidget *>{
            new frame::ToolbarAddWindowButton(*guard->m_addTarget, demoAddWindowChoices())};
    });
}

MultiWindowsDemoPageState::~MultiWindowsDemoPageState()
{
    if (m_timer)
        m_timer->stop();
    m_liveDefinition.reset();
    // The view goes first, then the content cells (shared by every clone) are disposed.
    delete m_view;
    m_view = nullptr;
    m_initialTree->disposeRecursively();
}

void MultiWindowsDemoPageState::tick()
{
    if (!m_liveDefinition)
        return;
    ++m_ticks;
    const int index = m_ticks % 2 == 1 ? 17 : 1;
    m_liveDefinition->updateContent(
        multiWindowsDemoSampleWindow(index, m_liveDefinition->elementId(), m_liveCounter));
}

MultiWindowsDemoPageContent::MultiWindowsDemoPageContent(RoutePathPtr path,
                                                         kestrum::core::Clock &clock,
                                                         const kestrum::common::DebugCubit *debug)
    : RoutePageContent(std::move(path)), m_clock(clock), m_debug(debug)
{}

RoutePageContentState *MultiWindowsDemoPageContent::createState() const
{
    return new MultiWindowsDemoPageState(routePath(), m_clock, m_debug);
}

} // namespace halvane
