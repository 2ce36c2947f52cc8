#pragma once

#include "annotation_editor/tools/bloc/tool_action.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace annotation_editor {

class EditorCubit;
struct EditorCubitState;

// The cuboid tool's "edit dimensions" action (`EditCuboidDimensionsToolAction`): the edited
// cuboid's current length, width and height.
class EditCuboidDimensionsToolActionKind
{
public:
    virtual ~EditCuboidDimensionsToolActionKind() = default;
    [[nodiscard]] virtual double dx() const = 0;
    [[nodiscard]] virtual double dy() const = 0;
    [[nodiscard]] virtual double dz() const = 0;
};

// The cuboid tool's re-track action (`EditCuboidTrackingUidToolAction`): the edited track's uid.
class EditCuboidTrackingUidToolActionKind
{
public:
    virtual ~EditCuboidTrackingUidToolActionKind() = default;
    [[nodiscard]] virtual QUuid currentTrackingUid() const = 0;
};

struct EditCuboidDimensionsConfig final : ToolActionConfig
{
    EditCuboidDimensionsConfig(double dx, double dy, double dz) : dx(dx), dy(dy), dz(dz) {}
    double dx, dy, dz;
};

struct EditCuboidTrackingUidConfig final : ToolActionConfig
{
    EditCuboidTrackingUidConfig(QUuid trackingUid, bool applyToEntireTrack)
        : trackingUid(trackingUid), applyToEntireTrack(applyToEntireTrack)
    {}
    QUuid trackingUid;
    bool applyToEntireTrack;
};

// A track the cuboid may be moved to.
struct CuboidUidSuggestion
{
    QUuid uid;
    QString label;
    QString frameSpan;
    bool operator==(const CuboidUidSuggestion &) const = default;
};

// The cuboid tool's dialogs, as the panel opens them.
class LidarSelectedCuboidDialogs
{
public:
    virtual ~LidarSelectedCuboidDialogs() = default;
    virtual void openDimensionsDialog(double dx, double dy, double dz,
                                      std::function<void(double, double, double)> onApply) = 0;
    // onApply answers whether the dialog may close.
    virtual void
    openTrackingUidDialog(const QUuid &currentTrackingUid,
                          const std::vector<CuboidUidSuggestion> &suggestions,
                          std::function<bool(const QUuid &, bool entireTrack)> onApply) = 0;
    virtual void showErrorAlert(const QString &title, const QString &message) = 0;
};

// "LxWxH: 4.5 x 1.9 x 1.6" (one decimal each).
[[nodiscard]] QString lidarCuboidDimensionsText(double dx, double dy, double dz);
// "", "frame 3" or "frames 3–17" of the sorted indices.
[[nodiscard]] QString lidarFrameSpanText(std::vector<int> frameIndices);

// The panel centred at the top of the 3D view while a cuboid is edited: its dimensions, and
// buttons that edit them or move the cuboid to another track (checked for cuboids the target
// already has on the frames to move).
class LidarSelectedCuboidPanel final : public QWidget
{
public:
    using Dispatch =
        std::function<void(const ToolActionPtr &, const std::shared_ptr<const ToolActionConfig> &)>;

    // Follows the editor's states when one is given; `dispatch` null: the editor's
    // onToolActionWithConfigSelected.
    LidarSelectedCuboidPanel(EditorCubit *editor, LidarSelectedCuboidDialogs &dialogs,
                             Dispatch dispatch = {}, QWidget *parent = nullptr);

    void render(const EditorCubitState &state);
    void openDimensionsDialog();
    void openTrackingUidDialog();
    // The re-track apply step of the dialog (public for the dialog fakes).
    bool applyTrackingUid(const QUuid &uid, bool entireTrack);

    [[nodiscard]] QString chipText() const;
    [[nodiscard]] bool dimensionsButtonShown() const;
    [[nodiscard]] bool trackingUidButtonShown() const;

private:
    struct Shown;
    [[nodiscard]] std::optional<Shown> shownOf(const EditorCubitState &state) const;

    Dispatch m_dispatch;
    LidarSelectedCuboidDialogs &m_dialogs;
    std::shared_ptr<const EditorCubitState> m_state;
    std::shared_ptr<const Shown> m_shown;
    QLabel *m_chip = nullptr;
    QToolButton *m_dimensionsButton = nullptr;
    QToolButton *m_trackingUidButton = nullptr;
};

} // namespace annotation_editor
