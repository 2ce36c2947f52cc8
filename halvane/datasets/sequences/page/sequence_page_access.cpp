#include "halvane/datasets/sequences/page/sequence_page_access.h"

#include "halvane/datasets/sequences/models/sequence_known_label.h"

#include "kestrum_api/models/user.h"
#include "kestrum_common/users/user_access_rights.h"

namespace halvane::sequences {

namespace {
constexpr int kLockedCategoriesTableSize = 256;
}

namespace access = kestrum::common::user_access;
using Mode = DatasetSequenceDetailPageMode;

InitialSequencePageMode
initialSequencePageMode(std::optional<DatasetSequenceDetailPageMode> requested,
                        const kestrum::api::User &user, bool allowLidarCalibration)
{
    if (!requested)
        return {Mode::viewerCuboid, false};
    const auto allowedOrViewer = [](bool allowed, Mode mode) {
        return InitialSequencePageMode{allowed ? mode : Mode::viewer, false};
    };
    switch (*requested) {
    case Mode::viewerCuboid:
    case Mode::viewer:
        return {*requested, false};
    case Mode::editorCuboid:
        return allowedOrViewer(access::hasAccessToCuboidEditor(user), Mode::editorCuboid);
    case Mode::editorSegmentation:
        return allowedOrViewer(access::hasAccessToSegmsegEditor(user), Mode::editorSegmentation);
    case Mode::polylinesEditor:
        return allowedOrViewer(access::hasAccessToPolylineEditor(user) ||
                                   access::hasAccessTo3dPolylineEditor(user),
                               Mode::polylinesEditor);
    case Mode::calibrationEditor:
        if (!access::hasAccessToLidarCalibrationEditor(user))
            return {Mode::viewer, false};
        if (allowLidarCalibration || access::isStaff(user))
            return {Mode::calibrationEditor, false};
        return {Mode::viewer, true};
    case Mode::groundEditor:
        return allowedOrViewer(access::isStaff(user), Mode::groundEditor);
    }
    return {Mode::viewer, false};
}

bool isCoworker(const kestrum::api::User &user)
{
    return user.type == kestrum::api::UserType::coworker;
}

bool isCustomer(const kestrum::api::User &user)
{
    return user.type == kestrum::api::UserType::customer;
}

SequencePageToolbarCentre sequencePageToolbarCentre(const std::optional<kestrum::api::User> &user,
                                                    DatasetSequenceDetailPageMode mode)
{
    using Centre = SequencePageToolbarCentre;
    if (!user)
        return Centre::nothing;
    if (mode == Mode::editorSegmentation)
        return isCoworker(*user) || access::isStaff(*user) ? Centre::timeIndicator
                                                           : Centre::nothing;
    return access::hasAccessToSequenceStatusEditor(*user) ? Centre::datasetWithStatusMenu
                                                          : Centre::statusChip;
}

QString sequenceDisplayName(const QString &key)
{
    const QStringList segments = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? key : segments.last();
}

std::optional<QByteArray> lockedCategoriesTable(const std::vector<SequenceKnownLabel> &knownLabels,
                                                const QSet<int> &lockedCodes)
{
    QSet<int> codes = lockedCodes;
    for (const SequenceKnownLabel &label : knownLabels) {
        if (label.locked)
            codes.insert(label.code);
    }
    if (codes.isEmpty())
        return std::nullopt;
    QByteArray table(kLockedCategoriesTableSize, '\0');
    for (const int code : std::as_const(codes)) {
        if (code >= 0 && code < kLockedCategoriesTableSize)
            table[code] = 1;
    }
    return table;
}

SequencePageExit sequencePageExit(const std::optional<kestrum::api::User> &user, bool finish,
                                  bool servesSpreadsheetTask)
{
    SequencePageExit exit;
    exit.reportSpreadsheetTask = finish && servesSpreadsheetTask;
    exit.goHome = !(user && isCustomer(*user));
    return exit;
}

} // namespace halvane::sequences
