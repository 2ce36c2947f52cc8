#pragma once

#include "kestrum_common/segmentation/labels_loader_state.h"

#include <QWidget>

#include <map>
#include <set>

namespace kestrum::common {
class UnifiedTimelineControls;
struct UnifiedTimelineInputs;
} // namespace kestrum::common

namespace halvane::sequences {

class SequenceViewerPlayback;
class SequenceViewerWidget;

// The viewer's footer: the shared timeline bar fed with the viewer's frames, selection,
// playback, camera lock, page mode, label loading and cuboid tool, its controls driving the
// frame navigator and the playback holder. Built again on every change of those holders.
class SequenceViewerTimelineFooter final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 77;

    SequenceViewerTimelineFooter(SequenceViewerWidget &viewer, SequenceViewerPlayback &playback,
                                 QWidget *parent = nullptr);
    ~SequenceViewerTimelineFooter() override;

    [[nodiscard]] kestrum::common::UnifiedTimelineControls *controls() const { return m_controls; }
    // What the bar shows now, as given to it by the last refresh.
    [[nodiscard]] kestrum::common::UnifiedTimelineInputs currentInputs() const;
    void refresh();

private:
    void follow(QObject *holder);

    SequenceViewerWidget &m_viewer;
    SequenceViewerPlayback &m_playback;
    kestrum::common::UnifiedTimelineControls *m_controls = nullptr;
    std::map<kestrum::common::LidarFrameKey, kestrum::common::LabelLoadError> m_shownLabelErrors;
    std::set<kestrum::common::LidarFrameKey> m_shownRetryingKeys;
};

} // namespace halvane::sequences
