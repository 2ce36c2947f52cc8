#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"

#include "kestrum_common/multi_windows/multi_window_layout_text.h"

#include <QRegularExpression>

namespace kestrum::common {

namespace {

using SequenceContent = SequenceViewerMultiWindowLayoutContentType;

std::optional<SequenceContent> readSequenceContent(const QStringList &fields, const QString &)
{
    const QString &id = fields.at(0);
    if (id.isEmpty()) {
        core::productionPrint(QStringLiteral("Empty content identifier: ") + id);
        return std::nullopt;
    }
    if (id.compare(QLatin1String("4d"), Qt::CaseInsensitive) == 0)
        return SequenceViewerMultiWindowLayoutContentType3dViewer{};
    if (id.compare(QLatin1String("obgr"), Qt::CaseInsensitive) == 0)
        return SequenceViewerMultiWindowLayoutContentTypeObjectsGrid{};
    static const QRegularExpression camera(QStringLiteral("^Cam(?<index>\\d*)$"));
    const QRegularExpressionMatch match = camera.match(id);
    if (match.hasMatch()) {
        bool ok = false;
        const qint64 index = match.captured(QStringLiteral("index")).toLongLong(&ok);
        if (!ok)
            throw layout_text::LayoutTextError(QStringLiteral("Invalid camera index: ") + id);
        return SequenceViewerMultiWindowLayoutContentTypeCameraImage{IndexCameraSensorId{index}};
    }
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{StringCodeCameraSensorId{id}};
}

std::optional<QString> writeSequenceContent(const MultiWindowTreeNode &window)
{
    const MultiWindowElementId &id = window.value()->elementId();
    if (const auto *camera = std::get_if<CameraSensorId>(&id)) {
        if (const auto *index = std::get_if<IndexCameraSensorId>(camera))
            return QStringLiteral("Cam") + QString::number(index->index);
        return std::get<StringCodeCameraSensorId>(*camera).code;
    }
    const QString &name = std::get<QString>(id);
    if (name == QLatin1String("lidarSceneNode"))
        return QStringLiteral("4d");
    if (name == QLatin1String("cuboidGrid"))
        return QStringLiteral("obgr");
    throw layout_text::LayoutTextError(QStringLiteral("Unknown elementId: ") + name);
}

const layout_text::Family<SequenceContent> &sequenceFamily()
{
    static const layout_text::Family<SequenceContent> family{
        1,
        &readSequenceContent,
        QStringLiteral("No child closing bracket found in container element. Does it has "
                       "children definitions? "),
        &writeSequenceContent,
        2,
        false};
    return family;
}

} // namespace

std::optional<SequenceWindowsLayoutDefinition>
WindowsLayoutParamSerializer::fromParamStringFailSafe(const QString &text)
{
    return layout_text::Reader<SequenceContent>(sequenceFamily()).read(text);
}

std::optional<QString>
WindowsLayoutParamSerializer::toParamString(const MultiWindowLayoutControllerState &state)
{
    return layout_text::Writer<SequenceContent>(sequenceFamily(), state).write();
}

} // namespace kestrum::common
