#include "kestrum_common/sequences/sequence_status.h"

#include <stdexcept>

namespace kestrum::common {

namespace {

struct StatusEntry
{
    SequenceStatus status;
    const char *member;
    const char *wire;
    const char *label;
};

using S = SequenceStatus;

// Declared order.
constexpr std::array<StatusEntry, kSequenceStatusCount> kSequenceStatusEntries{{
    {S::backlog, "backlog", "backlog", "Backlog"},
    {S::reTimesync, "reTimesync", "re_timesync", "Re-Timesync"},
    {S::blockedPaused, "blockedPaused", "blocked_paused", "Blocked / Paused"},
    {S::readyForCalibration, "readyForCalibration", "ready_for_calibration",
     "Ready for Calibration"},
    {S::inCalibration, "inCalibration", "in_calibration", "In Calibration"},
    {S::calibrationReview, "calibrationReview", "calibration_review", "Calibration Review"},
    {S::cameraCalibration, "cameraCalibration", "camera_calibration", "Camera Calibration"},
    {S::readyForAnnotation, "readyForAnnotation", "ready_for_annotation", "Ready for Annotation"},
    {S::labeling4d, "labeling4d", "labeling_4d", "Labeling 4D"},
    {S::labeling4d2d, "labeling4d2d", "labeling_4d_2d", "Labeling 4D & 2D"},
    {S::review4d, "review4d", "review_4d", "Review 4D"},
    {S::readyFor2d, "readyFor2d", "ready_for_2d", "Ready for 2D"},
    {S::labeling2d, "labeling2d", "labeling_2d", "Labeling 2D"},
    {S::review2d, "review2d", "review_2d", "Review 2D"},
    {S::readyForKestrumQc, "readyForKestrumQc", "ready_for_kestrum_qc", "Ready for Kestrum QC"},
    {S::finalReview, "finalReview", "final_review", "Final Review"},
    {S::rework, "rework", "rework", "Rework"},
    {S::qcAudit, "qcAudit", "qc_audit", "QC Audit"},
    {S::kestrumQcPassed, "kestrumQcPassed", "kestrum_qc_passed", "Kestrum QC Passed"},
    {S::exportInProgress, "exportInProgress", "export_in_progress", "Export in Progress"},
    {S::exportBlocked, "exportBlocked", "export_blocked", "Export Blocked"},
    {S::exportDelivered, "exportDelivered", "export_delivered", "Export Delivered"},
    {S::customerReview, "customerReview", "customer_review", "Customer Review"},
    {S::reworkRequested, "reworkRequested", "rework_requested", "Rework Requested"},
    {S::customerApproved, "customerApproved", "customer_approved", "Customer Approved"},
    {S::obsolete, "obsolete", "obsolete", "Obsolete"},
}};

const StatusEntry &statusEntry(SequenceStatus status)
{
    return kSequenceStatusEntries[static_cast<std::size_t>(status)];
}

} // namespace

const std::array<SequenceStatus, kSequenceStatusCount> &allSequenceStatuses()
{
    static const auto all = [] {
        std::array<SequenceStatus, kSequenceStatusCount> list{};
        for (std::size_t i = 0; i < kSequenceStatusEntries.size(); ++i)
            list[i] = kSequenceStatusEntries[i].status;
        return list;
    }();
    return all;
}

QString sequenceStatusWireValue(SequenceStatus status)
{
    return QString::fromLatin1(statusEntry(status).wire);
}

QString sequenceStatusLabel(SequenceStatus status)
{
    return QString::fromLatin1(statusEntry(status).label);
}

QString toString(SequenceStatus status)
{
    return QStringLiteral("SequenceStatus.") + QLatin1String(statusEntry(status).member);
}

SequenceStatus sequenceStatusFromApiString(const QString &text)
{
    for (const StatusEntry &e : kSequenceStatusEntries) {
        if (text == QLatin1String(e.wire))
            return e.status;
    }
    throw std::invalid_argument("Unknown status: " + text.toStdString());
}

} // namespace kestrum::common
