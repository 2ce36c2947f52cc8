#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/inputs/ks_text_editing_controller.h"
#include "kestrum_ui_kit/inputs/ks_text_field_look.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QGraphicsOpacityEffect;

namespace kestrum::ui_kit {

class KsTextEditingController;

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
    [[nodiscard]] QLineEdit *input() const { return m_input; }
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

    KsTextFieldOptions m_options;
    QPointer<KsTextEditingController> m_controller;
    bool m_ownsController = false;
    bool m_focused = false;
    bool m_applying = false;
    QWidget *m_box = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_prefixText = nullptr;
    QLineEdit *m_input = nullptr;
    QLabel *m_message = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
};

} // namespace kestrum::ui_kit
