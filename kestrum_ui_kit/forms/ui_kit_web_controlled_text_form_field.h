#pragma once

#include <QColor>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kestrum::ui_kit {

struct ControlledTextFormFieldOptions
{
    std::optional<QString> hintText;
    std::optional<QString> initialValue; // used only when the field is created
    std::optional<QString> errorText;
    bool obscureText = false;
    bool enabled = true;
    std::function<void(const QString &)> onChanged;
    // Restricts typed text (for example digits only); the field owns it.
    QValidator *inputFormatter = nullptr;
    std::optional<QColor> accentColor;
    QWidget *suffixIcon = nullptr;
};

// Outline colours of the controlled text form field.
struct ControlledTextFormFieldLook
{
    QColor restingOutline;
    QColor focusedOutline;
    QColor cursor;
    QColor errorText;

    [[nodiscard]] static ControlledTextFormFieldLook of(const std::optional<QColor> &accent,
                                                        bool hasError, bool dark);
};

// The kit's older outlined form input: driven by an initial value and a change callback, with an
// owner-supplied error text. Secret fields have one line; others grow with their text.
class UIKitWebControlledTextFromField final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebControlledTextFromField(ControlledTextFormFieldOptions options,
                                             QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QWidget *editor() const;
    [[nodiscard]] bool isMultiLine() const { return m_multi != nullptr; }
    [[nodiscard]] bool isFocused() const { return m_focused; }
    [[nodiscard]] QColor outlineColor() const;
    [[nodiscard]] QLabel *errorView() const { return m_error; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitHeight();

    ControlledTextFormFieldOptions m_options;
    QLineEdit *m_single = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QWidget *m_box = nullptr;
    QLabel *m_error = nullptr;
    bool m_focused = false;
};

} // namespace kestrum::ui_kit
