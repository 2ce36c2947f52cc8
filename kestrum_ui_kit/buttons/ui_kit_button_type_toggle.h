#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// A full-width pill answer option: a label (or custom child) with a check mark on the right.
// The owner passes the selection and rebuilds; the option keeps only its pressed flag.
class UIKitButtonTypeToggle final : public QWidget
{
    Q_OBJECT

public:
    // With an empty text the child (when given) is shown instead of the label row.
    UIKitButtonTypeToggle(std::function<void()> onPressed, QString text, bool isSelected,
                          QWidget *child = nullptr, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] QColor markColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

    static constexpr int kMaxLines = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRectF labelRect(int width) const;
    [[nodiscard]] QString shownLabel(int width) const;

    std::function<void()> m_onPressed;
    QString m_text;
    bool m_selected = false;
    bool m_pressed = false;
    QPointer<QWidget> m_child;
};

} // namespace kestrum::ui_kit
