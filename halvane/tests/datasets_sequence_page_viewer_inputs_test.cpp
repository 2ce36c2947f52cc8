// What the sequence page hands its viewer besides the configuration: the label files its first
// build starts the page's labels loader on, the segmentation figures a save uploads and the
// renderer textures of the pool's camera images.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_labels.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_regions.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/tests_gl/datasets_sequence_frame_loader_support.h"
#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"

#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <kestrum_api/extensions/swagger.h>
#include <kestrum_common/ground/ground_surface.h>
#include <kestrum_common/mask/list_based_segmentation_data.h>
#include <kestrum_common/utils/http_client.h>
#include <scene/core/texture.h>
#include <testing/http_test_server.h>
#include <testing/test_helpers.h>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::common::Box3;
using kestrum::common::LidarFrameKey;

LidarFrameKey pageInputsKey(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

// Frames 0..n-1; frame i has a label file unless listed, and the given crop box.
std::shared_ptr<const SequenceDetail>
pageInputsSequence(const std::vector<std::pair<bool, std::optional<Box3>>> &frames)
{
    std::vector<Frame> made;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.index = static_cast<int>(i);
        fields.frameKey = pageInputsKey(static_cast<int>(i));
        fields.assetUrl = QStringLiteral("http://127.0.0.1/points/%1.bin").arg(i);
        if (frames[i].first) {
            fields.phase1LabelsUrl = QStringLiteral("http://127.0.0.1/labels/%1.kll?sig=x").arg(i);
            fields.phase1LabelsVersion = QStringLiteral("v%1").arg(i);
        }
        fields.frameBox = frames[i].second;
        made.emplace_back(std::move(fields), std::nullopt, std::nullopt);
    }
    SequenceDetail::Fields fields;
    fields.uid = QUuid::createUuid();
    fields.allFrames = std::make_shared<const std::vector<Frame>>(made);
    fields.frames = made;
    return std::make_shared<const SequenceDetail>(std::move(fields));
}

std::vector<LidarFrameKey> pageInputsLinkKeys(const SequenceViewerLabelFiles &files)
{
    std::vector<LidarFrameKey> keys;
    for (const auto &[key, link] : files.links)
        keys.push_back(key);
    return keys;
}

TEST(SequencePageLabelFiles, TheUsedFramesWithALabelFileForAUserWhoMaySeeLabels)
{
    const Box3 near = Box3::fromCorners({0, 0, 0}, {1, 1, 1});
    const Box3 far = Box3::fromCorners({5, 5, 5}, {6, 6, 6});
    const auto sequence = pageInputsSequence({{true, near}, {false, near}, {true, far}});
    struct Case
    {
        const char *name;
        std::optional<Box3> chunk;
        int synthFrames;
        bool mayDisplay;
        std::vector<LidarFrameKey> expected;
    };
    const std::vector<Case> cases{
        {"every frame with a label file",
         std::nullopt,
         0,
         true,
         {pageInputsKey(0), pageInputsKey(2)}},
        {"only frames inside the chunk",
         Box3::fromCorners({5.5, 5.5, 5.5}, {9, 9, 9}),
         0,
         true,
         {pageInputsKey(2)}},
        {"no frame inside the chunk: all",
         Box3::fromCorners({50, 50, 50}, {51, 51, 51}),
         0,
         true,
         {pageInputsKey(0), pageInputsKey(2)}},
        {"synthetic frames: the first only", std::nullopt, 3, true, {pageInputsKey(0)}},
        {"labels not shown to the user", std::nullopt, 0, false, {}},
    };
    for (const auto &c : cases) {
        SequenceViewerConfiguration configuration;
        configuration.data.pointsChunkBox = c.chunk;
        configuration.config.synthFramesCount = c.synthFrames;
        const auto files = sequenceViewerLabelFiles(*sequence, configuration, c.mayDisplay);
        EXPECT_EQ(pageInputsLinkKeys(files), c.expected) << c.name;
        EXPECT_EQ(files.versionsByPath.size(), c.expected.size()) << c.name;
    }
    const auto files = sequenceViewerLabelFiles(*sequence, SequenceViewerConfiguration{}, true);
    EXPECT_EQ(files.versionsByPath.value(QStringLiteral("/labels/2.kll")), "v2")
        << "the cache key is the label version by the link's path, without its query";
}

class PageInputsSegmentationFigure final : public annotation_editor::Figure,
                                           public annotation_editor::LidarSegmentationFigureKind
{
public:
    PageInputsSegmentationFigure(
        QString uid, std::vector<annotation_editor::LidarFrameSegmentationEntry> entries)
        : Figure(std::move(uid)), m_entries(std::move(entries))
    {}
    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return m_entries;
    }

private:
    std::vector<annotation_editor::LidarFrameSegmentationEntry> m_entries;
};

std::shared_ptr<const kestrum::common::ListBasedSegmentationData>
pageInputsLabels(std::vector<quint8> categories)
{
    return std::make_shared<const kestrum::common::ListBasedSegmentationData>(
        std::make_shared<std::vector<quint8>>(std::move(categories)));
}

TEST(SequencePageSegmentationSave, UploadsTheFramesOfTheSegmentationFiguresOnly)
{
    using annotation_editor::FigurePtr;
    std::vector<FigurePtr> figures;
    figures.emplace_back(std::make_shared<annotation_editor::Figure>(QStringLiteral("cuboid")));
    figures.emplace_back(std::make_shared<PageInputsSegmentationFigure>(
        QStringLiteral("segmentation"), std::vector<annotation_editor::LidarFrameSegmentationEntry>{
                                            {pageInputsKey(1), pageInputsLabels({1, 2, 3})},
                                            {pageInputsKey(2), nullptr},
                                            {pageInputsKey(4), pageInputsLabels({7})}}));

    const auto data = segmentationFigureDataOf(figures);
    ASSERT_EQ(data.size(), 1u) << "figures of other kinds carry no segmentation";
    ASSERT_EQ(data.front().frames.size(), 2u) << "a frame without data is left out";
    EXPECT_EQ(data.front().frames[0].first, pageInputsKey(1));
    EXPECT_EQ(*data.front().frames[0].second.labels().array, (std::vector<quint8>{1, 2, 3}));
    EXPECT_EQ(data.front().frames[1].first, pageInputsKey(4));
    EXPECT_TRUE(segmentationFigureDataOf({}).empty());
}

TEST(SequencePageSceneTextures, OnlyAnUploadedKtxImageGivesTheRendererItsTexture)
{
    KtxPoolTexture ktx{KtxContainer{}};
    EXPECT_EQ(sequencePageSceneTextureOf(ktx), nullptr) << "not uploaded yet";
    const auto uploaded = std::make_shared<scene::Texture>();
    ktx.setSceneTexture(uploaded);
    EXPECT_EQ(sequencePageSceneTextureOf(ktx), uploaded);

    // A camera image the pool holds in another form (a PNG, a test's texture) has none.
    const PoolTexture other;
    EXPECT_EQ(sequencePageSceneTextureOf(other), nullptr);
}

class PageGroundSaveTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    PageGroundSaveTest()
    {
        server.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path == "/api/datasets/acme/lidar/phase_1_files_upload")
                return testing_support::HttpResponse::json(
                    200, QByteArray(R"({"method":"POST","url":")") + server.baseUrl().toLatin1() +
                             R"(/bucket","fields":{"key":"k/ground.klg"}})");
            if (request.path == "/bucket")
                return testing_support::HttpResponse::text(204, {});
            return testing_support::HttpResponse::text(404, "unknown");
        });
        SequenceViewerConfiguration configuration;
        configuration.data.datasetId =
            kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")};
        SequenceViewerWidget::Options options;
        options.services = parts.services();
        options.with3dCanvas = false;
        // Never shown: the frames are not loaded, the save needs none of them.
        viewer = std::make_shared<QPointer<SequenceViewerWidget>>(new SequenceViewerWidget(
            frame_loader_test::sequenceOf({{QUrl(QStringLiteral("http://127.0.0.1:1/0"))},
                                           {QUrl(QStringLiteral("http://127.0.0.1:1/1"))}}),
            std::move(configuration), std::move(options), &window));
        (*viewer)->hide();
    }

    [[nodiscard]] std::vector<testing_support::HttpRequest> requestsTo(const QString &path) const
    {
        std::vector<testing_support::HttpRequest> found;
        for (const auto &request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    viewer_parts_test::ViewerPartsServices parts;
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    std::shared_ptr<QPointer<SequenceViewerWidget>> viewer;
};

class PageGroundFigure final : public annotation_editor::Figure,
                               public annotation_editor::GroundReconstructionFigureKind
{
public:
    using Figure::Figure;
};

TEST_F(PageGroundSaveTest, ASubmittedGroundFigureSavesTheViewersSurfaceThroughTheRepository)
{
    const GroundSurfaceSubmissionInputs inputs =
        sequencePageGroundSubmissionInputs(**viewer, &repository);
    EXPECT_EQ(inputs.groundReconstruction, (*viewer)->state().groundReconstructionCubit.get());
    ASSERT_TRUE(inputs.firstFrameKey);
    EXPECT_EQ(inputs.firstFrameKey(), std::optional<QString>(QStringLiteral("frame-0")));
    EXPECT_EQ(inputs.sequenceKey, QStringLiteral("sequence"));
    ASSERT_TRUE(inputs.loadIssues);
    EXPECT_TRUE(inputs.upload) << "the page's repository uploads";
    EXPECT_FALSE(sequencePageGroundSubmissionInputs(**viewer, nullptr).upload);

    auto *ground = (*viewer)->state().groundReconstructionCubit.get();
    ground->applyEditedSurface(std::make_shared<const kestrum::common::GroundSurface>(
        2, 1, 0.0, 0.0, 0.5,
        std::make_shared<const kestrum::common::GroundSurface::Heights>(
            std::vector<float>{0.5F, 0.25F})));
    const auto submitted = sequencePageGroundSubmitted(viewer, &repository);

    // Figures without a ground figure hold no surface to save.
    submitted({std::make_shared<annotation_editor::Figure>(QStringLiteral("cuboid"))});
    testing_support::processEvents(20);
    EXPECT_TRUE(requestsTo(QStringLiteral("/bucket")).empty());

    submitted({std::make_shared<PageGroundFigure>(QStringLiteral("ground"))});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !requestsTo(QStringLiteral("/bucket")).empty(); }, 10000));
    const auto asked = requestsTo(QStringLiteral("/api/datasets/acme/lidar/phase_1_files_upload"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().body.contains("frame-0")) << asked.front().body.toStdString();
    EXPECT_TRUE(asked.front().body.contains("sequence")) << asked.front().body.toStdString();

    // A viewer that is gone saves nothing.
    testing_support::waitUntil([] { return false; }, 300);
    delete viewer->data();
    submitted({std::make_shared<PageGroundFigure>(QStringLiteral("ground"))});
    testing_support::processEvents(20);
    EXPECT_EQ(requestsTo(QStringLiteral("/bucket")).size(), 1u);
}

} // namespace
} // namespace halvane::sequences
