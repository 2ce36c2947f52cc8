#pragma once

#include "board/components/board_component.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <optional>

namespace board {

// Whether the images of a board are shown. Owned by board/ so that the holder of an item's
// layer visibility can drive image components without the board depending on it.
class BoardImagesVisibility : public BoardComponentChangeNotifier
{
    Q_OBJECT

public:
    using BoardComponentChangeNotifier::BoardComponentChangeNotifier;
    [[nodiscard]] virtual bool imagesVisible() const = 0;
};

// A decoded image drawn at its own pixel size with its top-left at `offset` (board space),
// through the board's image colour matrix when one is provided. The adjusted image is kept
// until the matrix changes, so panning and zooming do not recompute it.
class PreLoadedImageComponent : public BoardComponent,
                                public ParticipatesInWrappingViewportComputation
{
public:
    PreLoadedImageComponent(QImage image, QPointF offset, double layer);

    [[nodiscard]] const QImage &image() const { return m_image; }
    [[nodiscard]] QPointF offset() const { return m_offset; }

    [[nodiscard]] bool equals(const BoardComponent &other) const override;
    void paint(QPainter &painter, const BoardPaintContext &context) const override;
    [[nodiscard]] QRectF rectForViewportComputation() const override;

private:
    struct AdjustedImage
    {
        std::array<double, 20> matrix;
        QImage image;
    };

    QImage m_image;
    QPointF m_offset;
    mutable std::optional<AdjustedImage> m_adjusted;
};

// The image component shown only while the visibility says images are visible.
class PreLoadedImageComponentWithVisibilityChange final : public PreLoadedImageComponent
{
public:
    PreLoadedImageComponentWithVisibilityChange(QImage image, QPointF offset, double layer,
                                                BoardImagesVisibility &visibility);

    [[nodiscard]] bool equals(const BoardComponent &other) const override;
    void paint(QPainter &painter, const BoardPaintContext &context) const override;
    [[nodiscard]] BoardComponentChangeNotifier *changeNotifier() const override
    {
        return m_visibility;
    }

private:
    QPointer<BoardImagesVisibility> m_visibility;
};

// The project wizard's add-block card: it takes part in the wrapping viewport only.
class PlusCardComponent final : public BoardComponent,
                                public ParticipatesInWrappingViewportComputation
{
public:
    using BoardComponent::BoardComponent;
    [[nodiscard]] QRectF rectForViewportComputation() const override { return {0, 0, 550, 500}; }
};

} // namespace board
