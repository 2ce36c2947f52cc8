#include "annotation_editor/editor_3d/views/visualization_mode_selection_modal.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/views/visualization_mode_selection.h"

#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

constexpr char32_t kVisualizationHeaderGlyph = 0xF5C3;
constexpr char32_t kVisualizationCloseGlyph = 0xF00D;

} // namespace

ChangeVisualizationEditorActionCubit::ChangeVisualizationEditorActionCubit(QObject *parent)
    : SimpleCallbackEditorActionCubit([](const EditorCubitState &) { return true; },
                                      QString::fromLatin1(kActionKey), parent)
{}

VisualizationModeSelectionModal::VisualizationModeSelectionModal(
    Viewer3dControllerCubit &controller, std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_close(std::move(close))
{
    setObjectName(QStringLiteral("hv-visualization-mode-selection"));
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    kestrum::ui_kit::IconButtonOptions decoration;
    decoration.icon = kestrum::ui_kit::UIKitIcon::light(kVisualizationHeaderGlyph);
    decoration.color = kestrum::ui_kit::UIKitColor::getPrimary1(this);
    header->addWidget(new kestrum::ui_kit::UIKitIconButton(decoration, this));
    header->addWidget(new QLabel(QStringLiteral("Change visualization"), this), 1);
    kestrum::ui_kit::IconButtonOptions closeOptions;
    closeOptions.icon = kestrum::ui_kit::UIKitIcon::light(kVisualizationCloseGlyph);
    closeOptions.color = kestrum::ui_kit::UIKitColor::getForeground2(this);
    closeOptions.onPressed = [this] {
        if (m_close)
            m_close();
    };
    auto *closeButton = new kestrum::ui_kit::UIKitIconButton(closeOptions, this);
    closeButton->setObjectName(QStringLiteral("hv-visualization-mode-selection-close"));
    header->addWidget(closeButton);
    column->addLayout(header);
    m_list = new QVBoxLayout;
    m_group = new QButtonGroup(this);
    column->addLayout(m_list);

    render(controller.state());
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) { render(state); });
}

void VisualizationModeSelectionModal::render(const Viewer3dControllerCubitState &state)
{
    while (auto *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto selection = visualizationModeSelection(state.visualizationSettings);
    for (const auto &mode : selection.modes) {
        auto *radio = new QRadioButton(visualizationModeSelectionTitle(mode->modeName()), this);
        radio->setObjectName(QStringLiteral("hv-visualization-mode-") +
                             kestrum::common::visualizationModeNameText(mode->modeName()));
        radio->setChecked(sameVisualizationMode(mode, selection.selected));
        m_group->addButton(radio);
        connect(radio, &QRadioButton::clicked, this, [this, mode] {
            m_controller.changeVisualizationMode(mode);
            if (m_close)
                m_close();
        });
        m_list->addWidget(radio);
    }
}

} // namespace annotation_editor
