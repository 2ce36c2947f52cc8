#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;

namespace kestrum::ui_kit {

// The wave-gradient background of the home task card and the wave header, drawn on the CPU: a
// diagonal gradient between two colours crossed by soft sine bands whose phase is the time
// value. The picture is still (it is drawn again only when its widget repaints).
class CardWaveShader
{
public:
    // The nine inputs in order: width, height, time, then red, green and blue of each colour
    // divided by 255.
    [[nodiscard]] static std::array<float, 9> uniforms(const QColor &first, const QColor &second,
                                                       double width, double height, double time);
    // Fills the area; an infinite or non-finite width is taken as the area's own width.
    static void paint(QPainter &painter, const QRectF &area, const QColor &first,
                      const QColor &second, double time, double cornerRadius = 0);
};

// A task's colour pair and wave phase, chosen from its identifier by a stable string hash.
struct TaskPalette
{
    QColor primary;
    QColor secondary;

    [[nodiscard]] static TaskPalette forUid(const QString &uid);
    // (hash mod 1,000,000, non-negative) / 1000 seconds.
    [[nodiscard]] static double timeForUid(const QString &uid);
    // FNV-1a over the UTF-16 code units, as a signed 32-bit value.
    [[nodiscard]] static qint32 hash(const QString &text);
    [[nodiscard]] static const std::array<TaskPalette, 8> &palettes();
};

} // namespace kestrum::ui_kit
