#include "kestrum_common/records/input_media.h"

#include "kestrum_common/records/file_loader.h"

#include "platform/console/url_scrub.h"

#include <QImage>

#include <stdexcept>

namespace kestrum::common {

namespace {

QCoro::Task<QImage> loadNetworkImage(QString url)
{
    FileLoader loader;
    const QByteArray bytes = co_await loader.loadFromInternetAndCache({}, QUrl(url));
    QImage image;
    if (!image.loadFromData(bytes))
        throw std::runtime_error("Not a picture: " +
                                 platform::loggableUrl(QUrl(url)).toStdString());
    co_return image;
}

} // namespace

ImageProvider NetworkImageInputMedia::getProvider() const
{
    const QString link = url;
    return ImageProvider{
        QStringLiteral("NetworkImage(\"%1\")").arg(platform::loggableUrl(QUrl(link))),
        [link]() { return loadNetworkImage(link); }};
}

} // namespace kestrum::common
