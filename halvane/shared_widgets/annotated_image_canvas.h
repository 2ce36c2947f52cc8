#pragma once

#include "halvane/shared_widgets/annotated_image_painters.h"

#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

namespace halvane {

// Paints a loaded picture with its annotations in a fixed box: whole (the box is the image's
// size) or zoomed onto a focus rectangle (a square of the image's longer side). The box is the
// size hint; at any other widget size the box is scaled to fit and centred.
class AnnotatedImageCanvas final : public QWidget
{
    Q_OBJECT

public:
    AnnotatedImageCanvas(FullImagePainter painter, QWidget *parent = nullptr);
    AnnotatedImageCanvas(CenterAnnotationImagePainter painter, QSizeF box,
                         QWidget *parent = nullptr);

    [[nodiscard]] QSizeF box() const { return m_box; }
    [[nodiscard]] bool zoomed() const
    {
        return std::holds_alternative<CenterAnnotationImagePainter>(m_painter);
    }
    // Reports of a missing original size so far (full painting only).
    [[nodiscard]] int missingSizeReports() const;
    // The box painted at its own size, as the view shows it at its size hint.
    [[nodiscard]] QImage renderBox();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBox(QPainter &painter);

    std::variant<FullImagePainter, CenterAnnotationImagePainter> m_painter;
    QSizeF m_box;
};

} // namespace halvane
