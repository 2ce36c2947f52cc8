#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/inputs/ks_text_editing_controller.h"
#include "kestrum_ui_kit/inputs/ks_text_field_look.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QGraphicsOpacityEffect;

namespace kestrum::ui_kit {

class KsTextEditingController;
class KsFocusNode;

// What kind of text the field takes; the platform's input method is told (on-screen keyboards
// show digits for number, and so on). Physical keyboards are not restricted.
enum class KsTextInputType { text, multiline, number, phone, emailAddress, url, name, datetime };

struct KsTextFieldOptions
{
    std::optional<QString> label; // none or empty: compact field
    std::optional<QString> initialValue;
    std::optional<QString> hintText;
    std::optional<QString> errorText;
    std::optional<QString> helperText;
    bool enabled = true;
    bool readOnly = false;
    std::function<void(const QString &)> onChanged;
    bool obscureText = false;
    std::optional<QString> prefixText;
    QWidget *prefixIcon = nullptr; // taken over by the field
    QWidget *suffix = nullptr;     // taken over by the field
    // An owner's controller: the field never deletes it.
    KsTextEditingController *controller = nullptr;
    KsTextFieldSize size = KsTextFieldSize::md;
    KsTextInputType keyboardType = KsTextInputType::text;
    // Lines shown; more than 1 makes a multi-line editor of that height (it scrolls past it).
    int maxLines = 1;
    // An owner's focus node: the field binds it to its editor and never deletes it.
    KsFocusNode *focusNode = nullptr;
};

// The kit's outlined text input with a label, hint, prefix, suffix and a message line (the
// error, else the helper text). It does not validate: the owner passes the error text.
class KsTextField final : public QWidget
{
    Q_OBJECT

public:
    explicit KsTextField(KsTextFieldOptions options, QWidget *parent = nullptr);
    ~KsTextField() override;

    // Takes new options; a different initialValue replaces the text of the field's own
    // controller only when it differs from the text shown.
    void setOptions(KsTextFieldOptions options);

    [[nodiscard]] KsTextFieldLook look() const;
    [[nodiscard]] bool isFocused() const { return m_focused; }
    // The single-line editor, or null when maxLines is more than 1.
    [[nodiscard]] QLineEdit *input() const { return m_input; }
    // The multi-line editor, or null for a single-line field.
    [[nodiscard]] QPlainTextEdit *multiLineInput() const { return m_multiInput; }
    // The editor in use (either of the two).
    [[nodiscard]] QWidget *editor() const;
    [[nodiscard]] KsFocusNode *focusNode() const { return m_focusNode; }
    [[nodiscard]] QWidget *box() const { return m_box; }
    [[nodiscard]] QLabel *labelView() const { return m_label; }
    [[nodiscard]] QLabel *messageView() const { return m_message; }
    [[nodiscard]] KsTextEditingController *controller() const { return m_controller; }
    [[nodiscard]] QColor inputTextColor() const;
    [[nodiscard]] QColor labelColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildBox();
    void applyLook();
    void setFocused(bool focused);
    void editorTextEdited(const QString &text);
    void showControllerText(const QString &text);

    KsTextFieldOptions m_options;
    QPointer<KsTextEditingController> m_controller;
    bool m_ownsController = false;
    QPointer<KsFocusNode> m_focusNode;
    bool m_ownsFocusNode = false;
    bool m_focused = false;
    bool m_applying = false;
    QWidget *m_box = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_prefixText = nullptr;
    QLineEdit *m_input = nullptr;
    QPlainTextEdit *m_multiInput = nullptr;
    QLabel *m_message = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
};

} // namespace kestrum::ui_kit
