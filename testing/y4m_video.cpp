#include "testing/y4m_video.h"

#include <QRegularExpression>

#include <algorithm>

namespace testing_support {

namespace {

constexpr char kLumaWhite = char(235);
constexpr char kLumaBlack = char(16);
constexpr int kBarcodeBits = 8;

} // namespace

QByteArray makeBarcodeY4mVideo(const BarcodeVideoSpec &spec)
{
    QByteArray video = QByteArrayLiteral("YUV4MPEG2 W") + QByteArray::number(spec.width) + " H" +
                       QByteArray::number(spec.height) + " F" +
                       QByteArray::number(spec.fpsNumerator) + ":" +
                       QByteArray::number(spec.fpsDenominator) + " Ip A1:1 C420jpeg\n";
    const int lumaSize = spec.width * spec.height;
    const int chromaSize = (spec.width / 2) * (spec.height / 2);
    const int blockWidth = spec.width / kBarcodeBits;
    video.reserve(video.size() + spec.frameCount * (6 + lumaSize + 2 * chromaSize));
    QByteArray luma(lumaSize, kLumaBlack);
    const QByteArray chroma(chromaSize, char(128));
    for (int frame = 0; frame < spec.frameCount; ++frame) {
        for (int y = 0; y < spec.height; ++y) {
            const int byte = y < spec.height / 2 ? (frame & 0xff) : ((frame >> 8) & 0xff);
            for (int x = 0; x < spec.width; ++x) {
                const int bit = std::min(x / blockWidth, kBarcodeBits - 1);
                luma[y * spec.width + x] = (byte >> bit) & 1 ? kLumaWhite : kLumaBlack;
            }
        }
        video += "FRAME\n";
        video += luma;
        video += chroma;
        video += chroma;
    }
    return video;
}

std::optional<int> readBarcodeFrameIndex(const QImage &picture)
{
    if (picture.isNull() || picture.width() < kBarcodeBits)
        return std::nullopt;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const int blockWidth = gray.width() / kBarcodeBits;
    int index = 0;
    for (int row = 0; row < 2; ++row) {
        const int y = row == 0 ? gray.height() / 4 : gray.height() * 3 / 4;
        for (int bit = 0; bit < kBarcodeBits; ++bit) {
            const int value = qGray(gray.pixel(bit * blockWidth + blockWidth / 2, y));
            if (value > 96 && value < 160)
                return std::nullopt;
            if (value >= 160)
                index |= 1 << (bit + 8 * row);
        }
    }
    return index;
}

HttpResponse rangedBytesResponse(const HttpRequest &request, const QByteArray &body,
                                 const QByteArray &contentType)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QByteArray range = request.header("Range").trimmed();
    HttpResponse response;
    response.headers.push_back({"Content-Type", contentType});
    response.headers.push_back({"Accept-Ranges", "bytes"});
    const auto match = pattern.match(QString::fromLatin1(range));
    if (range.isEmpty() || !match.hasMatch()) {
        response.body = body;
        return response;
    }
    const qint64 first = match.captured(1).toLongLong();
    qint64 last = match.captured(2).isEmpty() ? body.size() - 1 : match.captured(2).toLongLong();
    last = std::min<qint64>(last, body.size() - 1);
    if (first >= body.size() || first > last) {
        response.status = 416;
        response.headers.push_back({"Content-Range", "bytes */" + QByteArray::number(body.size())});
        return response;
    }
    response.status = 206;
    response.headers.push_back({"Content-Range", "bytes " + QByteArray::number(first) + "-" +
                                                     QByteArray::number(last) + "/" +
                                                     QByteArray::number(body.size())});
    response.body = body.mid(first, last - first + 1);
    return response;
}

} // namespace testing_support
