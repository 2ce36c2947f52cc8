// One segmentation save of the sequence viewer, from the Save button through the page's upload
// function and the sequence repository, against the local service process; the saved labels
// are read back.

#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/authentication/authentication_repository.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "testing/local_service_process.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

namespace api = kestrum::api;
namespace common = kestrum::common;
using testing_support::runTask;

class AppLocalServiceSegmentationSaveRoundTest : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::LocalServiceProcess service;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::PreferencesStoreAsync preferencesAsync{
        temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    QNetworkAccessManager network;
    std::unique_ptr<halvane::AppRoot> root;
    QString owner;
    QString dataset;
    QString sequenceUid;

    void SetUp() override
    {
        halvane::S::load(common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        ASSERT_TRUE(service.start()) << service.errorText().toStdString();
        const QStringList parts = service.sampleAddress().split(QLatin1Char('/'));
        ASSERT_EQ(parts.size(), 6);
        owner = parts[1].mid(1);
        dataset = parts[3];
        sequenceUid = parts[5];
        halvane::AppRoot::Config config;
        config.preferences = &preferences;
        config.preferencesAsync = &preferencesAsync;
        config.credentials = std::make_unique<api::CredentialStore>(
            nullptr,
            std::make_unique<api::CredentialFileVault>(temp.filePath(QStringLiteral("vault"))));
        config.apiBaseUrl = service.serviceUrl();
        config.identityProvider = common::OtpIdentityProvider::fromDomain(
            service.identityDomain(), QStringLiteral("local-client-id"));
        config.clock = &clock;
        config.openUrl = [](const QUrl &) {};
        root = std::make_unique<halvane::AppRoot>(std::move(config));
        common::EmailLoginRepository provider(
            network, common::OtpIdentityProvider::fromDomain(service.identityDomain(),
                                                             QStringLiteral("local-client-id")));
        const auto tokens = runTask(provider.validateCode(service.code(), service.email()));
        runTask(root->get<halvane::authentication::AuthenticationRepository>().loginWithIdToken(
            tokens.idToken, api::UserType::coworker));
    }
};

TEST_F(AppLocalServiceSegmentationSaveRoundTest, SaveButtonUploadsTheEditedFrameAndItReadsBack)
{
    common::HttpClient storage;
    DatasetSequenceRepository repository(root->get<api::Swagger>(), storage);
    const auto detail =
        runTask(repository.getSequenceByUid(std::nullopt, sequenceUid, {owner, dataset}));
    ASSERT_GE(detail.frames().size(), 2u);
    const auto &frame = detail.frames()[1];
    common::LabelsLoaderCubit labels{common::LabelsLoaderCubit::Options{}};
    runTask(labels.loadLabels(
        {{frame.frameKey(), QUrl(frame.fields().phase1LabelsUrl.value_or(QString()))}}));
    ASSERT_TRUE(labels.state().labels.hasData());
    auto edited = std::make_shared<std::vector<quint8>>(
        *labels.state().labels.data->at(frame.frameKey()).labels().array);
    (*edited)[0] = static_cast<quint8>((*edited)[0] + 1);

    QWidget window;
    halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    auto *scope = new halvane::i18n::LocalizationScope(&window);
    scope->setLocale(common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    TimeTrackingRepositoryNoOp trackingStore;
    TimeTrackingCubit timeTracking(std::chrono::minutes(30), trackingStore, clock);
    UpdatedFrameKeysCubit updatedKeys;
    updatedKeys.updateFrameKeys({frame.frameKey()});
    SegmentationSubmissionStatusCubit status;
    std::vector<QString> errors;
    SegmentationSubmissionInputs inputs;
    inputs.sequenceUid = sequenceUid;
    inputs.timeTracking = &timeTracking;
    inputs.updatedFrameKeys = &updatedKeys;
    inputs.submissionStatus = &status;
    inputs.figureData = [&] {
        SegmentationFigureData figure;
        figure.frames.emplace_back(frame.frameKey(), common::ListBasedSegmentationData(edited));
        return std::vector{figure};
    };
    inputs.showError = [&errors](const QString &, const QString &message) {
        errors.push_back(message);
    };
    inputs.uploadAnnotations =
        uploadAnnotationsThroughRepository(repository, labels, QStringLiteral("local-annotator"));
    SegmentationSubmission submission(inputs, &window);
    submission.updateCanSave(true);

    bool done = false;
    SubmitAnnotationsButton button(
        status, true,
        [&submission, &done](SegmentationUploadProgress progress) {
            auto saving = [](SegmentationSubmission &target, SegmentationUploadProgress callbacks,
                             bool &finished) -> QCoro::Task<void> {
                co_await target.save(std::move(callbacks));
                finished = true;
            };
            saving(submission, std::move(progress), done);
        },
        LoadingIndicatorType::progress, &window);
    button.button()->options().onPressed();
    ASSERT_TRUE(testing_support::waitUntil([&done] { return done; }, 30000));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(button.counts(), (SubmitAnnotationsProgressCounts{1, 1, 0}));
    EXPECT_FALSE(submission.canSave());

    const auto after =
        runTask(repository.getSequenceByUid(std::nullopt, sequenceUid, {owner, dataset}));
    common::LabelsLoaderCubit reread{common::LabelsLoaderCubit::Options{}};
    const auto &savedFrame = after.frames()[1];
    runTask(reread.loadLabels(
        {{savedFrame.frameKey(), QUrl(savedFrame.fields().phase1LabelsUrl.value_or(QString()))}}));
    ASSERT_TRUE(reread.state().labels.hasData());
    EXPECT_EQ(reread.state().labels.data->at(frame.frameKey()).labels().array->front(),
              (*edited)[0]);
    halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
}

} // namespace
} // namespace halvane::sequences
