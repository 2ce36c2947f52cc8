#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace kestrum::common {

// Reads a typed frame number: digits only, trimmed; none when the text is empty, not a number
// or too long to be one.
[[nodiscard]] std::optional<int> parseFrameJumpNumber(const QString &text);

// The "Go to frame" card: a digits-only field with the go button and the page's error text.
// Submitting closes the dialog with the number once the page's validation accepts it.
class FrameJumpDialog final : public QWidget
{
    Q_OBJECT

public:
    using Validate = std::function<std::optional<QString>(int)>;

    FrameJumpDialog(const QString &initialText, Validate validate, ui_kit::KsDialogRoute &route,
                    QWidget *parent = nullptr);

    void submit();
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QWidget *goButton() const { return m_go; }
    // The shown error text; empty when none.
    [[nodiscard]] QString errorText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setError(std::optional<QString> error);

    Validate m_validate;
    ui_kit::KsDialogRoute &m_route;
    QWidget *m_card;
    QWidget *m_fieldFrame;
    QLineEdit *m_field;
    QWidget *m_go;
    QLabel *m_error;
};

// Opens the dialog over the window of context; onClosed gets the accepted number, or none when
// it was dismissed.
ui_kit::KsDialogRoute *openFrameJumpDialog(const QWidget *context, const QString &initialText,
                                           FrameJumpDialog::Validate validate,
                                           std::function<void(std::optional<int>)> onClosed);

} // namespace kestrum::common
