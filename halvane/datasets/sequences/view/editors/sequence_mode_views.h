#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QString>

#include <map>
#include <vector>

class QWidget;

namespace halvane::sequences {

struct SequenceKnownLabel;

// What the 3D area knows when it asks for the view of a page mode.
struct SequenceModeViewInputs
{
    std::vector<SequenceKnownLabel> knownLabels;
    bool allFramesLoaded = false;
    bool labelsLoaded = false;
};

// Builds the editor screens of the page modes (they belong to the editors). Each returns a
// new widget for the given parent.
class SequenceModeViewFactory
{
public:
    virtual ~SequenceModeViewFactory() = default;
    [[nodiscard]] virtual QWidget *buildViewerView(QWidget *parent) = 0;
    // Called once the labels and every frame are in; `labelNames` maps code → name.
    [[nodiscard]] virtual QWidget *
    buildSegmentationEditorView(const std::map<int, QString> &labelNames, QWidget *parent) = 0;
    // `mode` is editorCuboid or viewerCuboid; the two never share a screen.
    [[nodiscard]] virtual QWidget *buildCuboidEditorView(DatasetSequenceDetailPageMode mode,
                                                         QWidget *parent) = 0;
    [[nodiscard]] virtual QWidget *buildPolylinesEditorView(QWidget *parent) = 0;
    [[nodiscard]] virtual QWidget *buildGroundEditorView(QWidget *parent) = 0;
    [[nodiscard]] virtual QWidget *buildCalibrationEditorView(QWidget *parent) = 0;
};

// The view of the page mode. The segmentation mode shows "No categories found, unable to
// edit." without known labels, and a loading placeholder until every frame and then the
// labels are in.
[[nodiscard]] QWidget *buildSequenceModeView(DatasetSequenceDetailPageMode mode,
                                             const SequenceModeViewInputs &inputs,
                                             SequenceModeViewFactory &factory, QWidget *parent);

} // namespace halvane::sequences
