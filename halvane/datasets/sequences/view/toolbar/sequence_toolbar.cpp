#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/view/menus/chunks_left_menu.h"
#include "halvane/datasets/sequences/view/menus/distance_from_ego_left_menu.h"
#include "halvane/datasets/sequences/view/menus/visualization_mode_toolbar_menu.h"
#include "halvane/datasets/sequences/view/menus/windows_tray_toolbar_menu.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_access.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_primary_menus.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/users/user_access_rights.h"
#include "kestrum_core/state/state_holder.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using Mode = DatasetSequenceDetailPageMode;

namespace {

constexpr double kLayersMenuWidth = 280;
const QString kCuboidGridElementId = QStringLiteral("cuboidGrid");

// The rule that closes the settings group.
class SequenceToolbarDivider final : public QWidget
{
public:
    explicit SequenceToolbarDivider(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-divider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), UIKitColor::getBorderColor(this));
    }
};

void clearSequenceToolbarGroup(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

UIKitWebToolbarIconButton *sequenceToolbarIconButton(const QString &key, UIKitIcon icon,
                                                     const QString &tooltip,
                                                     std::function<void()> onPressed,
                                                     QWidget *parent)
{
    ToolbarIconButtonOptions options;
    options.icon = icon;
    options.tooltip = tooltip;
    options.onPressed = std::move(onPressed);
    auto *button = new UIKitWebToolbarIconButton(std::move(options), parent);
    button->setObjectName(key);
    return button;
}

UIKitDropdownMenuOptions sequenceToolbarMenuOptions(std::vector<UIKitDropdownMenuEntry> items,
                                                    double width)
{
    UIKitDropdownMenuOptions options;
    options.items = std::move(items);
    options.width = width;
    options.showArrow = false;
    options.verticalMargin = 16;
    options.horizontalMargin = 16;
    return options;
}

template <typename Holder>
void connectSequenceToolbarChanges(Holder *holder, QObject *context, std::function<void()> slot)
{
    if (holder)
        QObject::connect(holder, &kestrum::core::StateHolder::stateChanged, context,
                         std::move(slot));
}

} // namespace

SequenceToolbar::SequenceToolbar(SequenceToolbarInputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-toolbar"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_top = new QVBoxLayout;
    m_top->setSpacing(0);
    m_bottom = new QVBoxLayout;
    m_bottom->setSpacing(0);
    column->addLayout(m_top);
    column->addStretch(1);
    column->addLayout(m_bottom);

    const auto rebuildSlot = [this] { rebuild(); };
    connectSequenceToolbarChanges(m_inputs.pageMode, this, rebuildSlot);
    connectSequenceToolbarChanges(m_inputs.user.changes, this, rebuildSlot);
    connectSequenceToolbarChanges(m_inputs.topDownView, this, rebuildSlot);
    connectSequenceToolbarChanges(m_inputs.carPathVisibility, this, rebuildSlot);
    connectSequenceToolbarChanges(m_inputs.editorLayout, this, rebuildSlot);
    connectSequenceToolbarChanges(m_inputs.editorLink.editor, this, rebuildSlot);
    // Frame steps rebuild only when a frame appears or goes.
    connectSequenceToolbarChanges(m_inputs.frameSelection, this, [this] {
        if (frameSelected() != (m_layersButton != nullptr))
            rebuild();
    });
    const auto layersSlot = [this] { refreshLayersMenu(); };
    if (m_inputs.layers.overlay)
        connect(m_inputs.layers.overlay, &ImageOverlayLayers::layersChanged, this, layersSlot);
    connectSequenceToolbarChanges(m_inputs.layers.cuboidVisibility, this, layersSlot);
    connectSequenceToolbarChanges(m_inputs.layers.polylinesVisibility, this, layersSlot);
    connectSequenceToolbarChanges(m_inputs.layers.cameraImagePanels, this, layersSlot);
    connectSequenceToolbarChanges(m_inputs.layers.groundReconstruction, this, layersSlot);
    rebuild();
}

bool SequenceToolbar::frameSelected() const
{
    return m_inputs.frameSelection &&
           m_inputs.frameSelection->state().selectedFrameState.frame().has_value();
}

void SequenceToolbar::rebuild()
{
    clearSequenceToolbarGroup(m_top);
    clearSequenceToolbarGroup(m_bottom);
    m_layersButton = nullptr;
    addAnnotateControls();
    addLayersControls();
    addPrimaryControls();
    if (m_inputs.layoutController)
        m_top->addWidget(new WindowsTrayToolbarMenu(m_inputs.layoutController, this));
    addLayoutTypeButton();
    addSettingsControls();
}

void SequenceToolbar::addAnnotateControls()
{
    if (!m_inputs.layers.hasThreeDData || !m_inputs.pageMode)
        return;
    const std::optional<kestrum::api::User> user =
        m_inputs.user.current ? m_inputs.user.current() : std::nullopt;
    switch (sequenceAnnotateControlFor(user, m_inputs.pageMode->state())) {
    case SequenceAnnotateControl::none:
        return;
    case SequenceAnnotateControl::editDropdown: {
        std::vector<UIKitDropdownMenuEntry> items;
        for (const SequenceEditEntry &entry : sequenceEditEntries(*user)) {
            UIKitDropdownMenuButtonItem item;
            item.label = entry.label;
            if (entry.enabled)
                item.onTap = [this, mode = entry.mode] { enterEditor(mode); };
            items.emplace_back(std::move(item));
        }
        auto *button = createUIKitWebToolbarEditButton(std::move(items), this);
        button->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-edit-button"));
        m_top->addWidget(button);
        return;
    }
    case SequenceAnnotateControl::exitAnnotationMode: {
        ToolbarIconToggleButtonOptions options;
        options.icon = UIKitIcon::light(0xF2F5);
        options.selectedIcon = UIKitIcon::solid(0xF2F5);
        options.isSelected = true;
        options.tooltip = QStringLiteral("Exit annotation mode");
        options.onPressed = [this] { exitAnnotationMode(); };
        auto *button = new UIKitWebToolbarIconToggleButton(std::move(options), this);
        button->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-exit-annotation-mode"));
        m_top->addWidget(button);
        return;
    }
    }
}

void SequenceToolbar::enterEditor(DatasetSequenceDetailPageMode mode)
{
    if (m_inputs.pageMode)
        m_inputs.pageMode->changeMode(mode);
    if (m_inputs.rightPanelView)
        m_inputs.rightPanelView->selectView(RightPanelSelectedView::sequenceDetails);
    const bool opensPanel = mode == Mode::editorSegmentation || mode == Mode::editorCuboid ||
                            mode == Mode::polylinesEditor;
    if (opensPanel && m_inputs.rightPanel)
        m_inputs.rightPanel->onOpened();
    if ((opensPanel || mode == Mode::groundEditor) && m_inputs.timeTracking)
        m_inputs.timeTracking->startTimer();
}

void SequenceToolbar::exitAnnotationMode()
{
    if (m_inputs.pageMode)
        m_inputs.pageMode->changeMode(m_inputs.pageMode->state().initialMode);
    if (m_inputs.rightPanelView)
        m_inputs.rightPanelView->selectView(RightPanelSelectedView::sequenceDetails);
    if (m_inputs.timeTracking)
        m_inputs.timeTracking->stopTimer();
}

void SequenceToolbar::addLayersControls()
{
    if (!frameSelected())
        return;
    UIKitWebDropdownIconButtonOptions options;
    options.items = sequenceLayersMenuEntries(m_inputs.layers);
    options.icon = UIKitIcon::light(0xF5FD);
    options.tooltip = QStringLiteral("Layers");
    options.menuWidth = kLayersMenuWidth;
    m_layersButton = new UIKitWebDropdownIconButton(std::move(options), this);
    m_layersButton->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-layers-button"));
    m_top->addWidget(m_layersButton);
}

void SequenceToolbar::refreshLayersMenu()
{
    if (!m_layersButton)
        return;
    m_layersButton->menu()->setOptions(
        sequenceToolbarMenuOptions(sequenceLayersMenuEntries(m_inputs.layers), kLayersMenuWidth));
}

void SequenceToolbar::addPrimaryControls()
{
    if (!m_inputs.layers.hasThreeDData)
        return;
    if (auto *controller = m_inputs.viewer3dController)
        m_top->addWidget(new VisualizationModeToolbarMenu(*controller, this));
    if (auto *carPath = m_inputs.carPathVisibility)
        m_top->addWidget(createEgoDisplayMenu(*carPath, this));
    if (auto *topDown = m_inputs.topDownView)
        m_top->addWidget(createTopDownCameraToggle(*topDown, this));
    if (m_inputs.pointsChunkBox)
        m_top->addWidget(new ChunksLeftMenu(
            m_inputs.pointsChunkBox,
            ChunksMenuHolders{nullptr, m_inputs.chunkPoints, m_inputs.viewer3dController}, this));
    if (auto *ruler = m_inputs.distanceRuler)
        m_top->addWidget(new DistanceFromEgoLeftMenu(*ruler, this));
}

void SequenceToolbar::addLayoutTypeButton()
{
    const SequenceToolbarEditorLink &link = m_inputs.editorLink;
    if (!link.editor || !m_inputs.layoutController || !m_inputs.editorLayout)
        return;
    const std::optional<kestrum::api::User> user =
        m_inputs.user.current ? m_inputs.user.current() : std::nullopt;
    if (!user || !kestrum::common::user_access::hasAccessToCuboidGridView(*user))
        return;
    const EditorLayoutType layout = m_inputs.editorLayout->state().editorLayoutType;
    const bool cuboidSelected = link.hasSelectedCuboid && link.hasSelectedCuboid();
    if (layout == EditorLayoutType::windows && !cuboidSelected)
        return;
    ToolbarIconToggleButtonOptions options;
    options.icon = UIKitIcon::light(0xF00A);
    options.selectedIcon = UIKitIcon::solid(0xF00A);
    options.isSelected = layout == EditorLayoutType::cuboidsGrid;
    options.tooltip = layout == EditorLayoutType::windows ? QStringLiteral("Grid layout")
                                                          : QStringLiteral("Windows layout");
    options.onPressed = [this] { toggleLayoutType(); };
    auto *button = new UIKitWebToolbarIconToggleButton(std::move(options), this);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-layout-button"));
    m_top->addWidget(button);
}

void SequenceToolbar::toggleLayoutType()
{
    auto *controller = m_inputs.layoutController;
    auto *editorLayout = m_inputs.editorLayout;
    if (!controller || !editorLayout)
        return;
    if (editorLayout->state().editorLayoutType == EditorLayoutType::windows) {
        controller->removeFromTrayByElementId(kCuboidGridElementId);
        controller->enterFullScreen(kCuboidGridElementId);
        if (m_inputs.cuboidIsolation)
            m_inputs.cuboidIsolation->changeIsolationSetting(true);
        editorLayout->setEditorLayoutType(EditorLayoutType::cuboidsGrid);
    } else {
        controller->exitFullScreen();
        controller->moveToTrayByElementId(kCuboidGridElementId);
        editorLayout->setEditorLayoutType(EditorLayoutType::windows);
    }
}

void SequenceToolbar::addSettingsControls()
{
    if (m_inputs.layers.hasThreeDData) {
        m_bottom->addWidget(sequenceToolbarIconButton(
            QStringLiteral("hv-datasets-sequences-toolbar-navigation-tips"),
            UIKitIcon::light(0xF11C), QStringLiteral("Navigation tips"),
            m_inputs.openNavigationTips, this));
        if (m_inputs.qcEnabled)
            m_bottom->addWidget(sequenceToolbarIconButton(
                QStringLiteral("hv-datasets-sequences-toolbar-create-issue"),
                UIKitIcon::light(0xF024), QStringLiteral("Create issue"), m_inputs.onCreateIssue,
                this));
    }
    m_bottom->addWidget(new SequenceToolbarDivider(this));
}

void SequenceToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppToolbarColor(this));
}

} // namespace halvane::sequences
