#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace kestrum::ui_kit {

// A layer that paints with a function and lets the pointer through to what lies beneath
// (veils, tints, frames over a card's content).
class UIKitPaintLayer final : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &, const QWidget *)>;
    explicit UIKitPaintLayer(Painter painter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};

} // namespace kestrum::ui_kit
