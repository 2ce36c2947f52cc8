#include "halvane/datasets/sequences/view/toolbar/selected_object_actions_view.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h>

#include <QLayout>
#include <QVBoxLayout>

#include <memory>

namespace halvane::sequences {

namespace {

// Lays its widgets out left to right, starting a new line where the next one would not fit.
class SelectedObjectActionsWrapLayout final : public QLayout
{
public:
    SelectedObjectActionsWrapLayout(int spacing, QWidget *parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    ~SelectedObjectActionsWrapLayout() override
    {
        while (auto *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return arrange(QRect(0, 0, width, 0), false);
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override
    {
        QSize size;
        for (const auto *item : m_items)
            size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    int arrange(const QRect &rect, bool apply) const
    {
        int x = rect.x();
        int y = rect.y();
        int lineHeight = 0;
        for (auto *item : m_items) {
            const QSize hint = item->sizeHint();
            if (x > rect.x() && x + hint.width() > rect.right() + 1) {
                x = rect.x();
                y += lineHeight + spacing();
                lineHeight = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + spacing();
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y();
    }

    QList<QLayoutItem *> m_items;
};

} // namespace

std::optional<SelectedObjectActionsTarget>
selectedObjectActionsTarget(const annotation_editor::EditorCubitState &state)
{
    const auto *tool = state.activeFigureToolState.get();
    if (!tool)
        return std::nullopt;
    if (const auto *polyline =
            dynamic_cast<const annotation_editor::LidarSelectedPolylineStateKind *>(tool))
        return SelectedObjectActionsTarget{SelectedObjectResultType::sequenceResult,
                                           polyline->selectedPolyline().trackingUid()};
    if (const auto *cuboidTool =
            dynamic_cast<const annotation_editor::LidarCuboidToolStateKind *>(tool)) {
        const auto cuboid = cuboidTool->activeFrameCuboid();
        if (!cuboid)
            return std::nullopt;
        return SelectedObjectActionsTarget{SelectedObjectResultType::taskResult,
                                           cuboid->trackingUid()};
    }
    return std::nullopt;
}

SelectedObjectActionsView::SelectedObjectActionsView(SelectedObjectActionsInputs inputs,
                                                     QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-selected-object-actions"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_inputs.editor)
        connect(m_inputs.editor, &kestrum::core::StateHolder::stateChanged, this,
                [this] { render(); });
    render();
}

void SelectedObjectActionsView::render()
{
    const auto target =
        m_inputs.editor ? selectedObjectActionsTarget(m_inputs.editor->state()) : std::nullopt;
    if (m_rendered && target == m_target)
        return;
    m_rendered = true;
    m_target = target;
    delete m_section.data();
    setVisible(m_target.has_value());
    if (!m_target)
        return;
    kestrum::ui_kit::SectionTileOptions options;
    options.title = QStringLiteral("Actions");
    options.iconConfig = kestrum::ui_kit::UIKitSectionTileIconConfig::fromIconData(
        kestrum::ui_kit::UIKitIcon::solid(0xF0E7), kestrum::ui_kit::UIKitIcon::light(0xF0E7));
    options.initiallyExpanded = true;
    options.children = [this](QWidget *parent) { return buildRows(parent); };
    auto *section = new kestrum::ui_kit::UIKitSectionTile(std::move(options), this);
    section->setObjectName(QStringLiteral("hv-datasets-sequences-selected-object-actions-section"));
    m_section = section;
    layout()->addWidget(section);
}

QList<QWidget *> SelectedObjectActionsView::buildRows(QWidget *parent) const
{
    QList<QWidget *> rows;
    if (!m_target)
        return rows;
    const auto extras =
        m_inputs.extraActions ? m_inputs.extraActions(parent) : std::vector<QWidget *>{};
    if (!extras.empty()) {
        auto *row = new QWidget(parent);
        row->setObjectName(QStringLiteral("hv-datasets-sequences-selected-object-extra-actions"));
        auto *wrap = new SelectedObjectActionsWrapLayout(kActionSpacing, row);
        for (auto *action : extras) {
            action->setParent(row);
            wrap->addWidget(action);
        }
        rows.append(row);
    }
    if (m_inputs.conversionForm) {
        SelectedObjectConversionRequest request;
        request.cameras = m_inputs.cameras;
        request.trackingUid = m_target->trackingUid;
        request.resultType = m_target->resultType;
        request.frameIndex = m_inputs.frameIndexInSequence;
        if (auto *form = m_inputs.conversionForm(request, parent)) {
            form->setObjectName(QStringLiteral("hv-datasets-sequences-selected-object-convert"));
            // As wide as the section.
            form->setSizePolicy(QSizePolicy::Expanding, form->sizePolicy().verticalPolicy());
            rows.append(form);
        }
    }
    return rows;
}

} // namespace halvane::sequences
