#include "annotation_editor/editor/chrome/editor_location_resolvers.h"

#include "annotation_editor/tools/common/lidar_tool_actions.h"
#include "annotation_editor/tools/common/tool_actions_2d.h"

#include <array>
#include <stdexcept>
#include <typeindex>
#include <utility>

namespace annotation_editor {

namespace {

const std::array<std::pair<std::type_index, EditorLocationApp>, 15> &appToolActionLocations()
{
    static const std::array<std::pair<std::type_index, EditorLocationApp>, 15> rows{{
        {typeid(LidarToolActionUndo), EditorLocationApp::undoRedo},
        {typeid(LidarToolActionRedo), EditorLocationApp::undoRedo},
        {typeid(ToggleSizeLockCuboidToolAction), EditorLocationApp::undoRedo},
        {typeid(ToggleOriginalBoxToolAction), EditorLocationApp::undoRedo},
        {typeid(ChangeScopeCuboidToolAction), EditorLocationApp::undoRedo},
        {typeid(CloneTrackCuboidToolAction), EditorLocationApp::undoRedo},
        {typeid(LidarPointsSelectionFlowToolActionSwitchToMovement),
         EditorLocationApp::editorActionsLeft},
        {typeid(RemoveCuboidFromFrameLidarCuboidToolAction), EditorLocationApp::editorActionsLeft},
        {typeid(ToolActionRemoveFigure), EditorLocationApp::editorActionsLeft},
        {typeid(DeleteFigurePointCloudPolylineToolAction), EditorLocationApp::editorActionsLeft},
        {typeid(LidarSegmentationToolActionChangeCategory), EditorLocationApp::editorActionsLeft},
        {typeid(ToolActionSwapDirection), EditorLocationApp::editorActionsRight},
        {typeid(ToolActionCompleteStep), EditorLocationApp::editorActionsRight},
        {typeid(ClassifyPolyline2dEdgeToolAction), EditorLocationApp::editorActionsRight},
        {typeid(ToolActionDone), EditorLocationApp::editorActionsRight},
    }};
    return rows;
}

const std::array<std::pair<const char *, EditorLocationApp>, 13> &appEditorActionLocations()
{
    static const std::array<std::pair<const char *, EditorLocationApp>, 13> rows{{
        {"IsolateSelectionEditorAction", EditorLocationApp::sideToolsPanel},
        {"ChangeVisualizationEditorActionCubit", EditorLocationApp::sideToolsPanel},
        {"ActivateHidePointsOutsideSelectionEditorActionCubitState", EditorLocationApp::undoRedo},
        {"SubmitEditorAction", EditorLocationApp::editorActionsRight},
        {"FlagEditorActionCubit", EditorLocationApp::editorActionsLeft},
        {"NothingToAddEditorActionCubit", EditorLocationApp::editorActionsLeft},
        {"SkipWorkEditorActionCubit", EditorLocationApp::skip},
        {"TransformImageColorsEditorActionCubit", EditorLocationApp::undoRedo},
        {"SwitchProjectionModeEditorActionCubitState", EditorLocationApp::undoRedo},
        {"NavigateToSelectedCuboidEditorActionCubitState", EditorLocationApp::undoRedo},
        {"AlignAllPolylinesWithGroundEditorActionCubit", EditorLocationApp::undoRedo},
        {"GroundSnapEnabledEditorAction", EditorLocationApp::undoRedo},
        {"_LidarAnnotationProjectionVisibilityEditorActionCubitState", EditorLocationApp::undoRedo},
    }};
    return rows;
}

} // namespace

QString editorLocationAppText(EditorLocationApp location)
{
    static const std::array<const char *, 8> names{
        "toolActions",    "undoRedo", "editorActionsRight", "editorActionsLeft",
        "sideToolsPanel", "overlay",  "extraInfo",          "skip"};
    return QStringLiteral("EditorLocationApp.") +
           QString::fromLatin1(names.at(static_cast<std::size_t>(location)));
}

std::vector<EditorLocationApp> NonCanvasElementsLocationResolverApp::allPossibleLocations() const
{
    return {EditorLocationApp::toolActions,        EditorLocationApp::undoRedo,
            EditorLocationApp::editorActionsRight, EditorLocationApp::editorActionsLeft,
            EditorLocationApp::sideToolsPanel,     EditorLocationApp::overlay,
            EditorLocationApp::extraInfo,          EditorLocationApp::skip};
}

EditorLocationApp
NonCanvasElementsLocationResolverApp::getToolActionLocation(const ToolAction &action) const
{
    const std::type_index type(typeid(action));
    for (const auto &[actionType, location] : appToolActionLocations()) {
        if (actionType == type)
            return location;
    }
    return EditorLocationApp::toolActions;
}

EditorLocationApp NonCanvasElementsLocationResolverApp::getEditorActionLocation(
    const EditorActionCubitState &state) const
{
    for (const auto &[key, location] : appEditorActionLocations()) {
        if (state.actionKey == QLatin1String(key))
            return location;
    }
    throw std::invalid_argument(
        ("Location not provided for " + state.typeName() + " with key: " + state.actionKey)
            .toStdString());
}

EditorLocationApp AnnotationEditorPopUpEditorElementsLocationResolver::getEditorActionLocation(
    const EditorActionCubitState &state) const
{
    if (state.actionKey == QLatin1String("SubmitEditorAction"))
        return EditorLocationApp::undoRedo;
    return NonCanvasElementsLocationResolverApp::getEditorActionLocation(state);
}

} // namespace annotation_editor
