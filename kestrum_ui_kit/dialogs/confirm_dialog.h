#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace kestrum::ui_kit {

class MyDialog;
class UIKitAutoSizeText;
class UIKitPushButton;

struct ConfirmDialogOptions
{
    QString title;
    QWidget *content = nullptr; // taken over
    QString confirmText;        // shown upper-cased
    QString cancelText;         // shown upper-cased
    std::function<void()> onConfirm;
    std::function<void()> onCancel; // needed whenever the cancel button shows
    bool hideCancel = false;
    QColor confirmColor = QColor::fromRgba(0xFFA422E1);
    QColor confirmTextColor = QColor::fromRgba(0xFFFFFFFF);
    std::optional<double> progress;        // 0..1 across the confirm button
    std::optional<QColor> backgroundColor; // none: the primary colour lightened by 70
    std::optional<double> width;           // title and buttons; none: the screen's width
};

// The older confirmation body on a MyDialog: a centred title (24 px, down to 20 over two lines),
// the content scrolling within half the screen's height, and full-width upper-case confirm and
// cancel buttons 48 high. "Screen" is the area the dialog fills (the window in a dialog route);
// the title and buttons never grow past the room the surface leaves them.
//
//   | title box: width x 62.4 | 16 | content (<= screen/2) | 32 |
//   | 16 | confirm 48 | 16 | cancel 48 (unless hidden) |
class ConfirmDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kTitleBoxHeight = 62.4;
    static constexpr int kTitleMinSize = 20;

    explicit ConfirmDialog(ConfirmDialogOptions options, QWidget *parent = nullptr);

    [[nodiscard]] MyDialog *dialog() const { return m_dialog; }
    [[nodiscard]] UIKitAutoSizeText *titleView() const { return m_title; }
    [[nodiscard]] QScrollArea *contentArea() const { return m_scroll; }
    [[nodiscard]] UIKitPushButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] UIKitPushButton *cancelButton() const { return m_cancel; }
    // The width of the title box and the buttons at the current size.
    [[nodiscard]] int columnWidth() const;
    // The default surface colour: the primary colour lightened by 70.
    [[nodiscard]] static QColor defaultBackgroundColor();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildThemedParts();
    void applySizes();

    ConfirmDialogOptions m_options;
    MyDialog *m_dialog = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_layout = nullptr;
    UIKitAutoSizeText *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    UIKitPushButton *m_confirm = nullptr;
    UIKitPushButton *m_cancel = nullptr;
    bool m_builtDark = false;
};

} // namespace kestrum::ui_kit
