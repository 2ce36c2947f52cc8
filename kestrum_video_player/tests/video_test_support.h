#pragma once

#include "kestrum_video_player/native_video_player_controller.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"
#include "testing/y4m_video.h"

#include <QVideoFrame>

#include <memory>
#include <optional>

namespace kestrum::video_player::testing_video {

// Generated barcode videos served over loopback, with range requests for seeking.
class BarcodeVideoServer
{
public:
    BarcodeVideoServer()
    {
        m_server.setHandler([this](const testing_support::HttpRequest &request) {
            const auto found = m_videos.find(request.path);
            if (found == m_videos.end())
                return testing_support::HttpResponse::text(404, "no such video");
            return testing_support::rangedBytesResponse(request, found->second, "video/x-yuv4mpeg");
        });
    }

    QUrl add(const QByteArray &path, const testing_support::BarcodeVideoSpec &spec)
    {
        m_videos[path] = testing_support::makeBarcodeY4mVideo(spec);
        return m_server.url(QString::fromLatin1(path));
    }

    testing_support::HttpTestServer &server() { return m_server; }

private:
    std::map<QByteArray, QByteArray> m_videos;
    testing_support::HttpTestServer m_server;
};

// The index shown by the controller's present picture.
inline std::optional<int> shownFrameIndex(const VideoPlayerController &controller)
{
    QVideoFrame frame = controller.currentFrame();
    if (!frame.isValid())
        return std::nullopt;
    return testing_support::readBarcodeFrameIndex(frame.toImage());
}

// Waits until the controller presents that frame.
inline bool waitForShownFrame(const VideoPlayerController &controller, int index,
                              int timeoutMs = 5000)
{
    return testing_support::waitUntil([&] { return shownFrameIndex(controller) == index; },
                                      timeoutMs);
}

} // namespace kestrum::video_player::testing_video
