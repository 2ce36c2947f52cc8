#pragma once

#include "kestrum_common/multi_windows/multi_window_element_definition.h"
#include "kestrum_common/multi_windows/multi_window_layout_definition.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace kestrum::common {

struct MultiWindowLayoutControllerState;

// A topic window: "t|" and the topic name in the text.
struct McapContentTypeTopic
{
    QString topicName;
    bool operator==(const McapContentTypeTopic &) const = default;
};

// A persona window: "p|" and the persona name in the text.
struct McapContentTypePersona
{
    QString personaName;
    bool operator==(const McapContentTypePersona &) const = default;
};

using McapMultiWindowLayoutContentType = std::variant<McapContentTypeTopic, McapContentTypePersona>;

using McapWindowsLayoutDefinition =
    MultiWindowLayoutDefinitionElement<McapMultiWindowLayoutContentType>;

// The window layout of the MCAP episode page address (query key "layout"), rates with four
// digits: [r[w|t|/camera/front|0.6000][c[w|p|Driver|0.5000][w|t|/imu]]]. In names, "|", "["
// and "]" are written as %7C, %5B and %5D and read back; other names are written as they are.
class McapWindowsLayoutParamSerializer
{
public:
    // The page's (kind letter 't' or 'p', name) of a window's element id, or none.
    using ElementLookup =
        std::function<std::optional<std::pair<QChar, QString>>(const MultiWindowElementId &)>;

    [[nodiscard]] static std::optional<McapWindowsLayoutDefinition>
    fromParamStringFailSafe(const QString &text);
    [[nodiscard]] static std::optional<QString>
    toParamString(const MultiWindowLayoutControllerState &state, const ElementLookup &lookup);
};

} // namespace kestrum::common
