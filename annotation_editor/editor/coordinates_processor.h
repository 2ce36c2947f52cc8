#pragma once

#include <QPointF>
#include <QSizeF>

#include <memory>
#include <variant>
#include <vector>

namespace annotation_editor {

// Maps every point a tool places or moves on a 2D image (clamping, snapping, rounding).
class CoordinatesProcessor
{
public:
    virtual ~CoordinatesProcessor() = default;
    [[nodiscard]] virtual QPointF process(const QPointF &offset) const = 0;
};

using CoordinatesProcessorPtr = std::shared_ptr<const CoordinatesProcessor>;

// Returns the point unchanged (the lidar editors).
class NoOpCoordinatesProcessor final : public CoordinatesProcessor
{
public:
    [[nodiscard]] QPointF process(const QPointF &offset) const override { return offset; }
};

// Passes the point through each processor in order.
class DelegatingCoordinatesProcessor final : public CoordinatesProcessor
{
public:
    explicit DelegatingCoordinatesProcessor(std::vector<CoordinatesProcessorPtr> processors)
        : m_processors(std::move(processors))
    {}
    [[nodiscard]] QPointF process(const QPointF &offset) const override;

private:
    std::vector<CoordinatesProcessorPtr> m_processors;
};

// Clamps x into [0, width] and y into [0, height].
class KeepAnnotationsInImageBoundariesCoordinatesProcessor final : public CoordinatesProcessor
{
public:
    explicit KeepAnnotationsInImageBoundariesCoordinatesProcessor(QSizeF imageSize)
        : m_imageSize(imageSize)
    {}
    [[nodiscard]] QPointF process(const QPointF &offset) const override;

private:
    QSizeF m_imageSize;
};

// Rounds both coordinates to whole numbers, halves away from zero.
class SnapToPixelCoordinatesProcessor final : public CoordinatesProcessor
{
public:
    [[nodiscard]] QPointF process(const QPointF &offset) const override;
};

// Rounds both coordinates to a multiple of 1 / factor, halves away from zero.
class RoundToFractionalDigitsCoordinatesProcessor final : public CoordinatesProcessor
{
public:
    explicit RoundToFractionalDigitsCoordinatesProcessor(int factor = 10000) : m_factor(factor) {}
    [[nodiscard]] QPointF process(const QPointF &offset) const override;

private:
    int m_factor;
};

// The image editor's choice of rounding.
struct SnapToPixelCoordinatesRounding
{
    bool operator==(const SnapToPixelCoordinatesRounding &) const = default;
};
struct RoundToFractionalDigitsCountCoordinatesRounding
{
    int fractionalDigitsCount = 4;
    bool operator==(const RoundToFractionalDigitsCountCoordinatesRounding &) const = default;
};

using CoordinatesRounding =
    std::variant<SnapToPixelCoordinatesRounding, RoundToFractionalDigitsCountCoordinatesRounding>;

// The image editor's configuration.
struct EditorConfig
{
    CoordinatesRounding coordinatesRounding;
    bool operator==(const EditorConfig &) const = default;
};

// The image editor's chain: first keep the point inside the image, then round it as the
// config says (snap to pixels, or four fractional digits).
[[nodiscard]] CoordinatesProcessorPtr imageCoordinatesProcessor(const EditorConfig &config,
                                                                const QSizeF &imageSize);

} // namespace annotation_editor
