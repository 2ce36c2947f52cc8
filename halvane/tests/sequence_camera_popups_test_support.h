#pragma once

// The sequence viewer in a themed window over two frames with a front camera and one related
// image item, all served from 127.0.0.1: the fixture of the camera popup tests.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/annotations/object_mask_loader.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"

#include <kestrum_api/extensions/swagger.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTest>
#include <QUrlQuery>

namespace halvane::sequences::camera_popups_test {

using testing_support::HttpRequest;
using testing_support::HttpResponse;
using PopupJson = nlohmann::ordered_json;

inline const kestrum::common::CameraSensorId kPopupsCamera =
    kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};

inline QString popupsImageLink(int frame)
{
    return QStringLiteral("https://cdn.test/front/%1.jpg?sig=secret").arg(frame);
}

// A point file of frame `frame` with the front camera's image.
inline QByteArray popupsPointFile(int frame)
{
    PopupJson metadata;
    metadata["device_position"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
    metadata["device_heading"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}};
    metadata["timestamp"] = 1;
    metadata["_total_points"] = 1;
    metadata["images"] = PopupJson::array(
        {PopupJson{{"image_url", popupsImageLink(frame).toStdString()},
                   {"sensor_id", "front"},
                   {"fx", 40.0},
                   {"fy", 40.0},
                   {"cx", 40.0},
                   {"cy", 30.0},
                   {"k1", 0.0},
                   {"k2", 0.0},
                   {"k3", 0.0},
                   {"k4", 0.0},
                   {"p1", 0.0},
                   {"p2", 0.0},
                   {"position", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}},
                   {"heading", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}}}}});
    const QByteArray text = QByteArray::fromStdString(metadata.dump());
    QByteArray bytes;
    bytes.append(char(1));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), length);
    bytes.append(length, 4);
    bytes.append(text);
    for (const float value : {1.0f, 2.0f, 3.0f}) {
        char half[2];
        qToLittleEndian<quint16>(kestrum::binary::HalfFloatUtils::toHalfFloat(value), half);
        bytes.append(half, 2);
    }
    return testing_support::gzip(bytes);
}

// The related item of frame 0's image: one box.
inline PopupJson popupsRelatedItem()
{
    const PopupJson box{{"type", "annotation.box"},
                        {"project_index", 0},
                        {"uid", "6f1c2a3e-0000-4000-8000-000000000001"},
                        {"data", {{"left", 1}, {"top", 2}, {"width", 3}, {"height", 4}}}};
    return PopupJson{
        {"uid", "0d7f4c9e-0000-4000-8000-00000000000a"},
        {"key", "k0"},
        {"url", popupsImageLink(0).toStdString()},
        {"export_snippet",
         {{"projects", PopupJson::array({PopupJson{{"uid", "p1"}, {"name", "Project"}}})},
          {"results", PopupJson::array({PopupJson{{"items", PopupJson::array({box})}}})}}}};
}

inline HttpResponse popupsAnswer(const HttpRequest &request)
{
    if (request.path.startsWith("/seq/"))
        return viewer_parts_test::storedPointFile(
            popupsPointFile(viewer_parts_test::storedFrameNumber(request)));
    if (request.path == "/api/datasets/acme/images/items/")
        return HttpResponse::json(
            200, QByteArray::fromStdString(
                     PopupJson{{"count", 1}, {"results", PopupJson::array({popupsRelatedItem()})}}
                         .dump()));
    if (request.path == "/api/datasets/acme/images/items/0d7f4c9e-0000-4000-8000-00000000000a/")
        return HttpResponse::json(200, QByteArray::fromStdString(popupsRelatedItem().dump()));
    return HttpResponse::json(404, "{}");
}

// The viewer in a themed window over two frames, its related image items loaded.
struct CameraPopupsFixture
{
    explicit CameraPopupsFixture(bool dark = false,
                                 std::vector<SequenceKnownLabel> knownLabels = {})
    {
        S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        Notifications::install(&window, &notifications);
        kestrum::ui_kit::UIKitTheme::install(&window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kestrum::ui_kit::UIKitColor::getAppCanvasColor(&window));
        window.setPalette(palette);
        window.resize(900, 600);
        server.setHandler(popupsAnswer);

        auto specs = viewer_parts_test::storedFrames(server, 2);
        for (int frame = 0; frame < 2; ++frame)
            specs[std::size_t(frame)].imageUrls = {popupsImageLink(frame)};
        SequenceViewerConfiguration configuration;
        configuration.data.relatedImageDatasetId = kestrum::common::DatasetId{"acme", "images"};
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.with3dCanvas = false;
        options.relatedAnnotations = &related;
        auto sequence = frame_loader_test::sequenceOf(specs);
        if (!knownLabels.empty()) {
            auto fields = sequence->fields();
            fields.knownLabels = std::move(knownLabels);
            sequence = std::make_shared<const SequenceDetail>(std::move(fields));
        }
        viewer = new SequenceViewerWidget(std::move(sequence), std::move(configuration),
                                          std::move(options), &window);
        viewer->resize(window.size());
        window.show();
    }

    bool waitForFrames()
    {
        return testing_support::waitUntil(
            [this] {
                auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
                    viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
                return loader && loader->state().frameLoadStatuses.size() == 2 &&
                       loader->state().allFramesLoaded() && !loader->isLoading() &&
                       selection().state().selectedFrameState.frame().has_value();
            },
            20000);
    }
    bool waitForFramesAndItems()
    {
        if (!waitForFrames())
            return false;
        auto *relatedHolder = viewer->context().relatedAnnotations;
        if (!relatedHolder)
            return false;
        (void)relatedHolder->onInitialLoadRequested();
        return testing_support::waitUntil(
            [relatedHolder] { return relatedHolder->state().items.hasData(); }, 10000);
    }
    [[nodiscard]] kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection() const
    {
        return *viewer->state().frameNavigation.frameSelectionController;
    }
    [[nodiscard]] int itemReloads() const
    {
        int count = 0;
        for (const HttpRequest &request : server.requests())
            count += request.path ==
                             "/api/datasets/acme/images/items/0d7f4c9e-0000-4000-8000-00000000000a/"
                         ? 1
                         : 0;
        return count;
    }
    // Saved under HALVANE_SCREENSHOT_DIR when it is set.
    QImage shoot(const QString &name, bool dark)
    {
        // The dialog fades and slides into place first.
        (void)testing_support::waitUntil([] { return false; }, 600);
        const QImage image = window.grab().toImage();
        const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            image.save(QDir(dir).filePath(
                name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
        }
        return image;
    }

    testing_support::HttpTestServer server;
    viewer_parts_test::ViewerPartsServices services;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    RelatedDatasetItemsRepository repository{swagger};
    annotations::ObjectMaskLoader masks{services.clock};
    RelatedImageSpaceDatasetAnnotationsCubitProvider related{repository, masks};
    kestrum::core::ManualClock notificationClock;
    KsNotificationBloc notifications{notificationClock};
    QWidget window;
    SequenceViewerWidget *viewer = nullptr;
};

} // namespace halvane::sequences::camera_popups_test
