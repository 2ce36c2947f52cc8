#pragma once

#include "annotation_editor/editor_actions/simple_callback_editor_action.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace annotation_editor {

class Viewer3dControllerCubit;
struct Viewer3dControllerCubitState;

// Opens the visualization selection popup; always offered.
class ChangeVisualizationEditorActionCubit final : public SimpleCallbackEditorActionCubit
{
public:
    static constexpr auto kActionKey = "ChangeVisualizationEditorActionCubit";
    explicit ChangeVisualizationEditorActionCubit(QObject *parent = nullptr);
};

// The popup card "Change visualization": one radio entry per available mode but the panoptic
// one. Choosing an entry makes its mode current and closes the popup.
class VisualizationModeSelectionModal final : public QWidget
{
public:
    VisualizationModeSelectionModal(Viewer3dControllerCubit &controller,
                                    std::function<void()> close, QWidget *parent = nullptr);

private:
    void render(const Viewer3dControllerCubitState &state);

    Viewer3dControllerCubit &m_controller;
    std::function<void()> m_close;
    QVBoxLayout *m_list;
    QButtonGroup *m_group;
};

} // namespace annotation_editor
