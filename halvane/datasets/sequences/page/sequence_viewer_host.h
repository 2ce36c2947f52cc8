#pragma once

#include "halvane/datasets/sequences/page/sequence_page_upload.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kestrum::common {
class LabelsLoaderCubit;
class SequenceFileCache;
} // namespace kestrum::common

namespace halvane::customer_specific::ombrel {
class OmbrelOccTruncUtils;
}

namespace halvane::sequences {

class AnnotationHistoryCubit;
class RightPanelSelectedViewCubit;
class SequenceDetail;
class SequenceDetailsPageModeCubit;
class TimeTrackingCubit;

// Everything the sequence page hands the viewer it hosts. Pointers are the page's holders and
// outlive the viewer widget.
struct SequenceViewerHostInputs
{
    std::shared_ptr<const SequenceDetail> sequence;
    SequenceViewerConfiguration configuration;
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    RightPanelSelectedViewCubit *rightPanelSelection = nullptr;
    QObject *rightPanel = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    AnnotationHistoryCubit *history = nullptr;
    // The page's upload of segmentation labels (see sequencePageUploadFunction).
    UploadAnnotationsFunction upload;
    CuboidEditorDependencies cuboidEditor{true};
    const customer_specific::ombrel::OmbrelOccTruncUtils *occlusionTruncation = nullptr;
    kestrum::common::SequenceFileCache *frameFileCache = nullptr;
    // The path's global key: the same sequence address keeps the same viewer.
    QString identityKey;
};

// Makes the viewer widget of the sequence page.
using SequenceViewerHostFactory =
    std::function<QWidget *(const SequenceViewerHostInputs &inputs, QWidget *parent)>;

// The viewer body over the sequence's frame loader: the loading indicator until frames are
// held, then an overview of the loaded frames (their points seen from above).
[[nodiscard]] QWidget *createSequenceViewerBodyHost(const SequenceViewerHostInputs &inputs,
                                                    QWidget *parent);

} // namespace halvane::sequences
