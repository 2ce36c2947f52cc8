#include "annotation_editor/editor/view/lidar_selected_cuboid_panel.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/view/lidar_panel_card.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

struct LidarSelectedCuboidPanel::Shown
{
    kestrum::common::pointcloud::PointCloudCuboid cuboid;
    ToolActionPtr dimensionsAction;
    ToolActionPtr trackingUidAction;

    bool operator==(const Shown &other) const
    {
        return cuboid == other.cuboid && dimensionsAction == other.dimensionsAction &&
               trackingUidAction == other.trackingUidAction;
    }
};

namespace {

[[nodiscard]] const LidarCuboidToolStateKind *
selectedCuboidEditingState(const EditorCubitState &state)
{
    const auto *kind =
        dynamic_cast<const LidarCuboidToolStateKind *>(state.activeFigureToolState.get());
    return kind != nullptr && kind->isEditingState() ? kind : nullptr;
}

template <typename Kind>
[[nodiscard]] ToolActionPtr firstToolActionOf(const EditorCubitState &state)
{
    for (const auto &action : state.activeFigureToolState->toolActions) {
        if (dynamic_cast<const Kind *>(action.get()) != nullptr)
            return action;
    }
    return {};
}

[[nodiscard]] std::vector<int> trackFrameIndices(const LidarCuboidTrack &track)
{
    std::vector<int> indices;
    for (const auto &entry : track.frames)
        indices.push_back(entry.frameKey.index);
    return indices;
}

[[nodiscard]] std::vector<const LidarCuboidTrack *>
retrackCandidates(const EditorCubitState &state, const std::optional<QUuid> &editedUid)
{
    std::vector<const LidarCuboidTrack *> candidates;
    for (const auto &figure : state.figures) {
        const auto *kind = dynamic_cast<const LidarCuboidTrackFigureKind *>(figure.get());
        if (kind == nullptr)
            continue;
        const LidarCuboidTrack &track = kind->cuboidTrack();
        if (track.trackingUid() != editedUid)
            candidates.push_back(&track);
    }
    return candidates;
}

} // namespace

QString lidarCuboidDimensionsText(double dx, double dy, double dz)
{
    return QStringLiteral("LxWxH: %1 x %2 x %3")
        .arg(QString::number(dx, 'f', 1), QString::number(dy, 'f', 1), QString::number(dz, 'f', 1));
}

QString lidarFrameSpanText(std::vector<int> frameIndices)
{
    if (frameIndices.empty())
        return {};
    std::sort(frameIndices.begin(), frameIndices.end());
    if (frameIndices.size() == 1)
        return QStringLiteral("frame %1").arg(frameIndices.front());
    return QStringLiteral("frames %1\u2013%2").arg(frameIndices.front()).arg(frameIndices.back());
}

LidarSelectedCuboidPanel::LidarSelectedCuboidPanel(EditorCubit *editor,
                                                   LidarSelectedCuboidDialogs &dialogs,
                                                   Dispatch dispatch, QWidget *parent)
    : QWidget(parent), m_dispatch(std::move(dispatch)), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("hv-selected-cuboid-panel"));
    if (!m_dispatch && editor != nullptr) {
        m_dispatch = [editor](const ToolActionPtr &action,
                              const std::shared_ptr<const ToolActionConfig> &config) {
            editor->onToolActionWithConfigSelected(action, config);
        };
    }
    auto *card = new LidarPanelCard(480, this);
    auto *row = new QHBoxLayout;
    m_chip = lidarPanelLabel({}, card);
    m_chip->setObjectName(QStringLiteral("hv-selected-cuboid-dimensions"));
    m_dimensionsButton = new QToolButton(card);
    m_dimensionsButton->setObjectName(QStringLiteral("hv-selected-cuboid-edit-dimensions"));
    m_dimensionsButton->setText(QStringLiteral("\u270E"));
    m_trackingUidButton = new QToolButton(card);
    m_trackingUidButton->setObjectName(QStringLiteral("hv-selected-cuboid-retrack"));
    m_trackingUidButton->setText(QStringLiteral("\U0001F517"));
    m_trackingUidButton->setToolTip(QStringLiteral("Re-track (fix tracking UID)"));
    row->addWidget(m_chip);
    row->addWidget(m_dimensionsButton);
    row->addWidget(m_trackingUidButton);
    card->column()->addLayout(row);
    lidarPanelWrap(this, card);
    connect(m_dimensionsButton, &QToolButton::clicked, this, [this] { openDimensionsDialog(); });
    connect(m_trackingUidButton, &QToolButton::clicked, this, [this] { openTrackingUidDialog(); });
    hide();
    if (editor != nullptr) {
        render(editor->state());
        editor->listen(this, [this](const EditorCubitState &state) { render(state); });
    }
}

std::optional<LidarSelectedCuboidPanel::Shown>
LidarSelectedCuboidPanel::shownOf(const EditorCubitState &state) const
{
    const auto *editing = selectedCuboidEditingState(state);
    if (editing == nullptr)
        return std::nullopt;
    const auto cuboid = editing->activeFrameCuboid();
    if (!cuboid)
        return std::nullopt;
    return Shown{*cuboid, firstToolActionOf<EditCuboidDimensionsToolActionKind>(state),
                 firstToolActionOf<EditCuboidTrackingUidToolActionKind>(state)};
}

void LidarSelectedCuboidPanel::render(const EditorCubitState &state)
{
    m_state = std::make_shared<const EditorCubitState>(state);
    const auto shown = shownOf(state);
    if (!shown) {
        m_shown.reset();
        hide();
        return;
    }
    if (m_shown && *m_shown == *shown && isVisible())
        return;
    m_shown = std::make_shared<const Shown>(*shown);
    m_chip->setText(
        lidarCuboidDimensionsText(shown->cuboid.dx(), shown->cuboid.dy(), shown->cuboid.dz()));
    m_dimensionsButton->setVisible(static_cast<bool>(shown->dimensionsAction));
    m_trackingUidButton->setVisible(static_cast<bool>(shown->trackingUidAction));
    show();
}

QString LidarSelectedCuboidPanel::chipText() const
{
    return m_shown ? m_chip->text() : QString();
}

bool LidarSelectedCuboidPanel::dimensionsButtonShown() const
{
    return m_shown && m_shown->dimensionsAction;
}

bool LidarSelectedCuboidPanel::trackingUidButtonShown() const
{
    return m_shown && m_shown->trackingUidAction;
}

void LidarSelectedCuboidPanel::openDimensionsDialog()
{
    if (!m_shown || !m_shown->dimensionsAction)
        return;
    const ToolActionPtr action = m_shown->dimensionsAction;
    const auto *dimensions = dynamic_cast<const EditCuboidDimensionsToolActionKind *>(action.get());
    m_dialogs.openDimensionsDialog(
        dimensions->dx(), dimensions->dy(), dimensions->dz(),
        [dispatch = m_dispatch, action](double dx, double dy, double dz) {
            if (dispatch)
                dispatch(action, std::make_shared<const EditCuboidDimensionsConfig>(dx, dy, dz));
        });
}

void LidarSelectedCuboidPanel::openTrackingUidDialog()
{
    if (!m_state || selectedCuboidEditingState(*m_state) == nullptr || !m_shown ||
        !m_shown->trackingUidAction)
        return;
    const auto editedUid = std::optional<QUuid>(m_shown->cuboid.trackingUid());
    std::vector<CuboidUidSuggestion> suggestions;
    for (const auto *track : retrackCandidates(*m_state, editedUid)) {
        if (track->frames.empty())
            continue;
        CuboidUidSuggestion suggestion;
        suggestion.uid = track->frames.front().cuboid.trackingUid();
        suggestion.label =
            track->annotationObject ? track->annotationObject->objectName : QString();
        suggestion.frameSpan = lidarFrameSpanText(trackFrameIndices(*track));
        suggestions.push_back(suggestion);
    }
    const auto *action =
        dynamic_cast<const EditCuboidTrackingUidToolActionKind *>(m_shown->trackingUidAction.get());
    QPointer<LidarSelectedCuboidPanel> self(this);
    m_dialogs.openTrackingUidDialog(action->currentTrackingUid(), suggestions,
                                    [self](const QUuid &uid, bool entireTrack) {
                                        return self && self->applyTrackingUid(uid, entireTrack);
                                    });
}

bool LidarSelectedCuboidPanel::applyTrackingUid(const QUuid &uid, bool entireTrack)
{
    if (!m_state || !m_shown || !m_shown->trackingUidAction)
        return false;
    const auto *editing = selectedCuboidEditingState(*m_state);
    if (editing == nullptr)
        return false;
    const QUuid editedUid = m_shown->cuboid.trackingUid();
    const LidarCuboidTrack *target = nullptr;
    const LidarCuboidTrack *edited = nullptr;
    for (const auto &figure : m_state->figures) {
        const auto *kind = dynamic_cast<const LidarCuboidTrackFigureKind *>(figure.get());
        if (kind == nullptr)
            continue;
        const auto trackUid = kind->cuboidTrack().trackingUid();
        if (trackUid == editedUid && edited == nullptr)
            edited = &kind->cuboidTrack();
        else if (trackUid == uid && target == nullptr)
            target = &kind->cuboidTrack();
    }
    if (target == nullptr)
        return false;
    std::vector<kestrum::common::LidarFrameKey> framesToMove;
    if (entireTrack && edited != nullptr) {
        for (const auto &entry : edited->frames)
            framesToMove.push_back(entry.frameKey);
    } else if (const auto active = editing->activeFrameKey()) {
        framesToMove.push_back(*active);
    }
    std::vector<int> collisions;
    for (const auto &frame : framesToMove) {
        if (target->entryAt(frame) != nullptr)
            collisions.push_back(frame.index);
    }
    if (collisions.empty()) {
        if (m_dispatch)
            m_dispatch(m_shown->trackingUidAction,
                       std::make_shared<const EditCuboidTrackingUidConfig>(uid, entireTrack));
        return true;
    }
    std::sort(collisions.begin(), collisions.end());
    QStringList frames;
    for (const int index : collisions)
        frames << QString::number(index);
    m_dialogs.showErrorAlert(
        QStringLiteral("Cannot re-track"),
        QStringLiteral("The target track already has a cuboid on frame(s) ") +
            frames.join(QStringLiteral(", ")) +
            QStringLiteral(
                ". Remove the conflicting cuboid(s) first, or re-track a different frame."));
    return false;
}

} // namespace annotation_editor
