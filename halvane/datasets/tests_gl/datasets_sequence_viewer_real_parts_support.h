#pragma once

// Real services for the sequence viewer's parts in tests: preferences in a temp folder, a
// manual clock, the 3D viewer settings and a texture pool that only counts what it is asked.

#include "halvane/datasets/tests_gl/datasets_sequence_frame_loader_support.h"

#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_common/segmentation/texture_pool.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace viewer_parts_test {

// Counts the textures asked for; every texture is an empty one, ready at once.
class ViewerPartsCountingTexturePool final : public kestrum::common::TexturePool
{
public:
    QFuture<std::shared_ptr<kestrum::common::PooledTexture>>
    retain(const kestrum::common::TextureKey &) override
    {
        ++retained;
        return QtFuture::makeReadyFuture(std::shared_ptr<kestrum::common::PooledTexture>());
    }
    void release(const kestrum::common::TextureKey &) override { ++released; }

    std::atomic<int> retained = 0;
    std::atomic<int> released = 0;
};

struct ViewerPartsServices
{
    testing_support::TempTree temp;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::core::ManualClock clock;
    annotation_editor::Viewer3dSettingsRepository settings{preferences};
    ViewerPartsCountingTexturePool texturePool;

    [[nodiscard]] halvane::sequences::SequenceViewerServices services()
    {
        halvane::sequences::SequenceViewerServices result;
        result.clock = &clock;
        result.viewer3dSettings = &settings;
        result.texturePool = &texturePool;
        return result;
    }
};

// A point file posed at `position` and turned by `heading`.
inline QByteArray posedPointFile(const std::vector<float> &xyz, const Eigen::Vector3d &position,
                                 const Eigen::Quaterniond &heading)
{
    nlohmann::ordered_json metadata;
    metadata["device_position"] = {{"x", position.x()}, {"y", position.y()}, {"z", position.z()}};
    metadata["device_heading"] = {
        {"x", heading.x()}, {"y", heading.y()}, {"z", heading.z()}, {"w", heading.w()}};
    metadata["timestamp"] = 1;
    metadata["_total_points"] = xyz.size() / 3;
    metadata["images"] = nlohmann::ordered_json::array();
    const QByteArray text = QByteArray::fromStdString(metadata.dump());
    QByteArray bytes;
    bytes.append(char(1));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), length);
    bytes.append(length, 4);
    bytes.append(text);
    for (const float value : xyz) {
        char half[2];
        qToLittleEndian<quint16>(kestrum::binary::HalfFloatUtils::toHalfFloat(value), half);
        bytes.append(half, 2);
    }
    return testing_support::gzip(bytes);
}

inline testing_support::HttpResponse storedPointFile(const QByteArray &gzipped)
{
    auto response = testing_support::HttpResponse::text(200, gzipped, "application/octet-stream");
    response.withHeader("Content-Encoding", "gzip");
    return response;
}

// `count` frames served by `server` under /seq/frame-<i>.klp.gz.
inline std::vector<frame_loader_test::FrameSpec>
storedFrames(const testing_support::HttpTestServer &server, int count)
{
    std::vector<frame_loader_test::FrameSpec> specs;
    for (int i = 0; i < count; ++i)
        specs.push_back({server.url(QStringLiteral("/seq/frame-%1.klp.gz").arg(i))});
    return specs;
}

inline int storedFrameNumber(const testing_support::HttpRequest &request)
{
    const QByteArray name = request.path.mid(request.path.lastIndexOf('-') + 1);
    return name.left(name.indexOf('.')).toInt();
}

} // namespace viewer_parts_test
