#pragma once

#include "halvane/frame/frame_environment.h"

#include <QWidget>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane::frame {

// The coworker's task history button: nothing for customers, else a toolbar icon button that
// opens the history dialog.
class ToolbarCoworkerHistory final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarCoworkerHistory(const FrameEnvironment &env, QWidget *parent = nullptr);

    // The large dialog (700 high) with the signed-in user's task history, or an empty box
    // without a user; follows the current user while open.
    static kestrum::ui_kit::KsDialogRoute *showTaskHistoryDialog(const QWidget *context,
                                                                 const FrameEnvironment &env);
};

// The coworker's lessons button and dialog (all modules while the staff switch is on).
class ToolbarCoworkerLessons final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarCoworkerLessons(const FrameEnvironment &env, QWidget *parent = nullptr);

    static kestrum::ui_kit::KsDialogRoute *showLessonDialog(const QWidget *context,
                                                            const FrameEnvironment &env);
};

// The coworker's pay: opens the external payouts web site.
class ToolbarCoworkerWallet final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarCoworkerWallet(const FrameEnvironment &env, QWidget *parent = nullptr);

    static void openPayouts(const FrameEnvironment &env);
};

} // namespace halvane::frame
