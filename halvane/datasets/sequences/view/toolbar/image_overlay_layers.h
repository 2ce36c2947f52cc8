#pragma once

#include <QObject>

#include <set>

namespace halvane::sequences {

// The 2D annotation kinds that the camera overlay can hide one by one, in menu order.
enum class OverlayAnnotationType { box, polygon, objectMask, imageSegmentation };

[[nodiscard]] QString overlayAnnotationTypeDisplayName(OverlayAnnotationType type);

// What the camera-image overlay draws over and beside each camera image.
struct ImageOverlayLayersState
{
    bool showImage = true;
    bool annotations2dEnabled = true;
    std::set<OverlayAnnotationType> hiddenAnnotationTypes;
    bool showPointCloud = false;
    bool showCuboids = false;
    bool showPolylines = false;

    [[nodiscard]] bool allAnnotationTypesHidden() const
    {
        return hiddenAnnotationTypes.size() == 4;
    }
    bool operator==(const ImageOverlayLayersState &) const = default;
};

// The part of the camera-image overlay's state holder that the toolbar's layers menu drives.
// The overlay holder implements it; layersChanged() follows every change of the state.
class ImageOverlayLayers : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual ImageOverlayLayersState layersState() const = 0;
    virtual void toggleImage() = 0;
    virtual void toggle2DAnnotations() = 0;
    // Shows every type when allHidden, else hides every type.
    virtual void setAllAnnotationTypesVisible(bool allHidden) = 0;
    virtual void toggleAnnotationType(OverlayAnnotationType type) = 0;
    virtual void togglePointCloud() = 0;
    virtual void toggleCuboids() = 0;
    virtual void togglePolylines() = 0;

Q_SIGNALS:
    void layersChanged();
};

} // namespace halvane::sequences
