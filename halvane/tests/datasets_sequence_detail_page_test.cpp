// The sequence detail page against the service on 127.0.0.1: the mode it opens in and what it
// writes back, where MCAP datasets go, the refused calibration and leaving a task.

#include "route_guard_test_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page_services.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/routing/navigation.h"
#include "halvane/routing/route_paths.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/time/clock.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QVBoxLayout>

namespace {

using halvane::sequences::DatasetSequenceDetailPageState;
using halvane::sequences::SequenceViewerHostInputs;
using Mode = halvane::DatasetSequenceDetailPageMode;
using testing_support::HttpResponse;
using testing_support::waitUntil;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const QString kPageSequenceUid = QStringLiteral("0c6d8f0e-2b1a-4c3d-9e8f-7a6b5c4d3e2f");

QByteArray pageSequenceRecord(bool allowCalibration)
{
    Json frames = Json::array();
    for (int index = 0; index < 3; ++index)
        frames.push_back(
            Json{{"uid", "00000000-0000-4000-8000-00000000000" + std::to_string(index)},
                 {"index", index},
                 {"key", "frame-" + std::to_string(index)},
                 {"asset_url", "https://storage.test/" + std::to_string(index)}});
    const Json record{{"uid", kPageSequenceUid.toStdString()},
                      {"key", "drive/2024/seq-7/"},
                      {"status", "labeling_4d"},
                      {"allow_lidar_calibration", allowCalibration},
                      {"frames", frames}};
    return QByteArray::fromStdString(record.dump());
}

QByteArray pageDatasetRecord(const char *dataType)
{
    return QByteArray::fromStdString(Json{
        {"name", "Lidar drives"},
        {"slug", "lidar"},
        {"owner_name", "acme"},
        {"data_type", dataType}}.dump());
}

class SequenceDetailPageTest : public route_guard_test::RouteGuardFixture
{
protected:
    void open(const QString &query, const char *dataType = "lidar", bool allowCalibration = false)
    {
        service.route("GET", "/datasets/acme/lidar/sequences/" + kPageSequenceUid.toLatin1() + "/",
                      HttpResponse::json(200, pageSequenceRecord(allowCalibration)));
        service.route("GET", "/datasets/acme/lidar/",
                      HttpResponse::json(200, pageDatasetRecord(dataType)));
        auto services = std::make_shared<halvane::sequences::SequenceDetailPageServices>();
        services->sequenceRepository = &repository;
        services->sequenceDetails = &details;
        services->fetchDataset = halvane::DatasetBloc::fetchFrom(*swagger);
        services->currentUser = &userBloc;
        services->notifications = &notifications;
        services->clock = &clock;
        services->viewerHost = [this](const SequenceViewerHostInputs &inputs, QWidget *parent) {
            viewerInputs.push_back(inputs);
            return new QLabel(QStringLiteral("viewer"), parent);
        };
        m_services = services;
        const QString address = "/@acme/datasets/lidar/sequences/" + kPageSequenceUid + query;
        RouteGuardFixture::open(address);
        ASSERT_TRUE(waitUntil([&] {
            return known() && known()->currentPath() &&
                   known()->currentPath()->className() == "DatasetSequenceDetailPath";
        }));
        const auto path = std::static_pointer_cast<const halvane::DatasetSequenceDetailPath>(
            known()->currentPath());
        page = new DatasetSequenceDetailPageState(path, services, &host);
        host.layout()->addWidget(page);
        host.resize(1000, 700);
        host.show();
    }
    Mode mode() const { return page->pageMode().state().currentMode; }

    QWidget host;
    halvane::Navigation navigation{bloc, nullptr};
    kestrum::core::ManualClock clock;
    halvane::KsNotificationBloc notifications{clock};
    halvane::users::CurrentUserBloc userBloc{currentUser};
    kestrum::common::HttpClient storage;
    halvane::sequences::DatasetSequenceRepository repository{*swagger, storage};
    halvane::sequences::DatasetSequenceItemDetailCubitProvider details{repository};
    std::vector<SequenceViewerHostInputs> viewerInputs;
    DatasetSequenceDetailPageState *page = nullptr;

    void SetUp() override
    {
        RouteGuardFixture::SetUp();
        new QVBoxLayout(&host);
        halvane::Navigation::install(&host, &navigation);
    }

private:
    std::shared_ptr<const halvane::sequences::SequenceDetailPageServices> m_services;
};

TEST_F(SequenceDetailPageTest, ARefusedEditorOpensTheViewerAndWritesItBack)
{
    signIn(R"({"uid":"u1","type":"coworker","handle":"jane","groups":[]})");
    open(QStringLiteral("?page_mode=editorCuboid&locked_classes=4"));
    ASSERT_TRUE(waitUntil([&] { return !viewerInputs.empty(); }));
    EXPECT_EQ(mode(), Mode::viewer);
    const auto &centre =
        std::get<halvane::ToolbarCenterDetailViewButtonsWithName>(page->toolbarCentre().state());
    EXPECT_EQ(centre.key, QStringLiteral("seq-7"));
    EXPECT_TRUE(centre.showKey);
    EXPECT_FALSE(centre.showFilename);
    const auto &configuration = viewerInputs.front().configuration;
    ASSERT_TRUE(configuration.data.lockedCategories);
    EXPECT_EQ((*configuration.data.lockedCategories)[4], 1);
    EXPECT_EQ(viewerInputs.front().sequence->fields().key, QStringLiteral("drive/2024/seq-7/"));
    // The viewer is given the page's right panel holder, from which its right toolbar and panel
    // are made.
    EXPECT_NE(viewerInputs.front().rightPanel, nullptr);
    EXPECT_EQ(viewerInputs.front().rightPanel, page->rightPanel());

    // The mode applied equals the one the page started in; it still reaches the address,
    // once the half second has passed, and the route itself stays.
    reported.clear();
    clock.advance(499ms);
    testing_support::processEvents();
    EXPECT_TRUE(reported.isEmpty());
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported.last(), "/@acme/datasets/lidar/sequences/" + kPageSequenceUid +
                                   "?page_mode=viewer&locked_classes=4");
    EXPECT_EQ(viewerInputs.size(), 1u);
}

TEST_F(SequenceDetailPageTest, McapDatasetsGoToTheirEpisodesWithoutAViewer)
{
    signIn(R"({"uid":"u1","type":"customer","handle":"jane"})");
    open(QString(), "mcap");
    ASSERT_TRUE(waitUntil([&] {
        return known() && known()->currentPath() &&
               known()->currentPath()->className() == "DatasetMcapEpisodesPath";
    }));
    EXPECT_TRUE(viewerInputs.empty());
}

TEST_F(SequenceDetailPageTest, CalibrationOnALockedSequenceIsRefusedWithANotification)
{
    signIn(R"({"uid":"u1","type":"coworker","handle":"jane",)"
           R"("groups":["HV-lidar-calibration-editor","HV-polyline-editor"]})");
    open(QStringLiteral("?page_mode=calibrationEditor"));
    ASSERT_TRUE(waitUntil([&] { return !viewerInputs.empty(); }));
    EXPECT_EQ(mode(), Mode::viewer);
    ASSERT_TRUE(waitUntil([&] { return !notifications.state().notifications.empty(); }));
    EXPECT_EQ(notifications.state().notifications.front().message,
              QStringLiteral("This sequence is locked for lidar calibration"));
    EXPECT_EQ(notifications.state().notifications.front().type, halvane::KsNotificationType::error);
}

TEST_F(SequenceDetailPageTest, PausingAsCustomerStaysOnThePageInTheViewer)
{
    signIn(R"({"uid":"u1","type":"customer","handle":"jane"})");
    open(QStringLiteral("?page_mode=viewer"));
    ASSERT_TRUE(waitUntil([&] { return !viewerInputs.empty(); }));
    page->pageMode().changeMode(Mode::editorCuboid);
    page->onExitChosen(false);
    testing_support::processEvents();
    EXPECT_EQ(mode(), Mode::viewer);
    EXPECT_EQ(known()->currentPath()->className(), "DatasetSequenceDetailPath");
}

TEST_F(SequenceDetailPageTest, PausingAsCoworkerLeavesForHome)
{
    signIn(R"({"uid":"u2","type":"coworker","handle":"joe"})");
    open(QStringLiteral("?page_mode=viewer"));
    ASSERT_TRUE(waitUntil([&] { return !viewerInputs.empty(); }));
    page->onExitChosen(false);
    ASSERT_TRUE(
        waitUntil([&] { return known() && known()->currentPath()->className() == "HomePath"; }));
    EXPECT_EQ(mode(), Mode::viewer);
}

} // namespace
