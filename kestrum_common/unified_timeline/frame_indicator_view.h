#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::common {

// One frame cell of a frame timeline (the component gallery): a bar coloured by selection and
// annotation, with a small diamond under it when the frame is annotated.
class FrameIndicatorView final : public QWidget
{
    Q_OBJECT

public:
    FrameIndicatorView(bool selected, bool hasAnnotation, std::function<void()> onTap, int width,
                       QWidget *parent = nullptr);

    [[nodiscard]] QColor barColor() const;
    [[nodiscard]] bool isDiamondFilled() const { return m_hasAnnotation; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] QRectF barRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_selected;
    bool m_hasAnnotation;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

} // namespace kestrum::common
