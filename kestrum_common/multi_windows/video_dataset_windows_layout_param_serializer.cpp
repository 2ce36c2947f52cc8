#include "kestrum_common/multi_windows/video_dataset_windows_layout_param_serializer.h"

#include "kestrum_common/multi_windows/multi_window_layout_text.h"

namespace kestrum::common {

namespace {

using VideoContent = VideoDatasetMultiWindowLayoutContentType;

std::optional<VideoContent> readVideoContent(const QStringList &fields, const QString &)
{
    const QString &id = fields.at(0);
    if (id.isEmpty()) {
        core::productionPrint(QStringLiteral("Empty content identifier: ") + id);
        return std::nullopt;
    }
    if (id == QLatin1String("traj"))
        return VideoDatasetContentTypeTrajectory{};
    if (id == QLatin1String("meta"))
        return VideoDatasetContentTypeMetadata{};
    if (id.startsWith(QLatin1String("vid_")))
        return VideoDatasetContentTypeVideo{id.mid(4)};
    if (id.startsWith(QLatin1String("img_")))
        return VideoDatasetContentTypeImage{id.mid(4)};
    core::productionPrint(QStringLiteral("Unknown content type: ") + id);
    return std::nullopt;
}

std::optional<QString> writeVideoContent(const MultiWindowTreeNode &window)
{
    const MultiWindowElementId &id = window.value()->elementId();
    if (const auto *name = std::get_if<QString>(&id)) {
        if (*name == QLatin1String("trajectory"))
            return QStringLiteral("traj");
        if (*name == QLatin1String("metadata"))
            return QStringLiteral("meta");
        if (name->startsWith(QLatin1String("video_")))
            return QStringLiteral("vid_") + name->mid(6);
        if (name->startsWith(QLatin1String("image_")))
            return QStringLiteral("img_") + name->mid(6);
    }
    core::productionPrint(QStringLiteral("Unknown elementId: ") + multiWindowElementIdText(id));
    return std::nullopt;
}

const layout_text::Family<VideoContent> &videoFamily()
{
    static const layout_text::Family<VideoContent> family{
        1,
        &readVideoContent,
        QStringLiteral("No child closing bracket found in container element. Does it have "
                       "children definitions? "),
        &writeVideoContent,
        2,
        false};
    return family;
}

} // namespace

QString toString(WindowSplitterMode mode)
{
    return mode == WindowSplitterMode::vertical ? QStringLiteral("WindowSplitterMode.vertical")
                                                : QStringLiteral("WindowSplitterMode.horizontal");
}

std::optional<WindowSplitterMode> windowSplitterModeFromName(const QString &name)
{
    if (name == QLatin1String("vertical"))
        return WindowSplitterMode::vertical;
    if (name == QLatin1String("horizontal"))
        return WindowSplitterMode::horizontal;
    return std::nullopt;
}

std::optional<VideoDatasetWindowsLayoutDefinition>
VideoDatasetWindowsLayoutParamSerializer::fromParamStringFailSafe(const QString &text)
{
    return layout_text::Reader<VideoContent>(videoFamily()).read(text);
}

std::optional<QString> VideoDatasetWindowsLayoutParamSerializer::toParamString(
    const MultiWindowLayoutControllerState &state)
{
    return layout_text::Writer<VideoContent>(videoFamily(), state).write();
}

} // namespace kestrum::common
