#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane::sequences {

class OverwritePointsSuppressionRepository;

// The answer to reassigning points already assigned to other categories.
enum class OverrideDecision { cancel, reassignAll, skipAssigned };

// "3 points in your selection are already assigned ... reassign them?", singular for one point.
[[nodiscard]] QString overrideConfirmationMessage(int assignedPointCount);

// Asks before points already assigned to other categories are reassigned. When the sequence's
// confirmation is suppressed it answers reassignAll at once and returns null. Otherwise it shows
// a dialog (a click outside answers cancel); a suppression duration chosen in it is stored for
// the sequence only when the answer is reassignAll. `onDecision` is called exactly once;
// `suppression` must outlive the dialog.
kestrum::ui_kit::KsDialogRoute *
showOverrideConfirmationDialog(const QWidget *context, int assignedPointCount,
                               const QString &sequenceUid,
                               OverwritePointsSuppressionRepository &suppression,
                               std::function<void(OverrideDecision)> onDecision);

} // namespace halvane::sequences
