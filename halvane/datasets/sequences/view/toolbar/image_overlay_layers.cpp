#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"

namespace halvane::sequences {

namespace {

constexpr OverlayAnnotationType kAllOverlayAnnotationTypes[] = {
    OverlayAnnotationType::box, OverlayAnnotationType::polygon, OverlayAnnotationType::objectMask,
    OverlayAnnotationType::imageSegmentation};

} // namespace

ImageOverlayLayersCubit::ImageOverlayLayersCubit(ImageOverlayLayersState initial, QObject *parent)
    : ImageOverlayLayers(parent), m_state(std::move(initial))
{}

void ImageOverlayLayersCubit::publish(ImageOverlayLayersState next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT layersChanged();
}

void ImageOverlayLayersCubit::toggleImage()
{
    auto next = m_state;
    next.showImage = !next.showImage;
    publish(std::move(next));
}

void ImageOverlayLayersCubit::toggle2DAnnotations()
{
    auto next = m_state;
    next.annotations2dEnabled = !next.annotations2dEnabled;
    publish(std::move(next));
}

void ImageOverlayLayersCubit::setAllAnnotationTypesVisible(bool allHidden)
{
    auto next = m_state;
    next.hiddenAnnotationTypes.clear();
    if (!allHidden)
        next.hiddenAnnotationTypes.insert(std::begin(kAllOverlayAnnotationTypes),
                                          std::end(kAllOverlayAnnotationTypes));
    publish(std::move(next));
}

void ImageOverlayLayersCubit::toggleAnnotationType(OverlayAnnotationType type)
{
    auto next = m_state;
    if (!next.hiddenAnnotationTypes.erase(type))
        next.hiddenAnnotationTypes.insert(type);
    publish(std::move(next));
}

void ImageOverlayLayersCubit::togglePointCloud()
{
    setPointCloudEnabled(!m_state.showPointCloud);
}

void ImageOverlayLayersCubit::toggleCuboids()
{
    changeComponentsVisibility(!m_state.showCuboids, std::nullopt);
}

void ImageOverlayLayersCubit::togglePolylines()
{
    changeComponentsVisibility(std::nullopt, !m_state.showPolylines);
}

void ImageOverlayLayersCubit::setPointCloudEnabled(bool enabled)
{
    auto next = m_state;
    next.showPointCloud = enabled;
    publish(std::move(next));
}

void ImageOverlayLayersCubit::changeComponentsVisibility(std::optional<bool> cuboids,
                                                         std::optional<bool> polylines)
{
    auto next = m_state;
    if (cuboids)
        next.showCuboids = *cuboids;
    if (polylines)
        next.showPolylines = *polylines;
    publish(std::move(next));
}

ImageOverlayLayersCubit *imageOverlayLayersOf(QObject *imageWithOverlay)
{
    return qobject_cast<ImageOverlayLayersCubit *>(imageWithOverlay);
}

} // namespace halvane::sequences
