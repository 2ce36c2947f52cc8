#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace annotation_editor {

// What the editor's activity overlay shows under its spinner (none: no text).
struct ActivityIndicatorConfig
{
    std::optional<QString> message;
    bool operator==(const ActivityIndicatorConfig &) const = default;
};

// The media an editor works on.
class InputMediaInfo
{
public:
    virtual ~InputMediaInfo() = default;
};

// The loaded image of the image editor, in pixels.
class NetworkImageInputMediaInfo final : public InputMediaInfo
{
public:
    NetworkImageInputMediaInfo(double width, double height) : m_width(width), m_height(height) {}
    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] QSizeF imageSize() const { return {m_width, m_height}; }

private:
    double m_width;
    double m_height;
};

} // namespace annotation_editor
