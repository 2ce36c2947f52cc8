#pragma once

#include "kestrum_core/state/bloc.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace halvane {

class NetworkImageLoader;

struct AnnotatedImageNetworkImageRequested
{
    QString url;
    std::optional<QStringList> thumbnailUrls;
    // Size in logical pixels of the space the image is shown in (its width or longest side).
    std::optional<double> widgetSize;
    bool useThumbnails = true;
};

struct AnnotateImageSizeChanged
{
    QString url;
    std::optional<QStringList> thumbnailUrls;
    std::optional<double> widgetSize;
};

using AnnotatedImageEvent =
    std::variant<AnnotatedImageNetworkImageRequested, AnnotateImageSizeChanged>;

enum class AnnotatedImageStateKind {
    initial,
    loading,
    success,
    failure,
    useVideoThumbnail,
    useWidgetThatLoadsByItSelf,
};

// The states are plain values: each published state is new (equality is identity), so every
// one reaches the listeners.
struct AnnotatedImageState
{
    AnnotatedImageStateKind kind = AnnotatedImageStateKind::initial;
    QImage image;                     // success
    std::optional<double> widgetSize; // success
    bool useThumbnails = false;       // success
    QString url;                      // video thumbnail, loads by itself
    std::uint64_t serial = 0;

    bool operator==(const AnnotatedImageState &other) const { return serial == other.serial; }
};

// Picks the URL an annotated image shows (the item or the best-fitting thumbnail), loads plain
// images through the app's loader, and reloads a better thumbnail when the space changes.
class AnnotatedImageBloc final
    : public kestrum::core::Bloc<AnnotatedImageEvent, AnnotatedImageState>
{
    Q_OBJECT

public:
    explicit AnnotatedImageBloc(NetworkImageLoader &loader, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &chosenUrl() const { return m_url; }

    // Cancels a queued load of the last chosen URL and drops the image, then closes.
    void closeAndCancel();

    // The item URL, or the best thumbnail when thumbnails are used and a size is known.
    [[nodiscard]] static QString urlFromThumbnails(const QString &url,
                                                   const std::optional<QStringList> &thumbnails,
                                                   std::optional<double> widgetSize,
                                                   bool useThumbnails);
    // One pass in list order: a video thumbnail wins at once; otherwise the last thumbnail no
    // wider than the size, or the first. None for an empty list.
    [[nodiscard]] static std::optional<QString> correctThumbnail(const QStringList &thumbnails,
                                                                 double widgetSize);
    // The view's thumbnail list: four derived thumbnails for recording items without any, the
    // video thumbnail alone, or the given list.
    [[nodiscard]] static std::optional<QStringList>
    deriveThumbnailUrls(const QString &url, const std::optional<QStringList> &thumbnails,
                        const std::optional<QString> &videoThumbnailUrl);

private:
    QCoro::Task<void> onRequested(const AnnotatedImageNetworkImageRequested &event,
                                  kestrum::core::Emitter<AnnotatedImageState> emit);
    QCoro::Task<void> onSizeChanged(const AnnotateImageSizeChanged &event,
                                    kestrum::core::Emitter<AnnotatedImageState> emit);
    AnnotatedImageState make(AnnotatedImageStateKind kind);

    NetworkImageLoader &m_loader;
    std::optional<QString> m_url;
    std::uint64_t m_serial = 0;
};

[[nodiscard]] bool isDroidVideoUrl(const QString &url);

} // namespace halvane
