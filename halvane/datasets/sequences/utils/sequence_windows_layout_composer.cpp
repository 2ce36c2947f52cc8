#include "halvane/datasets/sequences/utils/sequence_windows_layout_composer.h"

#include "kestrum_common/multi_windows/window_with_content_frame.h"
#include "kestrum_core/utils/production_print.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

using kestrum::common::CameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::MultiWindowElementDefinition;
using kestrum::common::MultiWindowElementId;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::MultiWindowElementSize;
using kestrum::common::MultiWindowTreeNode;
using kestrum::common::MultiWindowTreeNodePtr;
using LayoutDefinition = kestrum::common::SequenceWindowsLayoutDefinition;
using LayoutWindow = kestrum::common::MultiWindowLayoutDefinitionWindow<
    kestrum::common::SequenceViewerMultiWindowLayoutContentType>;
using LayoutContainer = kestrum::common::MultiWindowLayoutDefinitionContainer<
    kestrum::common::SequenceViewerMultiWindowLayoutContentType>;

// Holds a window's place and builds its content the first time the window is shown; a window
// whose content is not made (no builder, or the builder gave none: the objects grid until it
// exists) shows the placeholder.
class ComposerLazyContentHost final : public QWidget
{
public:
    explicit ComposerLazyContentHost(std::function<QWidget *()> build) : m_build(std::move(build))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        const auto build = std::move(m_build);
        m_build = nullptr;
        QWidget *content = build ? build() : nullptr;
        layout()->addWidget(content ? content : new kestrum::common::WireframeView);
    }

private:
    std::function<QWidget *()> m_build;
    bool m_shown = false;
};

struct ComposerWindowSpec
{
    MultiWindowElementId elementId;
    QString title;
    std::function<QWidget *()> content;
};

MultiWindowTreeNodePtr composerWindow(const ComposerWindowSpec &spec, double rate, bool minimized,
                                      const MultiWindowTreeNodePtr &parent)
{
    auto *frame = new kestrum::common::WindowWithContentFrame(
        {.titleConfig = kestrum::common::MultiWindowContentFrameTitleConfig::withText(spec.title),
         .elementId = spec.elementId,
         .child = new ComposerLazyContentHost(spec.content),
         .canMinimize = true,
         .showMenu = true});
    return MultiWindowTreeNode::make(
        MultiWindowElementDefinition::content(spec.elementId, minimized,
                                              MultiWindowElementSize::fromRate(rate), frame),
        parent);
}

MultiWindowTreeNodePtr composerContainer(MultiWindowElementOrientation orientation, double rate,
                                         const MultiWindowTreeNodePtr &parent)
{
    return MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
                                         orientation, MultiWindowElementSize::fromRate(rate)),
                                     parent);
}

class SequenceLayoutBuilder
{
public:
    explicit SequenceLayoutBuilder(const SequenceWindowsLayoutInputs &inputs) : m_inputs(inputs) {}

    ComposerWindowSpec cameraSpec(const CameraSensorId &sensorId) const
    {
        const auto build = m_inputs.cameraContent;
        return {MultiWindowElementId{sensorId},
                SequenceWindowsLayoutComposer::cameraDisplayName(sensorId),
                [build, sensorId]() -> QWidget * { return build ? build(sensorId) : nullptr; }};
    }

    ComposerWindowSpec lidarSpec() const
    {
        return {MultiWindowElementId{
                    QString::fromLatin1(SequenceWindowsLayoutComposer::kLidarWindowId)},
                QStringLiteral("4D"), m_inputs.lidarContent};
    }

    ComposerWindowSpec objectsGridSpec() const
    {
        return {MultiWindowElementId{
                    QString::fromLatin1(SequenceWindowsLayoutComposer::kObjectsGridWindowId)},
                QStringLiteral("Objects grid"), m_inputs.objectsGridContent};
    }

    MultiWindowTreeNodePtr defaultArrangement() const;
    // None when the definition's root resolves to nothing.
    std::optional<ComposedSequenceWindowsLayout>
    arrangementFromDefinition(const LayoutDefinition &definition) const;

private:
    void appendCameraBlock(const MultiWindowTreeNodePtr &mainRow,
                           const std::vector<LidarCameraImage> &cameras) const;
    MultiWindowTreeNodePtr resolve(const LayoutDefinition &element,
                                   const MultiWindowTreeNodePtr &parent,
                                   std::vector<MultiWindowTreeNodePtr> &expanded) const;
    MultiWindowTreeNodePtr resolveWindow(const LayoutWindow &window,
                                         const MultiWindowTreeNodePtr &parent) const;

    const SequenceWindowsLayoutInputs &m_inputs;
};

void SequenceLayoutBuilder::appendCameraBlock(const MultiWindowTreeNodePtr &mainRow,
                                              const std::vector<LidarCameraImage> &cameras) const
{
    const std::size_t count = cameras.size();
    const bool has3d = m_inputs.has3dData;
    if (count == 2) {
        auto block =
            composerContainer(MultiWindowElementOrientation::vertical, has3d ? 0.6 : 1.0, mainRow);
        for (const auto &camera : cameras)
            block->add(composerWindow(cameraSpec(camera.sensorId), 1.0, false, block));
        mainRow->add(block);
        return;
    }
    const double blockRate = !has3d ? 1.0 : (count == 1 ? 0.5 : 0.4);
    auto block = composerContainer(MultiWindowElementOrientation::vertical, blockRate, mainRow);
    const std::size_t rows = (count + 1) / 2;
    const double rowRate = rows == 1 ? 1.0 : 1.0 / static_cast<double>(rows);
    std::size_t next = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t inRow = (row == 0 && count % 2 == 1) ? 1 : 2;
        auto rowNode = composerContainer(MultiWindowElementOrientation::horizontal, rowRate, block);
        for (std::size_t i = 0; i < inRow && next < count; ++i, ++next)
            rowNode->add(composerWindow(cameraSpec(cameras[next].sensorId),
                                        1.0 / static_cast<double>(inRow), false, rowNode));
        block->add(rowNode);
    }
    mainRow->add(block);
}

MultiWindowTreeNodePtr SequenceLayoutBuilder::defaultArrangement() const
{
    std::vector<LidarCameraImage> named3d;
    std::vector<LidarCameraImage> others;
    for (const auto &camera : m_inputs.cameras) {
        if (SequenceWindowsLayoutComposer::is3dSensorName(
                SequenceWindowsLayoutComposer::cameraDisplayName(camera.sensorId)))
            named3d.push_back(camera);
        else
            others.push_back(camera);
    }
    std::stable_sort(named3d.begin(), named3d.end(), [](const auto &a, const auto &b) {
        return SequenceWindowsLayoutComposer::cameraDisplayName(a.sensorId) <
               SequenceWindowsLayoutComposer::cameraDisplayName(b.sensorId);
    });

    auto root = composerContainer(MultiWindowElementOrientation::vertical, 1.0, nullptr);
    auto mainRow = composerContainer(MultiWindowElementOrientation::horizontal, 0.5, root);
    root->add(mainRow);
    if (!others.empty())
        appendCameraBlock(mainRow, others);
    const double share3d = m_inputs.has3dData ? 0.25 : 0.33;
    for (const auto &camera : named3d)
        mainRow->add(composerWindow(cameraSpec(camera.sensorId),
                                    share3d / static_cast<double>(named3d.size()), false, mainRow));

    const auto &sensors = m_inputs.sensorsToShow;
    const bool show3d =
        m_inputs.has3dData && (!sensors || std::find(sensors->begin(), sensors->end(),
                                                     QStringLiteral("4D")) != sensors->end());
    if (show3d) {
        const std::size_t all = m_inputs.cameras.size();
        const double lidarRate = all == 0 ? 1.0 : all == 1 ? 0.5 : all == 2 ? 0.4 : 0.6;
        mainRow->add(composerWindow(lidarSpec(), lidarRate, false, mainRow));
    }
    if (m_inputs.objectsGridAllowed)
        root->add(composerWindow(objectsGridSpec(), 0.5, m_inputs.objectsGridMinimized, root));
    root->balanceRecursively();
    return root;
}

MultiWindowTreeNodePtr
SequenceLayoutBuilder::resolveWindow(const LayoutWindow &window,
                                     const MultiWindowTreeNodePtr &parent) const
{
    using namespace kestrum::common;
    if (std::holds_alternative<SequenceViewerMultiWindowLayoutContentType3dViewer>(
            window.contentType))
        return composerWindow(lidarSpec(), window.rate, false, parent);
    if (std::holds_alternative<SequenceViewerMultiWindowLayoutContentTypeObjectsGrid>(
            window.contentType))
        return m_inputs.objectsGridAllowed
                   ? composerWindow(objectsGridSpec(), window.rate, false, parent)
                   : nullptr;
    const auto &camera =
        std::get<SequenceViewerMultiWindowLayoutContentTypeCameraImage>(window.contentType).camera;
    const bool present = std::any_of(m_inputs.cameras.begin(), m_inputs.cameras.end(),
                                     [&](const auto &image) { return image.sensorId == camera; });
    if (present)
        return composerWindow(cameraSpec(camera), window.rate, false, parent);
    return composerWindow(
        {MultiWindowElementId{camera}, SequenceWindowsLayoutComposer::cameraDisplayName(camera),
         [] {
             auto *label = new QLabel(QStringLiteral("Image not found for the given id"));
             label->setAlignment(Qt::AlignCenter);
             return static_cast<QWidget *>(label);
         }},
        window.rate, false, parent);
}

MultiWindowTreeNodePtr
SequenceLayoutBuilder::resolve(const LayoutDefinition &element,
                               const MultiWindowTreeNodePtr &parent,
                               std::vector<MultiWindowTreeNodePtr> &expanded) const
{
    if (const auto *container = std::get_if<LayoutContainer>(&element.value)) {
        auto node = composerContainer(container->orientation, container->rate, parent);
        for (const auto &child : container->children)
            if (auto resolved = resolve(child, node, expanded))
                node->add(resolved);
        return node;
    }
    const auto &window = std::get<LayoutWindow>(element.value);
    auto node = resolveWindow(window, parent);
    if (!node)
        return nullptr;
    if (window.minimized)
        node = node->copyWith(std::nullopt, node->definition().copyWith(true));
    if (window.expanded)
        expanded.push_back(node);
    return node;
}

std::optional<ComposedSequenceWindowsLayout>
SequenceLayoutBuilder::arrangementFromDefinition(const LayoutDefinition &definition) const
{
    std::vector<MultiWindowTreeNodePtr> expanded;
    auto root = resolve(definition, nullptr, expanded);
    if (!root)
        return std::nullopt;
    if (expanded.size() > 1)
        kestrum::core::productionPrint(QStringLiteral("Got few expanded nodes"));
    const MultiWindowElementId gridId{
        QString::fromLatin1(SequenceWindowsLayoutComposer::kObjectsGridWindowId)};
    if (m_inputs.objectsGridAllowed && !root->findByElementId(gridId)) {
        if (root->isContentNode()) {
            // A window cannot hold children: the lone window and the grid share a column.
            auto column = composerContainer(MultiWindowElementOrientation::vertical, 1.0, nullptr);
            const MultiWindowTreeNodePtr lone = root->copyWith(column);
            column->add(lone);
            for (auto &node : expanded)
                if (node == root)
                    node = lone;
            root = column;
        }
        root->add(composerWindow(objectsGridSpec(), 0.5, true, root));
    }
    root->balanceRecursively();
    return ComposedSequenceWindowsLayout{expanded.empty() ? nullptr : expanded.front(), root};
}

} // namespace

ComposedSequenceWindowsLayout
SequenceWindowsLayoutComposer::buildMultiWindowLayout(const SequenceWindowsLayoutInputs &inputs)
{
    const SequenceLayoutBuilder builder(inputs);
    if (inputs.layoutDefinition) {
        if (auto composed = builder.arrangementFromDefinition(*inputs.layoutDefinition))
            return *composed;
        // An address naming only windows this page cannot show: the default layout instead.
        kestrum::core::productionPrint(
            QStringLiteral("Layout was not resolved; the default layout is used"));
    }
    return {nullptr, builder.defaultArrangement()};
}

QString SequenceWindowsLayoutComposer::cameraDisplayName(const CameraSensorId &sensorId)
{
    return kestrum::common::toString(sensorId);
}

bool SequenceWindowsLayoutComposer::is3dSensorName(const QString &displayName)
{
    return displayName == QLatin1String("3D") || displayName.startsWith(QLatin1String("3D_"));
}

} // namespace halvane::sequences
