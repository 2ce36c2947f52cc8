#include "halvane/datasets/sequences/view/widgets/sequence_viewer_dialogs.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::ui_kit::KsDialogRoute;
using kestrum::ui_kit::UIKitButton;

TEST(SequenceViewerDialogs, DeleteConfirmationRunsTheCallbackBeforeClosingAndCancelRunsNothing)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    const DeleteConfirmationDialogTexts texts{"Delete issue", "Sure?", "CANCEL", "DELETE"};

    struct Case
    {
        const char *name;
        const char *button;
        bool confirms;
    };
    for (const Case &c : {Case{"confirm", "hv-datasets-sequences-delete-confirm", true},
                          Case{"cancel", "hv-datasets-sequences-delete-cancel", false}}) {
        SCOPED_TRACE(c.name);
        int confirmed = 0;
        bool openWhenConfirmed = false;
        QPointer<KsDialogRoute> route;
        route = showDeleteConfirmationDialog(&window, texts, [&] {
            ++confirmed;
            openWhenConfirmed = route && route->isOpen();
        });
        ASSERT_TRUE(route);
        auto *button = route->content()->findChild<UIKitButton *>(c.button);
        ASSERT_NE(button, nullptr);
        button->options().onPressed();
        EXPECT_EQ(confirmed, c.confirms ? 1 : 0);
        EXPECT_EQ(openWhenConfirmed, c.confirms);
        EXPECT_TRUE(!route || !route->isOpen());
    }
}

TEST(SequenceViewerDialogs, ExitSessionButtonsLeaveClosingToTheCallbacks)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    int finished = 0;
    int paused = 0;
    QPointer<KsDialogRoute> route = showExitSessionDialog(
        &window, [&finished] { ++finished; }, [&paused] { ++paused; });
    ASSERT_TRUE(route);
    const auto button = [&route](const char *name) {
        return route->content()->findChild<UIKitButton *>(name);
    };
    ASSERT_NE(button("hv-datasets-sequences-exit-session-pause"), nullptr);
    button("hv-datasets-sequences-exit-session-pause")->options().onPressed();
    button("hv-datasets-sequences-exit-session-finish")->options().onPressed();
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(route && route->isOpen());

    button("hv-datasets-sequences-exit-session-dialog-close-button")->options().onPressed();
    EXPECT_TRUE(!route || !route->isOpen());
}

} // namespace
} // namespace halvane::sequences
