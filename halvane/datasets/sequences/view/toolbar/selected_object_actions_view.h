#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace annotation_editor {
class EditorCubit;
struct EditorCubitState;
} // namespace annotation_editor

namespace halvane::sequences {

// Where a 3D-to-2D conversion of the selected object writes its result.
enum class SelectedObjectResultType { sequenceResult, taskResult };

// The selected object the actions apply to: a point-cloud polyline (a sequence result) or a
// cuboid instance (a task result).
struct SelectedObjectActionsTarget
{
    SelectedObjectResultType resultType = SelectedObjectResultType::taskResult;
    std::optional<QUuid> trackingUid;
    bool operator==(const SelectedObjectActionsTarget &) const = default;
};

// The target of the editor's active tool: a point-cloud polyline tool state with a selected
// polyline, or a cuboid tool state with a cuboid; none for any other tool or figure.
[[nodiscard]] std::optional<SelectedObjectActionsTarget>
selectedObjectActionsTarget(const annotation_editor::EditorCubitState &state);

// What the 3D-to-2D conversion form is given: the cameras, the selected object, its result
// type and the frame its frames field starts with.
struct SelectedObjectConversionRequest
{
    std::vector<kestrum::common::CameraSensorId> cameras;
    std::optional<QUuid> trackingUid;
    SelectedObjectResultType resultType = SelectedObjectResultType::taskResult;
    int frameIndex = 0;
};

// Makes the 3D-to-2D conversion form for a request (the conversion's holder stands behind it).
using SelectedObjectConversionForm =
    std::function<QWidget *(const SelectedObjectConversionRequest &request, QWidget *parent)>;

struct SelectedObjectActionsInputs
{
    // The lidar editor in scope (the universal editor); none: the view shows nothing.
    annotation_editor::EditorCubit *editor = nullptr;
    // None: no conversion form.
    SelectedObjectConversionForm conversionForm;
    std::vector<kestrum::common::CameraSensorId> cameras;
    int frameIndexInSequence = 0;
    // Made again on each change of the selection, laid out in a wrapping row.
    std::function<std::vector<QWidget *>(QWidget *parent)> extraActions;
};

// The "Actions" section of the side panel's cuboid and polyline forms: the extra actions and
// the 3D-to-2D conversion form of the selected object. Empty without a selected cuboid or
// point-cloud polyline in the editor's active tool.
class SelectedObjectActionsView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kActionSpacing = 8;
    static constexpr int kUnboundedFormWidth = 30;

    explicit SelectedObjectActionsView(SelectedObjectActionsInputs inputs,
                                       QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<SelectedObjectActionsTarget> &target() const
    {
        return m_target;
    }

private:
    void render();
    [[nodiscard]] QList<QWidget *> buildRows(QWidget *parent) const;

    SelectedObjectActionsInputs m_inputs;
    std::optional<SelectedObjectActionsTarget> m_target;
    QPointer<QWidget> m_section;
    bool m_rendered = false;
};

} // namespace halvane::sequences
