#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

struct ToolCardOptions
{
    std::function<void()> onTap;
    UIKitIcon icon = UIKitIcon::light(0xF02D);
    QString title;
    QWidget *footer = nullptr; // taken over
    QString tag;
    QColor accentColor = QColor::fromRgba(0xFFFF5C00);
    QString shapeAsset;
    double progress = 0;
    int iconCount = 0;
};

// The card of a learning module: a pale upper third with a decorative shape and a staircase of
// lesson squares in four shades of the accent, and a lower part with the kind chip, the title,
// the footer and a thin progress line.
class UIKitToolCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitToolCard(ToolCardOptions options, QWidget *parent = nullptr);

    // Square i's colour: lightened 30 %, the accent, darkened 30 %, darkened 60 %, by i mod 4.
    [[nodiscard]] static QColor squareColor(const QColor &accent, int index);
    [[nodiscard]] static QColor paleColor(const QColor &accent);
    [[nodiscard]] QWidget *upper() const { return m_upper; }

private:
    ToolCardOptions m_options;
    QWidget *m_upper = nullptr;
};

} // namespace kestrum::ui_kit
