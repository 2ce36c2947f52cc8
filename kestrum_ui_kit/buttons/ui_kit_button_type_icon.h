#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// A fixed-size tappable area around an icon element, without visible press ink. Without an
// action it is a disabled button and ignores taps.
class UIKitButtonTypeIcon final : public QWidget
{
    Q_OBJECT

public:
    UIKitButtonTypeIcon(QWidget *child, std::function<void()> onPressed, double width,
                        double height, QWidget *parent = nullptr);

    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    // 0 disabled, 1 enabled and highlighted, 2 enabled at rest.
    [[nodiscard]] int stateKey() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_child;
    std::function<void()> m_onPressed;
    QSize m_size;
    bool m_highlighted = false;
};

} // namespace kestrum::ui_kit
