#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loader_inputs.h"

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <QUrl>

namespace halvane::sequences {

namespace {

QString loaderInputLinkPath(const QString &link)
{
    return QUrl(link).path();
}

std::vector<const Frame *> loaderInputFramesIntersecting(const SequenceDetail &sequence,
                                                         const kestrum::common::Box3 &chunkBox)
{
    std::vector<const Frame *> frames;
    for (const auto &frame : sequence.frames()) {
        const auto &box = frame.fields().frameBox;
        if (box && sequenceViewerBoxesIntersect(*box, chunkBox))
            frames.push_back(&frame);
    }
    return frames;
}

} // namespace

bool sequenceViewerBoxesIntersect(const kestrum::common::Box3 &a, const kestrum::common::Box3 &b)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] < b.min[axis] || a.min[axis] > b.max[axis])
            return false;
    }
    return true;
}

std::vector<const Frame *>
sequenceViewerEligibleFrames(const SequenceDetail &sequence,
                             const std::optional<kestrum::common::Box3> &chunkBox)
{
    if (chunkBox) {
        auto frames = loaderInputFramesIntersecting(sequence, *chunkBox);
        if (!frames.empty())
            return frames;
    }
    std::vector<const Frame *> all;
    for (const auto &frame : sequence.frames())
        all.push_back(&frame);
    return all;
}

SequenceViewerLoaderInputs
sequenceViewerLoaderInputs(const SequenceDetail &sequence,
                           const SequenceViewerConfiguration &configuration, bool userSignedIn)
{
    auto frames = sequenceViewerEligibleFrames(sequence, configuration.data.pointsChunkBox);
    if (configuration.config.synthFramesCount >= 1 && frames.size() > 1)
        frames.resize(1);

    SequenceViewerLoaderInputs inputs;
    inputs.imageLoaderInert = !userSignedIn;
    inputs.downloadCuboidsFromS3 = configuration.data.downloadCuboidsFromS3;
    if (configuration.config.useGpuTextures && userSignedIn)
        inputs.gpuImageLinks.emplace();
    for (const Frame *frame : frames) {
        const auto &fields = frame->fields();
        const auto &key = frame->frameKey();
        if (fields.phase1IntensitiesUrl) {
            inputs.intensityLinks[key] = *fields.phase1IntensitiesUrl;
            inputs.intensityVersionsByPath[loaderInputLinkPath(*fields.phase1IntensitiesUrl)] =
                fields.phase1IntensitiesVersion.value_or(QString());
        }
        if (userSignedIn)
            inputs.imageLinks[key] = fields.imageUrls;
        if (inputs.gpuImageLinks && fields.gpuImages && !fields.gpuImages->isEmpty())
            (*inputs.gpuImageLinks)[key] = *fields.gpuImages;
        if (fields.phase1CuboidsUrl)
            inputs.cuboidLinks[key] = *fields.phase1CuboidsUrl;
    }
    if (configuration.data.pointsChunkBox) {
        for (const Frame *frame :
             loaderInputFramesIntersecting(sequence, *configuration.data.pointsChunkBox))
            inputs.chunkFrames.push_back(frame->frameKey());
    }
    for (const auto &frame : sequence.frames()) {
        inputs.pointFileVersionsByPath[loaderInputLinkPath(frame.fields().assetUrl)] =
            frame.fields().assetVersion.value_or(QString());
    }
    return inputs;
}

} // namespace halvane::sequences
