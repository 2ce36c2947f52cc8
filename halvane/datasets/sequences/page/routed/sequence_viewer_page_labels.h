#pragma once

#include "kestrum_common/segmentation/frame_address_map.h"

#include <QHash>
#include <QString>

namespace kestrum::common {
class LabelsLoaderCubit;
}

namespace halvane::sequences {

class SequenceDetail;
struct SequenceViewerConfiguration;

// The label files the viewer's first build hands the page's labels loader: the label link of
// every frame it uses that has one (only the first eligible frame with synthetic frames), with
// each link path's label version as the loader's cache key. Nothing for a user who may not see
// the sequence's labels.
struct SequenceViewerLabelFiles
{
    kestrum::common::FrameAddressMap links;
    QHash<QString, QString> versionsByPath;
};

[[nodiscard]] SequenceViewerLabelFiles
sequenceViewerLabelFiles(const SequenceDetail &sequence,
                         const SequenceViewerConfiguration &configuration, bool mayDisplayLabels);

// Hands the versions to the loader and starts its first load (later calls do nothing).
void startSequenceViewerLabels(kestrum::common::LabelsLoaderCubit &loader,
                               SequenceViewerLabelFiles files);

} // namespace halvane::sequences
