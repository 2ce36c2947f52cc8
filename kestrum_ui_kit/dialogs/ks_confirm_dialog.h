#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace kestrum::ui_kit {

class KsDialogRoute;
class UIKitPushButton;

struct KsConfirmDialogOptions
{
    QString title;
    QString message;
    QString confirmText;
    std::optional<QString> cancelText; // none: "Cancel"
    // Receives the trimmed comment, or nothing when no comment was asked.
    std::function<void(const std::optional<QString> &comment)> onConfirm;
    bool allowComment = false;
    std::optional<QString> commentHint; // none: "Leave a comment"
    bool destructive = false;
};

// The kit's confirmation content: title, message, an optional required comment and the cancel
// and confirm buttons. Confirming closes the dialog without a value and then runs onConfirm.
class KsConfirmDialog final : public QWidget
{
    Q_OBJECT

public:
    KsConfirmDialog(KsDialogRoute &route, KsConfirmDialogOptions options,
                    QWidget *parent = nullptr);

    [[nodiscard]] bool canSubmit() const { return m_canSubmit; }
    [[nodiscard]] UIKitPushButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] UIKitPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPlainTextEdit *commentField() const { return m_comment; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyThemeColors();
    void setCanSubmit(bool canSubmit);
    void applyConfirmState();
    void confirm();

    KsDialogRoute &m_route;
    KsConfirmDialogOptions m_options;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    UIKitPushButton *m_cancel = nullptr;
    UIKitPushButton *m_confirm = nullptr;
    bool m_canSubmit = true;
};

} // namespace kestrum::ui_kit
