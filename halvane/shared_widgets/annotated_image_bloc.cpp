#include "halvane/shared_widgets/annotated_image_bloc.h"

#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_common/utils/navigation_guards.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

namespace halvane {

namespace {

const QRegularExpression &sizeSegment()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+)x([0-9]+)$"));
    return re;
}

} // namespace

bool isDroidVideoUrl(const QString &url)
{
    return url.contains(QLatin1String("DROID/1k-sample")) ||
           url.contains(QLatin1String("DROID/full"));
}

AnnotatedImageBloc::AnnotatedImageBloc(NetworkImageLoader &loader, QObject *parent)
    : Bloc(AnnotatedImageState{}, parent), m_loader(loader)
{
    on<AnnotatedImageNetworkImageRequested>(
        [this](const AnnotatedImageNetworkImageRequested &event,
               kestrum::core::Emitter<AnnotatedImageState> emit) {
            return onRequested(event, std::move(emit));
        });
    on<AnnotateImageSizeChanged>([this](const AnnotateImageSizeChanged &event,
                                        kestrum::core::Emitter<AnnotatedImageState> emit) {
        return onSizeChanged(event, std::move(emit));
    });
}

AnnotatedImageState AnnotatedImageBloc::make(AnnotatedImageStateKind kind)
{
    AnnotatedImageState state;
    state.kind = kind;
    state.serial = ++m_serial;
    return state;
}

void AnnotatedImageBloc::closeAndCancel()
{
    if (m_url) {
        m_loader.cancelLoad(*m_url);
    }
    close();
}

std::optional<QString> AnnotatedImageBloc::correctThumbnail(const QStringList &thumbnails,
                                                            double widgetSize)
{
    if (thumbnails.isEmpty()) {
        return std::nullopt;
    }
    QString candidate = thumbnails.front();
    for (const QString &url : thumbnails) {
        const QString lower = url.toLower();
        if (lower.contains(QLatin1String(".webm")) || lower.contains(QLatin1String(".mp4"))) {
            return url;
        }
        const QStringList parts = url.split(QLatin1Char('/'));
        if (parts.size() < 6) {
            throw std::invalid_argument("Thumbnail URL has too few parts");
        }
        double width = 0;
        const auto match = sizeSegment().match(parts[5]);
        if (match.hasMatch()) {
            width = match.captured(1).toDouble();
        } else if (isDroidVideoUrl(url)) {
            bool ok = false;
            width = url.right(8).left(3).toInt(&ok);
            if (!ok) {
                throw std::invalid_argument("Thumbnail width does not parse");
            }
        } else {
            continue;
        }
        if (widgetSize >= width) {
            candidate = url;
        }
    }
    return candidate;
}

QString AnnotatedImageBloc::urlFromThumbnails(const QString &url,
                                              const std::optional<QStringList> &thumbnails,
                                              std::optional<double> widgetSize, bool useThumbnails)
{
    if (!useThumbnails || !thumbnails || thumbnails->isEmpty() || !widgetSize) {
        return url;
    }
    try {
        return correctThumbnail(*thumbnails, *widgetSize).value_or(url);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
        return url;
    }
}

std::optional<QStringList>
AnnotatedImageBloc::deriveThumbnailUrls(const QString &url,
                                        const std::optional<QStringList> &thumbnails,
                                        const std::optional<QString> &videoThumbnailUrl)
{
    const bool none = !thumbnails || thumbnails->isEmpty();
    const QString marker = QStringLiteral("recordings/MP4");
    if (none && isDroidVideoUrl(url) && url.contains(marker)) {
        const QString prefix = url.left(url.indexOf(marker));
        return QStringList{prefix + QStringLiteral("thumbnail-100.webp"),
                           prefix + QStringLiteral("thumbnail-200.webp"),
                           prefix + QStringLiteral("thumbnail-400.webp"),
                           prefix + QStringLiteral("thumbnail-800.webp")};
    }
    if (none && videoThumbnailUrl) {
        return QStringList{*videoThumbnailUrl};
    }
    return thumbnails;
}

QCoro::Task<void> AnnotatedImageBloc::onRequested(const AnnotatedImageNetworkImageRequested &event,
                                                  kestrum::core::Emitter<AnnotatedImageState> emit)
{
    QPointer<AnnotatedImageBloc> self(this);
    const QString url =
        urlFromThumbnails(event.url, event.thumbnailUrls, event.widgetSize, event.useThumbnails);
    m_url = url;
    if (kestrum::common::isSimpleImageFilenameUri(url)) {
        emit(make(AnnotatedImageStateKind::loading));
        QImage image;
        bool failed = false;
        try {
            auto load = m_loader.loadImage(url);
            image = co_await load;
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(error);
            failed = true;
        }
        if (!self || isClosed()) {
            co_return;
        }
        if (failed) {
            emit(make(AnnotatedImageStateKind::failure));
            co_return;
        }
        AnnotatedImageState success = make(AnnotatedImageStateKind::success);
        success.image = image;
        success.widgetSize = event.widgetSize;
        success.useThumbnails = event.useThumbnails;
        emit(success);
    } else {
        AnnotatedImageState other = make(kestrum::common::isVideoFilenameUri(url)
                                             ? AnnotatedImageStateKind::useVideoThumbnail
                                             : AnnotatedImageStateKind::useWidgetThatLoadsByItSelf);
        other.url = url;
        emit(other);
    }
}

QCoro::Task<void>
AnnotatedImageBloc::onSizeChanged(const AnnotateImageSizeChanged &event,
                                  kestrum::core::Emitter<AnnotatedImageState> emit)
{
    if (state().kind != AnnotatedImageStateKind::success) {
        co_return;
    }
    QPointer<AnnotatedImageBloc> self(this);
    const bool useThumbnails = state().useThumbnails;
    const QString url =
        urlFromThumbnails(event.url, event.thumbnailUrls, event.widgetSize, useThumbnails);
    m_url = url;
    if (kestrum::common::isSimpleImageFilenameUri(url)) {
        QImage image;
        try {
            auto load = m_loader.loadImage(url);
            image = co_await load;
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(error);
            co_return;
        }
        if (!self || isClosed()) {
            co_return;
        }
        AnnotatedImageState success = make(AnnotatedImageStateKind::success);
        success.image = image;
        success.widgetSize = event.widgetSize;
        success.useThumbnails = useThumbnails;
        emit(success);
    } else {
        AnnotatedImageState other = make(kestrum::common::isVideoFilenameUri(url)
                                             ? AnnotatedImageStateKind::useVideoThumbnail
                                             : AnnotatedImageStateKind::useWidgetThatLoadsByItSelf);
        other.url = url;
        emit(other);
    }
}

} // namespace halvane
