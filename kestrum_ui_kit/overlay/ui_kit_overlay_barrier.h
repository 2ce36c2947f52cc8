#pragma once

#include <QColor>
#include <QWidget>

namespace kestrum::ui_kit {

// A full-window layer of the overlay that dims (or hides) what lies beneath and swallows the
// pointer. Follows its window's size.
class UIKitOverlayBarrier final : public QWidget
{
    Q_OBJECT

public:
    UIKitOverlayBarrier(QWidget *window, const QColor &color);

Q_SIGNALS:
    void pressed(const QPoint &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_color;
};

} // namespace kestrum::ui_kit
