#include "kestrum_common/multi_windows/mcap_windows_layout_param_serializer.h"

#include "kestrum_common/multi_windows/multi_window_layout_text.h"

namespace kestrum::common {

namespace {

using McapContent = McapMultiWindowLayoutContentType;

// The characters of the grammar cannot stand in a name as they are.
QString escapeMcapName(QString name)
{
    return name.replace(QLatin1Char('|'), QLatin1String("%7C"))
        .replace(QLatin1Char('['), QLatin1String("%5B"))
        .replace(QLatin1Char(']'), QLatin1String("%5D"));
}

QString unescapeMcapName(QString name)
{
    return name.replace(QLatin1String("%7C"), QLatin1String("|"), Qt::CaseInsensitive)
        .replace(QLatin1String("%5B"), QLatin1String("["), Qt::CaseInsensitive)
        .replace(QLatin1String("%5D"), QLatin1String("]"), Qt::CaseInsensitive);
}

std::optional<McapContent> readMcapContent(const QStringList &fields, const QString &window)
{
    const QString &kind = fields.at(0);
    const QString name = unescapeMcapName(fields.at(1));
    if (fields.at(1).isEmpty()) {
        core::productionPrint(QStringLiteral("Empty content value in window element: ") + window);
        return std::nullopt;
    }
    if (kind == QLatin1String("t"))
        return McapContentTypeTopic{name};
    if (kind == QLatin1String("p"))
        return McapContentTypePersona{name};
    core::productionPrint(QStringLiteral("Unknown content type key: ") + kind);
    return std::nullopt;
}

layout_text::Family<McapContent> mcapFamily()
{
    return layout_text::Family<McapContent>{
        2,
        &readMcapContent,
        QStringLiteral("No child closing bracket found in container element: "),
        {},
        4,
        true};
}

} // namespace

std::optional<McapWindowsLayoutDefinition>
McapWindowsLayoutParamSerializer::fromParamStringFailSafe(const QString &text)
{
    const layout_text::Family<McapContent> family = mcapFamily();
    return layout_text::Reader<McapContent>(family).read(text);
}

std::optional<QString>
McapWindowsLayoutParamSerializer::toParamString(const MultiWindowLayoutControllerState &state,
                                                const ElementLookup &lookup)
{
    layout_text::Family<McapContent> family = mcapFamily();
    family.writeContent = [&lookup](const MultiWindowTreeNode &window) -> std::optional<QString> {
        const auto found = lookup ? lookup(window.value()->elementId()) : std::nullopt;
        if (!found || found->second.isEmpty())
            return std::nullopt;
        return QString(found->first) + QLatin1Char('|') + escapeMcapName(found->second);
    };
    return layout_text::Writer<McapContent>(family, state).write();
}

} // namespace kestrum::common
