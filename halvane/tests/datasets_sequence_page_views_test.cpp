// The small views of the sequence page: calibrations from dataset metadata, the status chip,
// the work-time indicator and the metadata card.

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/page/sequence_metadata_card.h"
#include "halvane/datasets/sequences/page/sequence_status_chip.h"
#include "halvane/datasets/sequences/page/time_annotating_indicator.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/serializers/camera_calibration_metadata_serializer.h"
#include "printed_lines.h"

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_core/time/clock.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using kestrum::common::SequenceStatus;
using namespace std::chrono_literals;

namespace {

std::optional<kestrum::api::JsonValue> metadataOf(const char *text)
{
    return kestrum::api::JsonValue(kestrum::api::Json::parse(text));
}

} // namespace

TEST(SequenceCalibrationMetadata, ReadsTheCamerasThatHaveEveryValue)
{
    halvane_test::PrintedLines printed;
    const auto calibrations = CameraCalibrationSerializer::fromJsonMetadata(metadataOf(R"({
        "camera_calibration": {
            "front": {"dx": 1, "dy": 2.5, "dz": -1, "qx": 0, "qy": 0, "qz": 0, "qw": 1},
            "rear": {"dx": 1, "dy": 2, "dz": 3, "qx": 0, "qy": 0, "qz": 1},
            "left": "not an object",
            "right": {"dx": "1", "dy": 2, "dz": 3, "qx": 0, "qy": 0, "qz": 1, "qw": 0}
        }})"));
    ASSERT_EQ(calibrations.size(), 1u);
    EXPECT_EQ(calibrations.front(),
              CameraCalibration(kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")},
                                Eigen::Vector3d(1, 2.5, -1), Eigen::Vector4d(0, 0, 0, 1)));
    EXPECT_TRUE(printed.contains(QStringLiteral("Sensor \"rear\" skipped - ")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Sensor \"right\" skipped - ")));
    EXPECT_TRUE(
        printed.contains(QStringLiteral("Sensor \"left\" value is not an object - skipped")));
}

TEST(SequenceCalibrationMetadata, MetadataWithoutCalibrationsGivesNone)
{
    struct Case
    {
        const char *name;
        std::optional<const char *> metadata;
        const char *line;
    };
    const Case cases[] = {
        {"absent", std::nullopt, nullptr},
        {"list root", "[1, 2]", "Root JSON is not an object"},
        {"text root", "\"camera_calibration\"", "Root JSON is not an object"},
        {"no key", R"({"other": {}})", "No camera_calibration key found in JSON or it is empty"},
        {"empty", R"({"camera_calibration": {}})",
         "No camera_calibration key found in JSON or it is empty"},
        {"not an object", R"({"camera_calibration": [1]})",
         "No camera_calibration key found in JSON or it is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        halvane_test::PrintedLines printed;
        const auto metadata = c.metadata ? metadataOf(*c.metadata) : std::nullopt;
        EXPECT_TRUE(CameraCalibrationSerializer::fromJsonMetadata(metadata).empty());
        if (c.line)
            EXPECT_TRUE(printed.contains(QString::fromLatin1(c.line)))
                << printed.lines.join('\n').toStdString();
        else
            EXPECT_TRUE(printed.lines.isEmpty());
    }
}

TEST(SequenceStatusChip, EveryStatusHasItsLabelAndGroupColoursInBothModes)
{
    using G = SequenceStatusChipGroup;
    struct Case
    {
        SequenceStatus status;
        const char *label;
        G group;
    };
    const Case cases[] = {
        {SequenceStatus::backlog, "Backlog", G::neutral},
        {SequenceStatus::reTimesync, "Re-Timesync", G::neutral},
        {SequenceStatus::blockedPaused, "Blocked / Paused", G::blocked},
        {SequenceStatus::readyForCalibration, "Ready for Calibration", G::ready},
        {SequenceStatus::inCalibration, "In Calibration", G::inWork},
        {SequenceStatus::calibrationReview, "Calibration Review", G::inWork},
        {SequenceStatus::cameraCalibration, "Camera Calibration", G::inWork},
        {SequenceStatus::readyForAnnotation, "Ready for Annotation", G::ready},
        {SequenceStatus::labeling4d, "Labeling 4D", G::inWork},
        {SequenceStatus::labeling4d2d, "Labeling 4D & 2D", G::inWork},
        {SequenceStatus::review4d, "Review 4D", G::inWork},
        {SequenceStatus::readyFor2d, "Ready for 2D", G::inWork},
        {SequenceStatus::labeling2d, "Labeling 2D", G::inWork},
        {SequenceStatus::review2d, "Review 2D", G::inWork},
        {SequenceStatus::readyForKestrumQc, "Ready for Kestrum QC", G::ready},
        {SequenceStatus::finalReview, "Final Review", G::neutral},
        {SequenceStatus::rework, "Rework", G::rework},
        {SequenceStatus::qcAudit, "QC Audit", G::neutral},
        {SequenceStatus::kestrumQcPassed, "Kestrum QC Passed", G::neutral},
        {SequenceStatus::exportInProgress, "Export in Progress", G::neutral},
        {SequenceStatus::exportBlocked, "Export Blocked", G::blocked},
        {SequenceStatus::exportDelivered, "Export Delivered", G::neutral},
        {SequenceStatus::customerReview, "Customer Review", G::neutral},
        {SequenceStatus::reworkRequested, "Rework Requested", G::rework},
        {SequenceStatus::customerApproved, "Customer Approved", G::approved},
        {SequenceStatus::obsolete, "Obsolete", G::neutral},
    };
    ASSERT_EQ(std::size(cases), kestrum::common::kSequenceStatusCount);
    // Light and strong tone of each group.
    const std::map<G, std::pair<QRgb, QRgb>> tones = {
        {G::neutral, {0xE6E8ED, 0x41454D}}, {G::blocked, {0xFFD9D9, 0xBC2929}},
        {G::ready, {0xCBE7EE, 0x40A2C7}},   {G::inWork, {0xF7E5FF, 0x6B238C}},
        {G::rework, {0xFFECE5, 0xB24E2D}},  {G::approved, {0xD7F7D2, 0x227016}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(sequenceStatusChipGroup(c.status), c.group);
        const StatusIndicatorChip light(c.status, false);
        const StatusIndicatorChip dark(c.status, true);
        EXPECT_EQ(light.text(), QString::fromUtf8(c.label));
        const auto [lightTone, strongTone] = tones.at(c.group);
        EXPECT_EQ(light.colors(), (SequenceStatusChipColors{QColor(QRgb(0xFF000000 | lightTone)),
                                                            QColor(0x41, 0x45, 0x4D)}));
        EXPECT_EQ(dark.colors(), (SequenceStatusChipColors{QColor(QRgb(0xFF000000 | strongTone)),
                                                           QColor(Qt::white)}));
        EXPECT_EQ(light.colors().fill.alpha(), 255);
    }
}

TEST(TimeAnnotatingIndicatorContent, RemainingTimeToneAndStatus)
{
    using Content = TimeAnnotatingIndicatorContent;
    struct Case
    {
        const char *name;
        std::chrono::milliseconds elapsed;
        std::chrono::milliseconds limit;
        bool running;
        bool hasLabel;
        const char *clock;
        Content::RemainingTone tone;
        Content::Status status;
    };
    const Case cases[] = {
        {"half a second left", 1799500ms, 1800s, true, false, "00:00",
         Content::RemainingTone::exhausted, Content::Status::annotating},
        {"limit reached", 1800s, 1800s, true, false, "00:00", Content::RemainingTone::exhausted,
         Content::Status::limitExceeded},
        {"past the limit, paused", 1900s, 1800s, false, false, "00:00",
         Content::RemainingTone::exhausted, Content::Status::noActivity},
        {"59 s left", 1741s, 1800s, true, false, "00:59", Content::RemainingTone::warning,
         Content::Status::annotating},
        {"60 s left", 1740s, 1800s, true, true, "01:00", Content::RemainingTone::normal,
         Content::Status::label},
        {"an hour and five seconds", 0ms, 3605s, true, false, "60:05",
         Content::RemainingTone::normal, Content::Status::annotating},
        {"two hours", 0ms, 7200s, false, true, "120:00", Content::RemainingTone::normal,
         Content::Status::noActivity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimeTrackingState state;
        state.isAnnotating = true;
        state.isRunning = c.running;
        state.elapsedTime = c.elapsed;
        state.maxDuration = c.limit;
        const Content content = timeAnnotatingIndicatorContent(state, c.hasLabel);
        EXPECT_TRUE(content.visible);
        EXPECT_EQ(content.remainingClock, QString::fromLatin1(c.clock));
        EXPECT_EQ(content.remainingTone, c.tone);
        EXPECT_EQ(content.status, c.status);
        EXPECT_EQ(content.running, c.running);
    }
    TimeTrackingState idle;
    idle.maxDuration = 1800s;
    EXPECT_FALSE(timeAnnotatingIndicatorContent(idle, false).visible);
}

TEST(TimeAnnotatingIndicator, FollowsItsTrackerWithTextsAndColours)
{
    kestrum::core::ManualClock clock;
    TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker(1800s, store, clock);
    TimeAnnotatingIndicator indicator(tracker);
    auto *remaining = indicator.findChild<QLabel *>(QStringLiteral("hv-time-annotating-remaining"));
    auto *status = indicator.findChild<QLabel *>(QStringLiteral("hv-time-annotating-status"));
    ASSERT_TRUE(remaining && status);
    EXPECT_TRUE(remaining->isHidden());

    tracker.startTimer();
    tracker.updateElapsedTime(1741s);
    QTRY_COMPARE(remaining->text(), QStringLiteral("00:59 remaining"));
    EXPECT_FALSE(remaining->isHidden());
    EXPECT_EQ(status->text(), QStringLiteral("Annotating"));
    EXPECT_EQ(indicator.remainingColor(), QColor(0xF7, 0xB1, 0x00));
    EXPECT_EQ(indicator.dotColor(), QColor(0x50, 0xCC, 0x3D));

    tracker.pauseTimer();
    QTRY_COMPARE(status->text(), QStringLiteral("No activity detected"));
    EXPECT_EQ(indicator.dotColor(), QColor(0xD9, 0x36, 0x36));
}

TEST(SequenceMetadataCard, CopiesTheTextItShows)
{
    const QUuid uid = QUuid::fromString(QStringLiteral("0b3c8a4e-6c1d-4b8e-9a51-2f0f8c1d2e3a"));
    DatasetSequenceMetadataDetail card({uid, QStringLiteral("drive/2024/seq-7"), 120, 1234567});
    using Row = DatasetSequenceMetadataDetail::Row;
    struct Case
    {
        Row row;
        QString shown;
    };
    const Case cases[] = {
        {Row::uid, QStringLiteral("0b3c8a4e-6c1d-4b8e-9a51-2f0f8c1d2e3a")},
        {Row::name, QStringLiteral("drive/2024/seq-7")},
        {Row::frames, QStringLiteral("120")},
        {Row::points, QStringLiteral("1.2M")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        QAbstractButton *button = card.valueButton(c.row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.shown);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Copy to clipboard"));
        QGuiApplication::clipboard()->clear();
        button->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.shown);
    }
}

TEST(SequenceMetadataCard, CompactCounts)
{
    const QLocale english(QLocale::English);
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"},         {999, "999"},      {1000, "1K"},       {1234, "1.2K"},   {12345, "12K"},
        {123456, "123K"}, {1234567, "1.2M"}, {2000000000, "2B"}, {-1500, "-1.5K"},
    };
    for (const auto &[count, text] : cases)
        EXPECT_EQ(compactCountText(count, english), QString::fromLatin1(text)) << count;
}
