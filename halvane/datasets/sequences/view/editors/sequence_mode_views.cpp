#include "halvane/datasets/sequences/view/editors/sequence_mode_views.h"

#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_view.h"
#include "halvane/i18n/s.h"

#include <QLabel>

namespace halvane::sequences {

namespace {

QWidget *segmentationModeView(const SequenceModeViewInputs &inputs,
                              SequenceModeViewFactory &factory, QWidget *parent)
{
    std::map<int, QString> labelNames;
    for (const auto &label : inputs.knownLabels)
        labelNames.emplace(label.code, label.name);
    const auto texts = S::of(parent);
    if (labelNames.empty()) {
        auto *message = new QLabel(texts.sequenceViewer_segmentation_noCategories(), parent);
        message->setObjectName(QStringLiteral("hv-datasets-sequences-segmentation-no-categories"));
        message->setAlignment(Qt::AlignCenter);
        return message;
    }
    if (!inputs.allFramesLoaded)
        return new InlineLoadingPlaceholder(texts.sequenceViewer_placeholder_loadingFrames(),
                                            parent);
    if (!inputs.labelsLoaded)
        return new InlineLoadingPlaceholder(texts.sequenceViewer_placeholder_loadingLabels(),
                                            parent);
    return factory.buildSegmentationEditorView(labelNames, parent);
}

} // namespace

QWidget *buildSequenceModeView(DatasetSequenceDetailPageMode mode,
                               const SequenceModeViewInputs &inputs,
                               SequenceModeViewFactory &factory, QWidget *parent)
{
    switch (mode) {
    case DatasetSequenceDetailPageMode::viewer:
        return factory.buildViewerView(parent);
    case DatasetSequenceDetailPageMode::editorSegmentation:
        return segmentationModeView(inputs, factory, parent);
    case DatasetSequenceDetailPageMode::editorCuboid:
    case DatasetSequenceDetailPageMode::viewerCuboid:
        return factory.buildCuboidEditorView(mode, parent);
    case DatasetSequenceDetailPageMode::polylinesEditor:
        return factory.buildPolylinesEditorView(parent);
    case DatasetSequenceDetailPageMode::groundEditor:
        return factory.buildGroundEditorView(parent);
    case DatasetSequenceDetailPageMode::calibrationEditor:
        break;
    }
    return factory.buildCalibrationEditorView(parent);
}

} // namespace halvane::sequences
