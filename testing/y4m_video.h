#pragma once

#include "testing/http_test_server.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace testing_support {

// An uncompressed YUV4MPEG2 video whose every frame shows its own index as a barcode: two
// rows of eight blocks, the low byte of the index on top and the high byte below, each bit a
// white (set) or black block. Every frame is a key frame (no encoder is at hand here).
struct BarcodeVideoSpec
{
    int frameCount = 25;
    int fpsNumerator = 25;
    int fpsDenominator = 1;
    int width = 64;
    int height = 48;
};

[[nodiscard]] QByteArray makeBarcodeY4mVideo(const BarcodeVideoSpec &spec);
// The index shown by a decoded frame, none when the picture is not a clean barcode.
[[nodiscard]] std::optional<int> readBarcodeFrameIndex(const QImage &picture);

// Answers a GET for the bytes, honouring a single "Range: bytes=a-b" request header with 206
// as media players ask when they seek.
[[nodiscard]] HttpResponse rangedBytesResponse(const HttpRequest &request, const QByteArray &body,
                                               const QByteArray &contentType);

} // namespace testing_support
