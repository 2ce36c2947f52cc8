#include "halvane/datasets/sequences/view/widgets/sequence_viewer_dialogs.h"

#include "halvane/i18n/s.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_alert_dialog.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

kestrum::ui_kit::KsDialogRoute *
showDeleteConfirmationDialog(const QWidget *context, const DeleteConfirmationDialogTexts &texts,
                             std::function<void()> onConfirm)
{
    using namespace kestrum::ui_kit;
    return showKsDialog(
        [texts, onConfirm = std::move(onConfirm)](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            UIKitButtonOptions cancel;
            cancel.text = texts.cancelLabel;
            cancel.style = UIKitButtonStyle::secondary;
            cancel.onPressed = [guard] {
                if (guard)
                    guard->close();
            };
            UIKitButtonOptions confirm;
            confirm.text = texts.confirmLabel;
            confirm.style = UIKitButtonStyle::danger;
            confirm.onPressed = [guard, onConfirm] {
                if (onConfirm)
                    onConfirm();
                if (guard)
                    guard->close();
            };
            auto *cancelButton = new UIKitButton(cancel);
            cancelButton->setObjectName(QStringLiteral("hv-datasets-sequences-delete-cancel"));
            auto *confirmButton = new UIKitButton(confirm);
            confirmButton->setObjectName(QStringLiteral("hv-datasets-sequences-delete-confirm"));
            return new KsAlertDialog({texts.title,
                                      texts.message,
                                      {cancelButton, confirmButton},
                                      {},
                                      KsFeedbackVariant::error});
        },
        context, KsDialogSize::sm);
}

kestrum::ui_kit::KsDialogRoute *showExitSessionDialog(const QWidget *context,
                                                      std::function<void()> onFinish,
                                                      std::function<void()> onPause)
{
    using namespace kestrum::ui_kit;
    KsDialogOptions options;
    options.height = 300;
    return showKsDialog(
        [onFinish = std::move(onFinish),
         onPause = std::move(onPause)](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            auto *body = new QWidget;
            auto *layout = new QVBoxLayout(body);
            auto *header = new QHBoxLayout;
            header->addWidget(new QLabel(QStringLiteral("Exiting current session"), body), 1);
            UIKitButtonOptions close;
            close.icon = UIKitIcon{UIKitIconFace::solid, 0xF00D};
            close.style = UIKitButtonStyle::ghost;
            close.onPressed = [guard] {
                if (guard)
                    guard->close();
            };
            auto *closeButton = new UIKitButton(close, body);
            closeButton->setObjectName(
                QStringLiteral("hv-datasets-sequences-exit-session-dialog-close-button"));
            header->addWidget(closeButton);
            layout->addLayout(header);
            auto *question = new QLabel(
                QStringLiteral("Is your work complete, or would you like to pause and return "
                               "later?"),
                body);
            question->setWordWrap(true);
            layout->addWidget(question);
            auto *warning = new KsAlertDialog(
                {QString(),
                 QStringLiteral("After selecting 'FINISH TASK' you will not be able to make "
                                "additional edits!"),
                 {},
                 {},
                 KsFeedbackVariant::warning},
                body);
            layout->addWidget(warning);
            auto *buttons = new QHBoxLayout;
            UIKitButtonOptions pause;
            pause.text = QStringLiteral("PAUSE");
            pause.style = UIKitButtonStyle::secondary;
            pause.onPressed = onPause;
            auto *pauseButton = new UIKitButton(pause, body);
            pauseButton->setObjectName(QStringLiteral("hv-datasets-sequences-exit-session-pause"));
            UIKitButtonOptions finish;
            finish.text = QStringLiteral("FINISH TASK");
            finish.style = UIKitButtonStyle::primary;
            finish.onPressed = onFinish;
            auto *finishButton = new UIKitButton(finish, body);
            finishButton->setObjectName(
                QStringLiteral("hv-datasets-sequences-exit-session-finish"));
            buttons->addWidget(pauseButton, 1);
            buttons->addWidget(finishButton, 1);
            layout->addLayout(buttons);
            return body;
        },
        context, KsDialogSize::md, options);
}

DeleteConfirmationDialogTexts deleteIssueConfirmationTexts(const QWidget *context)
{
    const auto texts = S::of(context);
    return {texts.sequenceDetail_deleteIssueConfirm_title(),
            texts.sequenceDetail_deleteIssueConfirm_message(), texts.common_cancel().toUpper(),
            texts.commonDelete().toUpper()};
}

} // namespace halvane::sequences
