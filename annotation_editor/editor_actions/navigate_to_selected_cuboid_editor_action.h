#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

#include <QObject>

#include <memory>

class QWidget;

namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace annotation_editor {

class NavigateToSelectedCuboidEditorActionCubitState final
    : public EditorActionStateOf<NavigateToSelectedCuboidEditorActionCubitState>
{
public:
    static constexpr auto kActionKey = "NavigateToSelectedCuboidEditorActionCubitState";

    NavigateToSelectedCuboidEditorActionCubitState() : EditorActionStateOf(kActionKey, false) {}

    // The cuboid of the last trigger; null before the first.
    std::shared_ptr<const kestrum::common::pointcloud::PointCloudCuboid> cuboid;
    bool isNavigating = false;

    // The cuboid compares by value.
    bool operator==(const NavigateToSelectedCuboidEditorActionCubitState &other) const;
};

// Offered while the cuboid tool edits a set cuboid.
[[nodiscard]] bool checkIfNavigateToCuboidAvailable(const EditorCubitState &state);

// Moves the 3D camera to the cuboid being edited: each trigger publishes the cuboid with
// isNavigating true, then at once false.
class NavigateToSelectedCuboidEditorActionCubit final
    : public EditorActionCubit<NavigateToSelectedCuboidEditorActionCubitState>
{
public:
    // Found by the views below the provider (provideToTree).
    static constexpr const char *kProvidedKey =
        "annotation_editor.NavigateToSelectedCuboidEditorActionCubit";

    explicit NavigateToSelectedCuboidEditorActionCubit(QObject *parent = nullptr);

    // Without a cuboid being edited (the chrome then shows no button) it reports and does
    // nothing.
    QCoro::Task<void> onTriggered() override;
};

// Creates the navigate action for the widgets below its host and owns it (closed when the
// provider dies). Every navigating state moves the camera of the Viewer3dControllerCubit
// provided at or above the host: it looks at the cuboid's centre from twice its biggest side.
class NavigateToSelectedCuboidCubitProvider final : public QObject
{
public:
    explicit NavigateToSelectedCuboidCubitProvider(QWidget &host);
    ~NavigateToSelectedCuboidCubitProvider() override;

    [[nodiscard]] NavigateToSelectedCuboidEditorActionCubit &cubit() const { return *m_cubit; }

    // An icon button (location arrow) with the tooltip "Navigate to selected cuboid" above it.
    [[nodiscard]] static EditorActionConfig
    buildNavigateToSelectedCuboidButtonConfig(NavigateToSelectedCuboidEditorActionCubit &cubit);
    // The same for the action provided at or above the context.
    [[nodiscard]] static EditorActionConfig
    buildNavigateToSelectedCuboidButtonConfig(const QObject *context);

private:
    void onState(const NavigateToSelectedCuboidEditorActionCubitState &state);

    QWidget *m_host;
    std::unique_ptr<NavigateToSelectedCuboidEditorActionCubit> m_cubit;
};

} // namespace annotation_editor
