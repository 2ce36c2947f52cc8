#pragma once

#include <QUrl>

namespace kestrum::binary {

// File kind of a container, one per file extension (named after it without the dot).
enum class KestrumBinaryExtension {
    klc, // one value per point; produced and read by no part of the app
    kli, // intensity per point
    kll, // label per point
    klp, // x, y, z per point
};

[[nodiscard]] constexpr int componentsPerPoint(KestrumBinaryExtension extension)
{
    return extension == KestrumBinaryExtension::klp ? 3 : 1;
}

// The file kind of a download address: the path of the "url" query parameter when present
// (the outer path when that does not parse), else the address's path, without a trailing
// ".gz". Throws KestrumBinaryError "Unsupported file extension" otherwise.
[[nodiscard]] KestrumBinaryExtension extensionFromUri(const QUrl &address);

// The last segment of the address's path (used in error texts).
[[nodiscard]] QString fileNameOfUri(const QUrl &address);

} // namespace kestrum::binary
