#pragma once

#include <QRgb>

#include <string_view>
#include <vector>

namespace kestrum::ui_kit {

struct ObjectColorEntry
{
    std::string_view key;
    QRgb color;
};

[[nodiscard]] const std::vector<ObjectColorEntry> &objectClassColorTable();
[[nodiscard]] const std::vector<ObjectColorEntry> &laneLabelColorTable();

} // namespace kestrum::ui_kit
