// End to end: the local development service's sample sequence, read through the app's own
// repository after a real sign-in, opened in the sequence viewer; the viewer loads every frame
// from the service's storage and selects the first one.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/authentication/authentication_repository.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"
#include "halvane/shared_widgets/shared_texture_pool.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "testing/local_service_process.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

TEST(SequenceViewerLocalService, OpensTheSampleSequenceWithEveryFrameAndTheFirstOneSelected)
{
    namespace api = kestrum::api;
    namespace common = kestrum::common;
    S::load(common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    testing_support::LocalServiceProcess service;
    ASSERT_TRUE(service.start()) << service.errorText().toStdString();
    const QStringList address = service.sampleAddress().split(QLatin1Char('/'));
    ASSERT_EQ(address.size(), 6); // "", "@owner", "datasets", dataset, "sequences", uid
    const common::DatasetId datasetId{address[1].mid(1), address[3]};

    viewer_parts_test::ViewerPartsServices services;
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        services.temp.filePath(QStringLiteral("prefs.ini"))};
    AppRoot::Config config;
    config.preferences = &services.preferences;
    config.preferencesAsync = &preferencesAsync;
    config.credentials = std::make_unique<api::CredentialStore>(
        nullptr, std::make_unique<api::CredentialFileVault>(
                     services.temp.filePath(QStringLiteral("vault"))));
    config.apiBaseUrl = service.serviceUrl();
    config.identityProvider = common::OtpIdentityProvider::fromDomain(
        service.identityDomain(), QStringLiteral("local-client-id"));
    config.clock = &services.clock;
    config.openUrl = [](const QUrl &) {};
    AppRoot root(std::move(config));
    QNetworkAccessManager network;
    common::EmailLoginRepository provider(
        network, common::OtpIdentityProvider::fromDomain(service.identityDomain(),
                                                         QStringLiteral("local-client-id")));
    const auto tokens =
        testing_support::runTask(provider.validateCode(service.code(), service.email()));
    testing_support::runTask(root.get<authentication::AuthenticationRepository>().loginWithIdToken(
        tokens.idToken, api::UserType::coworker));

    const auto sequence = std::make_shared<const SequenceDetail>(
        testing_support::runTask(root.get<DatasetSequenceRepository>().getSequenceByUid(
            std::nullopt, address[5], datasetId)));
    ASSERT_FALSE(sequence->frames().empty());

    QWidget window;
    window.resize(900, 600);
    SequenceViewerWidget::Options options;
    options.services = services.services();
    options.services.texturePool = &root.get<SharedTexturePool>();
    options.with3dCanvas = false; // no GL view offscreen
    options.environment.user.signedIn = true;
    options.environment.user.coworker = true;
    SequenceViewerConfiguration configuration;
    configuration.data.datasetId = datasetId;
    configuration.data.datasetOrSliceId = common::DatasetOrSliceId(datasetId);
    // The page opens on the address's frame; here the sequence's first.
    configuration.initialState.frameIndex = sequence->frames().front().index();
    auto *viewer = new SequenceViewerWidget(sequence, configuration, std::move(options), &window);
    viewer->resize(window.size());
    window.show();

    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    ASSERT_TRUE(loader);
    const auto frameCount = sequence->frames().size();
    ASSERT_TRUE(testing_support::waitUntil(
        [loader, frameCount] {
            return loader->state().frameLoadStatuses.size() == frameCount &&
                   loader->state().allFramesLoaded() && !loader->isLoading();
        },
        60000));
    (void)testing_support::waitUntil([] { return false; }, 100);

    const auto &state = loader->state();
    EXPECT_EQ(state.failedFrameCount(), 0);
    EXPECT_EQ(state.lidarSequenceData.frames().size(), frameCount);
    EXPECT_EQ(viewer->body()->currentPage(), viewer->body()->layoutView());
    const auto &selected = viewer->state()
                               .frameNavigation.frameSelectionController->state()
                               .selectedFrameState.frame();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->frameKey, sequence->frames().front().frameKey());
    EXPECT_EQ(selected->index, sequence->frames().front().index());
    ASSERT_TRUE(selected->data.points);
    EXPECT_GT(selected->data.points->length(), 0);
}

} // namespace
} // namespace halvane::sequences
