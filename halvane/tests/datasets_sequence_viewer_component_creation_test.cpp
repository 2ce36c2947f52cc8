// The viewer's first-build creation of its 3D components and loaders: what each loader is
// given, that it runs once, and that a failing step leaves nothing half-built.

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loader_inputs.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvane::sequences {
namespace {

using kestrum::common::Box3;
using kestrum::common::LidarFrameKey;

struct CreationTestFrame
{
    std::optional<Box3> box;
    bool intensities = true;
    bool cuboids = true;
    bool gpuImages = true;
};

LidarFrameKey creationTestKey(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

std::shared_ptr<const SequenceDetail>
creationTestSequence(const std::vector<CreationTestFrame> &specs)
{
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        Frame::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.index = static_cast<int>(i);
        fields.frameKey = creationTestKey(static_cast<int>(i));
        fields.assetUrl = QStringLiteral("http://127.0.0.1/points/%1.bin?sig=x").arg(i);
        fields.assetVersion = QStringLiteral("v%1").arg(i);
        fields.imageUrls = {QStringLiteral("http://127.0.0.1/img/%1.jpg").arg(i)};
        if (specs[i].gpuImages)
            fields.gpuImages = QStringList{QStringLiteral("http://127.0.0.1/gpu/%1.ktx").arg(i)};
        if (specs[i].intensities)
            fields.phase1IntensitiesUrl = QStringLiteral("http://127.0.0.1/int/%1.bin").arg(i);
        if (specs[i].cuboids)
            fields.phase1CuboidsUrl = QStringLiteral("http://127.0.0.1/cub/%1.json").arg(i);
        fields.frameBox = specs[i].box;
        frames.emplace_back(std::move(fields), std::nullopt, std::nullopt);
    }
    SequenceDetail::Fields fields;
    fields.uid = QUuid::createUuid();
    fields.allFrames = std::make_shared<const std::vector<Frame>>(frames);
    fields.frames = frames;
    return std::make_shared<const SequenceDetail>(std::move(fields));
}

Box3 creationTestBox(double from, double to)
{
    return Box3::fromCorners({from, from, from}, {to, to, to});
}

TEST(SequenceViewerLoaderInputs, LoadersGetTheEligibleFramesThatHaveTheirFiles)
{
    const auto sequence = creationTestSequence({{creationTestBox(0, 1), true, false, true},
                                                {creationTestBox(5, 6), false, true, false},
                                                {std::nullopt, true, true, true}});
    SequenceViewerConfiguration configuration;
    configuration.config.useGpuTextures = true;

    const auto all = sequenceViewerLoaderInputs(*sequence, configuration, true);
    EXPECT_EQ(all.intensityLinks.size(), 2u);
    EXPECT_FALSE(all.intensityLinks.contains(creationTestKey(1)));
    EXPECT_EQ(all.cuboidLinks.size(), 2u);
    EXPECT_FALSE(all.cuboidLinks.contains(creationTestKey(0)));
    ASSERT_TRUE(all.gpuImageLinks);
    EXPECT_EQ(all.gpuImageLinks->size(), 2u);
    EXPECT_EQ(all.imageLinks.size(), 3u);
    EXPECT_TRUE(all.chunkFrames.empty());
    EXPECT_EQ(all.pointFileVersionsByPath.at("/points/1.bin"), "v1");

    configuration.config.useGpuTextures = false;
    configuration.data.pointsChunkBox = creationTestBox(5.5, 9);
    const auto chunk = sequenceViewerLoaderInputs(*sequence, configuration, true);
    EXPECT_FALSE(chunk.gpuImageLinks);
    EXPECT_EQ(chunk.imageLinks.size(), 1u);
    EXPECT_EQ(chunk.chunkFrames, std::vector<LidarFrameKey>{creationTestKey(1)});

    configuration.data.pointsChunkBox = creationTestBox(100, 101);
    const auto noMatch = sequenceViewerLoaderInputs(*sequence, configuration, false);
    EXPECT_TRUE(noMatch.chunkFrames.empty()) << "the frame loader then loads all frames";
    EXPECT_EQ(noMatch.intensityLinks.size(), 2u) << "the loaders fall back to all frames";
    EXPECT_TRUE(noMatch.imageLoaderInert);
    EXPECT_TRUE(noMatch.imageLinks.empty());

    configuration.data.pointsChunkBox.reset();
    configuration.config.synthFramesCount = 4;
    const auto synthetic = sequenceViewerLoaderInputs(*sequence, configuration, true);
    EXPECT_EQ(synthetic.imageLinks.size(), 1u);
    EXPECT_TRUE(synthetic.imageLinks.contains(creationTestKey(0)));
}

class CreationTestParts final : public SequenceViewerPartsFactory
{
public:
    SequenceViewerOwnedPart create(const QString &name) override
    {
        if (name == failAt)
            throw std::runtime_error("GET https://bucket.s3.amazonaws.com/x?X-Amz-Signature=1");
        created << name;
        return std::make_unique<QObject>();
    }
    SequenceViewerOwnedPart
    createPlayback(kestrum::common::FrameSelectionAndVisibilityControllerCubit &) override
    {
        return nullptr;
    }
    std::unique_ptr<CuboidModificationsSubmitter>
    createCuboidSubmitter(const std::optional<kestrum::common::DatasetId> &) override
    {
        return nullptr;
    }

    QString failAt;
    QStringList created;
};

struct CreationFixture
{
    explicit CreationFixture(QString failAt = {})
    {
        parts.failAt = std::move(failAt);
        SequenceViewerEnvironment environment;
        environment.parts = &parts;
        environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        state = std::make_unique<SequenceViewerState>(creationTestSequence({{}, {}}),
                                                      SequenceViewerConfiguration{}, environment);
        parts.created.clear();
    }

    CreationTestParts parts;
    QStringList released;
    std::unique_ptr<SequenceViewerState> state;
};

TEST(SequenceViewerComponentCreation, CreatesEverythingOnceWithReactorsInOrder)
{
    CreationFixture fixture;
    EXPECT_FALSE(initializeSequenceViewerComponentsIfNeeded(*fixture.state, true));
    EXPECT_EQ(fixture.parts.created.size(), 16);
    const std::vector<QObject *> reactors = {
        fixture.state->meshManagers.carPathMeshManager.get(),
        fixture.state->meshManagers.cuboidAnnotationsMeshManager.get(),
        fixture.state->meshManagers.polyline3dAnnotationsMeshManager.get(),
        fixture.state->meshManagers.calibrationReferenceObjectsManager.get(),
        fixture.state->meshManagers.planeAnnotationsMeshManager.get(),
        fixture.state->meshManagers.editorHandlesMeshManager.get(),
        fixture.state->meshManagers.distanceFromEgoBarrierManager.get(),
        fixture.state->meshManagers.cameraImagePanelsMeshManager.get(),
    };
    EXPECT_EQ(fixture.state->stagedFramesReactors, reactors);

    fixture.parts.created.clear();
    EXPECT_FALSE(initializeSequenceViewerComponentsIfNeeded(*fixture.state, true));
    EXPECT_TRUE(fixture.parts.created.isEmpty()) << "a second build creates nothing";
}

TEST(SequenceViewerComponentCreation, FailingStepReleasesTheHalfBuiltComponents)
{
    CreationFixture fixture("cuboidAnnotationsMeshManager");
    const auto error = initializeSequenceViewerComponentsIfNeeded(*fixture.state, true);

    ASSERT_TRUE(error);
    EXPECT_FALSE(error->contains("amazonaws")) << error->toStdString();
    EXPECT_FALSE(fixture.state->dataLoaders.lidarSequenceDataLoaderCubit);
    EXPECT_FALSE(fixture.state->viewer3dControllerCubit);
    EXPECT_FALSE(fixture.state->meshManagers.polylineAnnotations3dObjectsManager);
    EXPECT_TRUE(fixture.state->meshManagers.carPathMeshManager);
    EXPECT_EQ(fixture.state->stagedFramesReactors.size(), 1u);
    EXPECT_TRUE(fixture.released.contains("viewer3dControllerCubit"));
    EXPECT_TRUE(fixture.released.contains("lidarSequenceDataLoaderCubit"));

    fixture.parts.created.clear();
    EXPECT_FALSE(initializeSequenceViewerComponentsIfNeeded(*fixture.state, true));
    EXPECT_TRUE(fixture.parts.created.isEmpty()) << "a failed creation is not retried";
}

} // namespace
} // namespace halvane::sequences
