#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kestrum::api {
struct User;
}

namespace halvane::sequences {

struct SequenceKnownLabel;

// The mode a sequence page opens in and whether a calibration request was refused (the page
// then tells the user).
struct InitialSequencePageMode
{
    DatasetSequenceDetailPageMode mode = DatasetSequenceDetailPageMode::viewerCuboid;
    bool calibrationRefused = false;

    bool operator==(const InitialSequencePageMode &) const = default;
};

// The requested mode when the user may use it; the plain viewer otherwise. No request opens
// the viewer with cuboids; the calibration editor also needs a sequence open for calibration,
// unless the user is staff; the ground editor is for staff only.
[[nodiscard]] InitialSequencePageMode
initialSequencePageMode(std::optional<DatasetSequenceDetailPageMode> requested,
                        const kestrum::api::User &user, bool allowLidarCalibration);

// What the middle of the page toolbar shows.
enum class SequencePageToolbarCentre { nothing, datasetWithStatusMenu, statusChip, timeIndicator };
[[nodiscard]] SequencePageToolbarCentre
sequencePageToolbarCentre(const std::optional<kestrum::api::User> &user,
                          DatasetSequenceDetailPageMode mode);

[[nodiscard]] bool isCoworker(const kestrum::api::User &user);
[[nodiscard]] bool isCustomer(const kestrum::api::User &user);

// The last non-empty "/" segment of a sequence key ("a/b/c/" gives "c"); the key itself when
// it has none.
[[nodiscard]] QString sequenceDisplayName(const QString &key);

// 256 bytes by label code, 1 for a locked code: the known labels marked locked and the
// requested codes. None when no code is locked. Codes outside 0-255 have no place in the
// table and are ignored.
[[nodiscard]] std::optional<QByteArray>
lockedCategoriesTable(const std::vector<SequenceKnownLabel> &knownLabels,
                      const QSet<int> &lockedCodes);

// What leaving a finished task does: report the spreadsheet task (finish chosen and a task
// served), leave for the home page (anyone but a customer).
struct SequencePageExit
{
    bool reportSpreadsheetTask = false;
    bool goHome = false;

    bool operator==(const SequencePageExit &) const = default;
};
[[nodiscard]] SequencePageExit sequencePageExit(const std::optional<kestrum::api::User> &user,
                                                bool finish, bool servesSpreadsheetTask);

} // namespace halvane::sequences
