#include "halvane/app/app_root.h"
#include "halvane/app/app_view.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/models/lidar_annotation_history_item.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/authentication/authentication_repository.h"
#include "halvane/i18n/s.h"
#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/dataset_item_upload_phase_1files_response.h"
#include "kestrum_api/models/dataset_sequence_frame.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"
#include "kestrum_api/models/datasets_owner_name_dataset_slug_sequences_get_response.h"
#include "kestrum_api/models/dataset_sequence_item_list.h"
#include "kestrum_api/models/sequence_annotation_uploader_input.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/sequence_operations.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/segmentation/intensities_loader_cubit.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/utils/frame_file_download.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "testing/local_service_process.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <nlohmann/json.hpp>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <map>

namespace {

namespace api = kestrum::api;
namespace binary = kestrum::binary;
namespace common = kestrum::common;
using testing_support::runTask;
using testing_support::waitUntil;

// The generated sample, read back through the app's own readers from the local service
// process after a real sign-in: records, frame files, loaders and images.
class AppLocalServiceSampleReadBackTest : public ::testing::Test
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
        ASSERT_EQ(parts.size(), 6); // "", "@owner", "datasets", dataset, "sequences", uid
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
        // The app's one-time-code exchange and sign-in, without the forms.
        common::EmailLoginRepository provider(
            network, common::OtpIdentityProvider::fromDomain(service.identityDomain(),
                                                             QStringLiteral("local-client-id")));
        const auto tokens = runTask(provider.validateCode(service.code(), service.email()));
        runTask(root->get<halvane::authentication::AuthenticationRepository>().loginWithIdToken(
            tokens.idToken, api::UserType::coworker));
    }

    api::Swagger &swagger() const { return root->get<api::Swagger>(); }

    api::DatasetSequenceItemRetrieve readSequence() const
    {
        auto reading = api::callOperation(
            swagger(), api::operations::datasetsOwnerNameDatasetSlugSequencesUidGet,
            {owner, dataset, sequenceUid});
        const auto answer = runTask(std::move(reading));
        EXPECT_EQ(answer.statusCode, 200);
        return answer.body.value_or(api::DatasetSequenceItemRetrieve{});
    }

    static common::LidarFrameKey keyOf(const api::DatasetSequenceFrame &frame)
    {
        return {frame.key, static_cast<int>(frame.index)};
    }

    std::map<common::LidarFrameKey, std::vector<quint8>>
    loadCategories(const std::vector<api::DatasetSequenceFrame> &frames) const
    {
        common::FrameAddressMap addresses;
        for (const auto &frame : frames)
            addresses.emplace_back(keyOf(frame), QUrl(frame.phase1LabelsUrl.value_or(QString())));
        common::LabelsLoaderCubit labels{common::LabelsLoaderCubit::Options{}};
        runTask(labels.loadLabels(addresses));
        std::map<common::LidarFrameKey, std::vector<quint8>> result;
        const auto &state = labels.state();
        EXPECT_TRUE(state.labels.hasData());
        EXPECT_TRUE(state.errorsByFrameKey.empty());
        if (!state.labels.hasData())
            return result;
        for (const auto &frame : frames) {
            const auto &array = *state.labels.data->at(keyOf(frame)).labels().array;
            result[keyOf(frame)] = {array.begin(), array.end()};
        }
        return result;
    }
};

TEST_F(AppLocalServiceSampleReadBackTest, RecordsFrameFilesLoadersAndImagesReadBack)
{
    auto datasetReading =
        api::callOperation(swagger(), api::operations::datasetsOwnerNameSlugGet, {owner, dataset});
    const auto datasetAnswer = runTask(std::move(datasetReading));
    ASSERT_TRUE(datasetAnswer.body.has_value()) << datasetAnswer.statusCode;
    EXPECT_EQ(datasetAnswer.body->slug, dataset);
    ASSERT_TRUE(datasetAnswer.body->metadata.has_value());
    EXPECT_EQ(datasetAnswer.body->metadata->json().at("camera_calibration").size(), 2u);
    auto listing = api::callOperation(
        swagger(), api::operations::datasetsOwnerNameDatasetSlugSequencesGet, {owner, dataset});
    const auto page = runTask(std::move(listing));
    ASSERT_TRUE(page.body.has_value()) << page.statusCode;
    ASSERT_EQ(page.body->results.size(), 1u);
    EXPECT_EQ(page.body->results.front().uid, sequenceUid);

    const auto sequence = readSequence();
    ASSERT_EQ(sequence.frames.size(), 5u);
    EXPECT_EQ(sequence.predefinedLabels.size(), 3u);

    // Every point file through the frame-file download and the point-file reader.
    auto client =
        common::SafeClosingHttpClient::create(std::make_shared<common::HttpClient>(), true);
    common::FrameFileDownloadOptions pointOptions;
    pointOptions.type = binary::KestrumBinaryType::float16LikeArray;
    for (const auto &frame : sequence.frames) {
        SCOPED_TRACE(frame.key.toStdString());
        auto downloading = common::fromUri(QUrl(frame.assetUrl), pointOptions, client);
        const auto file = runTask(std::move(downloading));
        auto reading =
            common::lidar_data_serializer::fromKlp(*file, frame.calibrationData.get(), frame.index);
        const common::LidarData data = runTask(std::move(reading));
        ASSERT_TRUE(data.points);
        EXPECT_EQ(data.points->length(), 3 * 40000);
        EXPECT_EQ(data.points->length() / 3, frame.totalPoints.value_or(0));
        EXPECT_NEAR(data.sensor.position.x(), 0.8 * double(frame.index), 1e-9);
        ASSERT_EQ(data.cameraImages.size(), 2u);
        EXPECT_EQ(common::strUid(data.cameraImages[0].sensorId), QStringLiteral("0"));
        EXPECT_EQ(common::strUid(data.cameraImages[1].sensorId), QStringLiteral("front-left"));
        EXPECT_TRUE(data.cameraImages[0].timestamp.has_value());
        ASSERT_TRUE(frame.cameraCalibrationData.has_value());
        for (const auto &image : data.cameraImages)
            EXPECT_TRUE(frame.cameraCalibrationData->json().contains(
                common::strUid(image.sensorId).toStdString()));
    }

    // Labels of three categories (and unlabeled points) for every frame.
    const auto categories = loadCategories(sequence.frames);
    for (const auto &[key, values] : categories) {
        SCOPED_TRACE(key.key.toStdString());
        ASSERT_EQ(values.size(), 40000u);
        std::map<quint8, int> counts;
        for (const quint8 value : values)
            ++counts[value];
        EXPECT_EQ(counts.size(), 4u);
        EXPECT_EQ(counts[1], 30000);
    }

    // Intensities with the sequence's statistics.
    common::FrameAddressMap intensityAddresses;
    for (const auto &frame : sequence.frames)
        intensityAddresses.emplace_back(keyOf(frame),
                                        QUrl(frame.phase1IntensitiesUrl.value_or(QString())));
    common::IntensitiesLoaderCubit intensities({}, intensityAddresses, {});
    ASSERT_TRUE(waitUntil(
        [&] {
            return intensities.state().intensities.hasData() &&
                   !intensities.state().intensities.inProgress;
        },
        20000));
    EXPECT_EQ(intensities.state().intensities.data->size(), 5u);
    for (const auto &[key, array] : *intensities.state().intensities.data)
        EXPECT_EQ(array->length(), 40000);
    ASSERT_TRUE(intensities.state().intensityMetadata);
    EXPECT_EQ(intensities.state().intensityMetadata->intensitiesEvery10Percent.size(), 11u);

    // The camera images through the app's image loader.
    kestrum::ui_kit::NetworkImageCache cache;
    halvane::NetworkImageLoader images(cache);
    for (const auto &url : sequence.frames.front().imageUrls) {
        const QImage image = runTask(images.loadImage(url));
        EXPECT_EQ(image.size(), QSize(480, 300));
    }
}

TEST_F(AppLocalServiceSampleReadBackTest, UploadedLabelsChangeIsServedByTheNextRead)
{
    const auto before = readSequence();
    ASSERT_EQ(before.frames.size(), 5u);
    const auto frame = before.frames[2];
    const auto original = loadCategories({frame});
    api::SequenceAnnotationUploaderInput input;
    input.frameKeys = {frame.key};
    auto presigning =
        api::callOperation(swagger(), api::operations::sequencesSequenceUidAnnotationUploaderPost,
                           {sequenceUid}, {}, input);
    const auto forms = runTask(std::move(presigning));
    ASSERT_TRUE(forms.body.has_value()) << forms.statusCode;
    ASSERT_EQ(forms.body->size(), 1u);
    const auto &form = forms.body->front();

    // A change of two points, written by the app's container writer.
    auto diff = binary::TypedArray::create(binary::KestrumBinaryType::uint8Array, 40000);
    diff->as<quint8>()[0] = 3;
    diff->as<quint8>()[39999] = 2;
    auto container = binary::KestrumBinary::create(diff, nlohmann::ordered_json::object());
    QByteArray bytes;
    bool done = false;
    QObject context;
    container->stream().listen(&context,
                               {[&](const QByteArray &chunk) { bytes += chunk; },
                                [&](std::exception_ptr) { done = true; }, [&] { done = true; }});
    ASSERT_TRUE(waitUntil([&] { return done; }));

    // The storage post as the form asks for it.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto &fields = form.fields.json();
    for (const char *name : {"key", "AWSAccessKeyId", "policy", "signature"}) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
        part.setBody(QByteArray::fromStdString(fields.at(name).get<std::string>()));
        multipart->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"labels.kll\""));
    file.setBody(bytes);
    multipart->append(file);
    QNetworkReply *reply = network.post(QNetworkRequest(QUrl(form.url)), multipart);
    multipart->setParent(reply);
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    reply->deleteLater();

    const auto after = readSequence();
    const auto reloaded = loadCategories({after.frames[2]});
    const auto &values = reloaded.at(keyOf(frame));
    const auto &previous = original.at(keyOf(frame));
    ASSERT_EQ(values.size(), 40000u);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[39999], 2);
    EXPECT_TRUE(std::equal(values.begin() + 1, values.end() - 1, previous.begin() + 1));
}

TEST_F(AppLocalServiceSampleReadBackTest, SequenceRepositoryReadsAndUploadsLabels)
{
    common::HttpClient storage;
    halvane::sequences::DatasetSequenceRepository repository(swagger(), storage);
    auto reading = repository.getSequenceByUid(std::nullopt, sequenceUid, {owner, dataset});
    const auto detail = runTask(std::move(reading));
    ASSERT_EQ(detail.frames().size(), 5u);
    const auto &frame = detail.frames()[1];
    auto historyBefore = repository.getAnnotationHistory(sequenceUid);
    const auto versionsBefore = runTask(std::move(historyBefore)).size();

    common::LabelsLoaderCubit labels{common::LabelsLoaderCubit::Options{}};
    runTask(labels.loadLabels(
        {{frame.frameKey(), QUrl(frame.fields().phase1LabelsUrl.value_or(QString()))}}));
    ASSERT_TRUE(labels.state().labels.hasData());
    auto edited = std::make_shared<std::vector<quint8>>(
        *labels.state().labels.data->at(frame.frameKey()).labels().array);
    (*edited)[0] = static_cast<quint8>((*edited)[0] + 1);
    halvane::sequences::SegmentationUploadRequest request;
    request.annotatorUid = QStringLiteral("local-annotator");
    request.sequenceUid = sequenceUid;
    request.figureDataList = {{{{frame.frameKey(), common::ListBasedSegmentationData(edited)}}}};
    request.updatedFrameKeys = {frame.frameKey()};
    request.durationSeconds = 12;
    request.startTime = QDateTime::currentDateTimeUtc();
    request.batchUid = QUuid::createUuid();
    auto uploading = repository.uploadAnnotations(request, labels);
    const auto result = runTask(std::move(uploading));
    ASSERT_FALSE(result.error) << result.error->toString().toStdString();

    auto rereading = repository.getSequenceByUid(std::nullopt, sequenceUid, {owner, dataset});
    const auto after = runTask(std::move(rereading));
    api::DatasetSequenceFrame apiFrame;
    apiFrame.key = after.frames()[1].frameKey().key;
    apiFrame.index = after.frames()[1].index();
    apiFrame.phase1LabelsUrl = after.frames()[1].fields().phase1LabelsUrl;
    EXPECT_EQ(loadCategories({apiFrame}).at(frame.frameKey()).front(), (*edited)[0]);
    auto historyAfter = repository.getAnnotationHistory(sequenceUid);
    EXPECT_EQ(runTask(std::move(historyAfter)).size(), versionsBefore + 1);
}

} // namespace

TEST_F(AppLocalServiceSampleReadBackTest, FrameLoaderStreamsTheSampleSequence)
{
    common::HttpClient storage;
    halvane::sequences::DatasetSequenceRepository repository(swagger(), storage);
    auto reading = repository.getSequenceByUid(std::nullopt, sequenceUid, {owner, dataset});
    auto detail =
        std::make_shared<const halvane::sequences::SequenceDetail>(runTask(std::move(reading)));
    halvane::sequences::SequenceViewerPerformanceLogger perfLogger(false);
    halvane::sequences::LidarSequenceDataLoaderCubit loader(detail, perfLogger, {});
    ASSERT_TRUE(testing_support::waitUntil([&loader] { return !loader.isLoading(); }, 30000));
    const auto &state = loader.state();
    EXPECT_EQ(state.failedFrameCount(), 0);
    EXPECT_EQ(state.networkErrorCount, 0);
    EXPECT_EQ(state.progress, 1.0);
    ASSERT_EQ(state.lidarSequenceData.frames().size(), detail->frames().size());
    for (const auto &frame : state.lidarSequenceData.frames())
        EXPECT_GT(frame.data.points->length(), 0) << frame.index;
}
