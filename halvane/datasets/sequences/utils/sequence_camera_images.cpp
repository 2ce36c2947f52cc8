#include "halvane/datasets/sequences/utils/sequence_camera_images.h"

#include "halvane/datasets/sequences/models/sequence_frame.h"

#include <algorithm>

namespace halvane::sequences {

namespace {

void collectLayoutCameraIds(const kestrum::common::SequenceWindowsLayoutDefinition &element,
                            std::vector<kestrum::common::CameraSensorId> &ids)
{
    using Content = kestrum::common::SequenceViewerMultiWindowLayoutContentType;
    if (const auto *window =
            std::get_if<kestrum::common::MultiWindowLayoutDefinitionWindow<Content>>(
                &element.value)) {
        if (const auto *camera =
                std::get_if<kestrum::common::SequenceViewerMultiWindowLayoutContentTypeCameraImage>(
                    &window->contentType))
            ids.push_back(camera->camera);
        return;
    }
    for (const auto &child :
         std::get<kestrum::common::MultiWindowLayoutDefinitionContainer<Content>>(element.value)
             .children)
        collectLayoutCameraIds(child, ids);
}

} // namespace

QString noDataPlaceholderImageUrl()
{
    return kestrum::common::demoMediaBaseUrl() + QStringLiteral("no_data_placeholder_black.jpg");
}

std::vector<kestrum::common::CameraSensorId>
layoutCameraSensorIds(const kestrum::common::SequenceWindowsLayoutDefinition &layout)
{
    std::vector<kestrum::common::CameraSensorId> ids;
    collectLayoutCameraIds(layout, ids);
    return ids;
}

CameraImagesInView::CameraImagesInView(
    const kestrum::common::SequenceWindowsLayoutDefinition *layout,
    std::optional<QStringList> cameraCodes)
    : m_keepAll(layout == nullptr && !cameraCodes)
{
    if (cameraCodes)
        m_codes = *cameraCodes;
    if (layout)
        m_layoutIds = layoutCameraSensorIds(*layout);
}

bool CameraImagesInView::shows(const kestrum::common::LidarCameraImage &image) const
{
    if (m_keepAll)
        return true;
    return m_codes.contains(kestrum::common::strUid(image.sensorId)) ||
           std::find(m_layoutIds.begin(), m_layoutIds.end(), image.sensorId) != m_layoutIds.end();
}

std::vector<kestrum::common::LidarCameraImage>
withFrameImageLinks(std::vector<kestrum::common::LidarCameraImage> images, const Frame &frame)
{
    const auto &fields = frame.fields();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto position = static_cast<qsizetype>(i);
        images[i].imageUrl = position < fields.imageUrls.size() ? fields.imageUrls[position]
                                                                : noDataPlaceholderImageUrl();
        if (fields.gpuImages && position < fields.gpuImages->size())
            images[i].gpuImageUrl = (*fields.gpuImages)[position];
    }
    return images;
}

} // namespace halvane::sequences
