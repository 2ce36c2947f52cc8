#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_labels.h"

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loader_inputs.h"

#include "kestrum_common/segmentation/labels_loader_cubit.h"

#include <QUrl>

namespace halvane::sequences {

SequenceViewerLabelFiles sequenceViewerLabelFiles(const SequenceDetail &sequence,
                                                  const SequenceViewerConfiguration &configuration,
                                                  bool mayDisplayLabels)
{
    SequenceViewerLabelFiles files;
    if (!mayDisplayLabels)
        return files;
    auto frames = sequenceViewerEligibleFrames(sequence, configuration.data.pointsChunkBox);
    if (configuration.config.synthFramesCount >= 1 && frames.size() > 1)
        frames.resize(1);
    for (const Frame *frame : frames) {
        const auto &fields = frame->fields();
        if (!fields.phase1LabelsUrl)
            continue;
        const QUrl link(*fields.phase1LabelsUrl);
        files.links.emplace_back(frame->frameKey(), link);
        files.versionsByPath.insert(link.path(), fields.phase1LabelsVersion.value_or(QString()));
    }
    return files;
}

void startSequenceViewerLabels(kestrum::common::LabelsLoaderCubit &loader,
                               SequenceViewerLabelFiles files)
{
    for (auto version = files.versionsByPath.cbegin(); version != files.versionsByPath.cend();
         ++version)
        loader.cacheKeysByPath.insert(version.key(), version.value());
    loader.init(std::move(files.links));
}

} // namespace halvane::sequences
