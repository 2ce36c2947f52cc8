#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane::sequences {

struct DeleteConfirmationDialogTexts
{
    QString title;
    QString message;
    QString cancelLabel;
    QString confirmLabel;
};

// A small error alert asking to confirm a deletion: the cancel button only closes it; the
// confirm button runs `onConfirm` first, then closes it.
kestrum::ui_kit::KsDialogRoute *
showDeleteConfirmationDialog(const QWidget *context, const DeleteConfirmationDialogTexts &texts,
                             std::function<void()> onConfirm);

// Asks whether the task's work is complete before leaving it: "PAUSE" calls `onPause`, "FINISH
// TASK" calls `onFinish`; neither closes the dialog (the callbacks decide), the close button
// does.
kestrum::ui_kit::KsDialogRoute *showExitSessionDialog(const QWidget *context,
                                                      std::function<void()> onFinish,
                                                      std::function<void()> onPause);

// The texts of the quality-issue deletion, from the catalogue.
[[nodiscard]] DeleteConfirmationDialogTexts deleteIssueConfirmationTexts(const QWidget *context);

} // namespace halvane::sequences
