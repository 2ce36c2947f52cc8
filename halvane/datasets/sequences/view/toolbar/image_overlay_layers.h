#pragma once

#include <QObject>

#include <optional>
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

// The switches of the camera image overlay that the page's mode-entry and calibration
// listeners turn.
class CameraImageOverlaySwitches
{
public:
    virtual ~CameraImageOverlaySwitches() = default;
    [[nodiscard]] virtual bool pointCloudEnabled() const = 0;
    virtual void setPointCloudEnabled(bool enabled) = 0;
    // An absent value keeps that component as it is.
    virtual void changeComponentsVisibility(std::optional<bool> cuboids,
                                            std::optional<bool> polylines) = 0;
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

// The camera-image overlay's layers of one viewer: what the layers menu toggles and what the
// listeners switch, one state for both. layersChanged() follows every change.
class ImageOverlayLayersCubit final : public ImageOverlayLayers, public CameraImageOverlaySwitches
{
    Q_OBJECT

public:
    explicit ImageOverlayLayersCubit(ImageOverlayLayersState initial = {},
                                     QObject *parent = nullptr);

    [[nodiscard]] ImageOverlayLayersState layersState() const override { return m_state; }
    void toggleImage() override;
    void toggle2DAnnotations() override;
    void setAllAnnotationTypesVisible(bool allHidden) override;
    void toggleAnnotationType(OverlayAnnotationType type) override;
    void togglePointCloud() override;
    void toggleCuboids() override;
    void togglePolylines() override;

    [[nodiscard]] bool pointCloudEnabled() const override { return m_state.showPointCloud; }
    void setPointCloudEnabled(bool enabled) override;
    void changeComponentsVisibility(std::optional<bool> cuboids,
                                    std::optional<bool> polylines) override;

private:
    void publish(ImageOverlayLayersState next);

    ImageOverlayLayersState m_state;
};

// The viewer's overlay holder behind its untyped slot, none when the slot holds another part.
[[nodiscard]] ImageOverlayLayersCubit *imageOverlayLayersOf(QObject *imageWithOverlay);

} // namespace halvane::sequences
