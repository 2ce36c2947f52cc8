#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace kestrum::ui_kit {

enum class UIKitShapeFit { contain, fill, cover };

// The kit's vector drawings ("assets/shapes/{small,medium,large}/...", "assets/marks/...").
// Paths are relative to the kit's asset folder; a path that leaves it, or a missing or broken
// file, gives a null image.
class UIKitShapes final
{
public:
    // Renders the drawing at the height (keeping its aspect ratio; its own size when none),
    // tinted with the colour when one is given.
    [[nodiscard]] static QImage getShape(const QString &assetPath,
                                         std::optional<QColor> color = std::nullopt,
                                         std::optional<double> height = std::nullopt,
                                         UIKitShapeFit fit = UIKitShapeFit::contain,
                                         double devicePixelRatio = 1.0);
    [[nodiscard]] static QString assetDirectory();
};

} // namespace kestrum::ui_kit
