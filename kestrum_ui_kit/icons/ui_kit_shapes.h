#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

enum class UIKitShapeFit { contain, fill, cover };

// The kit's vector drawings ("assets/shapes/{small,medium,large}/...", "assets/marks/...").
// Paths are relative to the kit's asset folder: the drawings compiled into the program
// (":/kestrum_ui_kit"), or $HALVANE_UI_KIT_ASSET_DIR when set. A path that leaves the folder,
// or a missing or broken file, gives a null image.
class UIKitShapes final
{
public:
    // Renders the drawing at the height (keeping its aspect ratio; its own size when none),
    // tinted with the colour when one is given. Each drawing is rendered once per folder,
    // colour, height, fit and device pixel ratio; later calls return the kept image.
    [[nodiscard]] static QImage getShape(const QString &assetPath,
                                         std::optional<QColor> color = std::nullopt,
                                         std::optional<double> height = std::nullopt,
                                         UIKitShapeFit fit = UIKitShapeFit::contain,
                                         double devicePixelRatio = 1.0);
    [[nodiscard]] static QString assetDirectory();

    // The kept renderings (at most 32 MiB of pixels, least recently used dropped first).
    class RenderedShapes
    {
    public:
        [[nodiscard]] QImage find(const QString &key, const std::function<QImage()> &render);
        // Drawings rendered so far (not taken from the kept ones).
        [[nodiscard]] int renderCount() const;

    private:
        mutable QMutex m_mutex;
        QCache<QString, QImage> m_images{32 * 1024 * 1024};
        int m_renders = 0;
    };
    [[nodiscard]] static RenderedShapes &renderedShapes();

private:
    [[nodiscard]] static QImage renderShape(const QString &rootPath, const QString &assetPath,
                                            std::optional<QColor> color,
                                            std::optional<double> height, UIKitShapeFit fit,
                                            double devicePixelRatio);
};

} // namespace kestrum::ui_kit
