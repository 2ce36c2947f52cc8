// The annotation editing popup following the frame selection.

#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "sequence_view_test_support.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "platform/console/console_print.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;

namespace {

const kestrum::common::CameraSensorId kPopupCamera =
    kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};

// Related items by image address; content requests are recorded.
class RecordingPopupSource final : public AnnotationEditingPopupSource
{
public:
    Status shownStatus = Status::loaded;
    std::map<QString, EditingPopupRelatedItem> items;
    std::vector<AnnotationEditingContentRequest> requests;

    [[nodiscard]] Status status() const override { return shownStatus; }
    [[nodiscard]] QString errorText() const override { return QStringLiteral("boom"); }
    [[nodiscard]] std::optional<EditingPopupRelatedItem>
    relatedItemForImage(const QString &imageUrl) const override
    {
        const auto found = items.find(imageUrl);
        return found == items.end() ? std::nullopt : std::optional(found->second);
    }
    QWidget *createContent(const AnnotationEditingContentRequest &request, QWidget *parent) override
    {
        requests.push_back(request);
        auto *content = new QWidget(parent);
        content->setObjectName(QStringLiteral("editing-content"));
        return content;
    }
};

QString popupImageUrl(int index)
{
    return QStringLiteral("https://bucket.example/front/%1.jpg?sig=x").arg(index);
}

std::shared_ptr<const kestrum::common::LidarSequence> popupSequence()
{
    std::vector<kestrum::common::LidarFrame> frames;
    for (int index = 0; index < 3; ++index) {
        auto frame = kestrum::common::LidarFrame::withKey(sequence_view_test::frameKeyAt(index));
        if (index < 2) {
            kestrum::common::LidarCameraImage image;
            image.sensorId = kPopupCamera;
            image.imageUrl = popupImageUrl(index);
            frame.data.cameraImages.push_back(image);
        }
        frames.push_back(std::move(frame));
    }
    return std::make_shared<const kestrum::common::LidarSequence>(std::move(frames));
}

TEST(AnnotationEditingPopupFrames, FollowsTheFrameAndExplainsWhatIsMissing)
{
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 2}};
    RecordingPopupSource source;
    const EditableAnnotationRef box{QUuid::createUuid(), QStringLiteral("box"), std::nullopt};
    source.items[popupImageUrl(0)] = {QUuid::createUuid(), {box}};
    bool closed = false;
    AnnotationEditingPopupFramesCoordinator popup(frames, source, kPopupCamera, std::nullopt, false,
                                                  [&closed] { closed = true; });

    auto *close = popup.findChild<QPushButton *>(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup-no-frame-close-button"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(closed);

    frames.onLoadedFramesChanged(popupSequence(), sequence_view_test::frameKeyAt(0));
    frames.goToFrameWithIndexInSequence(0);
    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_TRUE(source.requests[0].animateEntrance);
    EXPECT_FALSE(source.requests[0].selectAnnotation);

    frames.goToFrameWithIndexInSequence(1);
    EXPECT_EQ(popup.shownMessage(),
              QStringLiteral("No annotations for the image at the current frame"));
    frames.goToFrameWithIndexInSequence(2);
    EXPECT_TRUE(popup.shownMessage().startsWith(QStringLiteral("Camera image info not found.")));

    frames.goToFrameWithIndexInSequence(0);
    ASSERT_EQ(source.requests.size(), 2u);
    EXPECT_FALSE(source.requests[1].animateEntrance);
    EXPECT_TRUE(popup.shownMessage().isEmpty());
}

TEST(AnnotationEditingPopupFrames, AnIdentifiedAnnotationIsSelectedOnlyOnAnExactMatch)
{
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 2}};
    frames.onLoadedFramesChanged(popupSequence(), sequence_view_test::frameKeyAt(0));
    frames.goToFrameWithIndexInSequence(0);
    RecordingPopupSource source;
    const QUuid object = QUuid::createUuid();
    const EditableAnnotationRef stored{QUuid::createUuid(), QStringLiteral("box"), object};
    source.items[popupImageUrl(0)] = {QUuid::createUuid(), {stored}};
    source.items[popupImageUrl(1)] = {QUuid::createUuid(), {}};
    const EditableAnnotationRef wanted{QUuid::createUuid(), QStringLiteral("box"), object};
    AnnotationEditingPopupFramesCoordinator popup(frames, source, kPopupCamera, wanted, true, {});
    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_TRUE(source.requests[0].selectAnnotation);
    EXPECT_EQ(source.requests[0].annotation, stored);

    frames.goToFrameWithIndexInSequence(1);
    EXPECT_EQ(popup.shownMessage(),
              QStringLiteral("No matching annotations to edit at the current frame"));

    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&printed](const QString &line) { printed << line; });
    popup.onMediaLoadedWithoutInfo(popupImageUrl(1));
    platform::setDebugPrintSink(previous);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(printed[0].contains(QStringLiteral("sig=")));
    EXPECT_TRUE(printed[0].endsWith(QStringLiteral("/front/1.jpg")));
}

} // namespace
