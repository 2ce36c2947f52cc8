#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kestrum::ui_kit {

// One inline run of rich text. Unset fields take the paragraph's own style.
struct UIKitTextSpan
{
    QString text;
    std::optional<int> weight;
    std::optional<QColor> color;
    bool italic = false;
    bool underline = false;

    // A run in the paragraph's style.
    UIKitTextSpan(QString value = {}) : text(std::move(value)) {}
    [[nodiscard]] static UIKitTextSpan bold(QString value, int weight = 700)
    {
        UIKitTextSpan span(std::move(value));
        span.weight = weight;
        return span;
    }
};

} // namespace kestrum::ui_kit
