#include "kestrum_ui_kit/cards/card_wave_shader.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

std::array<float, 9> CardWaveShader::uniforms(const QColor &first, const QColor &second,
                                              double width, double height, double time)
{
    return {static_cast<float>(width), static_cast<float>(height), static_cast<float>(time),
            first.red() / 255.0f,      first.green() / 255.0f,     first.blue() / 255.0f,
            second.red() / 255.0f,     second.green() / 255.0f,    second.blue() / 255.0f};
}

void CardWaveShader::paint(QPainter &painter, const QRectF &area, const QColor &first,
                           const QColor &second, double time, double cornerRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(area, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0, first);
    base.setColorAt(1, second);
    painter.fillRect(area, base);
    // Three sine bands, each a little lighter, drifting with the phase.
    const double w = std::isfinite(area.width()) ? area.width() : 0.0;
    const double h = area.height();
    for (int band = 0; band < 3; ++band) {
        QPainterPath wave;
        const double baseline = area.top() + h * (0.35 + 0.2 * band);
        const double amplitude = h * (0.12 - 0.025 * band);
        const double frequency = (1.5 + 0.6 * band) * 2 * M_PI / std::max(1.0, w);
        const double phase = time * (0.9 + 0.35 * band) + band * 1.7;
        wave.moveTo(area.left(), area.bottom());
        for (double x = 0; x <= w + 4; x += 4)
            wave.lineTo(area.left() + x, baseline + amplitude * std::sin(x * frequency + phase));
        wave.lineTo(area.right(), area.bottom());
        wave.closeSubpath();
        QColor tint = band % 2 == 0 ? QColor(Qt::white) : second;
        tint.setAlphaF(0.10 + 0.04 * band);
        painter.fillPath(wave, tint);
    }
    painter.restore();
}

const std::array<TaskPalette, 8> &TaskPalette::palettes()
{
    static const std::array<TaskPalette, 8> table{{
        {QColor::fromRgba(0xFFA422E1), QColor::fromRgba(0xFF411854)},
        {QColor::fromRgba(0xFF6FC1E0), QColor::fromRgba(0xFF1D6C89)},
        {QColor::fromRgba(0xFF88FB75), QColor::fromRgba(0xFF1E5715)},
        {QColor::fromRgba(0xFFFF5C00), QColor::fromRgba(0xFF411854)},
        {QColor::fromRgba(0xFFFCFB51), QColor::fromRgba(0xFFFF5C00)},
        {QColor::fromRgba(0xFF50CC3D), QColor::fromRgba(0xFF6FC1E0)},
        {QColor::fromRgba(0xFFA422E1), QColor::fromRgba(0xFF6FC1E0)},
        {QColor::fromRgba(0xFFFF5C00), QColor::fromRgba(0xFFF7B100)},
    }};
    return table;
}

qint32 TaskPalette::hash(const QString &text)
{
    quint32 h = 2166136261u;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return static_cast<qint32>(h);
}

TaskPalette TaskPalette::forUid(const QString &uid)
{
    const qint64 h = hash(uid);
    return palettes()[static_cast<size_t>(std::llabs(h) % 8)];
}

double TaskPalette::timeForUid(const QString &uid)
{
    qint64 remainder = hash(uid) % 1000000;
    if (remainder < 0)
        remainder += 1000000;
    return remainder / 1000.0;
}

} // namespace kestrum::ui_kit
