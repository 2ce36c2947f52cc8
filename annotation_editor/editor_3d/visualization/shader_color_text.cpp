#include "annotation_editor/editor_3d/visualization/shader_color_text.h"

#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace annotation_editor {

QString rgbChannelsText(const scene::Color &color, int decimals)
{
    return fixedDecimalText(static_cast<double>(color.r), decimals) + QStringLiteral(", ") +
           fixedDecimalText(static_cast<double>(color.g), decimals) + QStringLiteral(", ") +
           fixedDecimalText(static_cast<double>(color.b), decimals);
}

QString opaqueVec4Text(const scene::Color &color, int decimals)
{
    return QStringLiteral("vec4(") + rgbChannelsText(color, decimals) + QStringLiteral(", 1.0)");
}

QString hslToRgbFunctionsText(const QString &prefix)
{
    const QString hueName =
        prefix.isEmpty() ? QStringLiteral("hue2rgb") : prefix + QStringLiteral("Hue2rgb");
    const QString hslName =
        prefix.isEmpty() ? QStringLiteral("hsl2rgb") : prefix + QStringLiteral("Hsl2rgb");
    return QStringLiteral(
               "float %1(float f1, float f2, float hue) {\n"
               "  if (hue < 0.0) hue += 1.0;\n"
               "  else if (hue > 1.0) hue -= 1.0;\n"
               "  if ((6.0 * hue) < 1.0) return f1 + (f2 - f1) * 6.0 * hue;\n"
               "  if ((2.0 * hue) < 1.0) return f2;\n"
               "  if ((3.0 * hue) < 2.0) return f1 + (f2 - f1) * ((2.0 / 3.0) - hue) * 6.0;\n"
               "  return f1;\n"
               "}\n"
               "vec4 %2(float h, float s, float l) {\n"
               "  float hue = fract(h);\n"
               "  if (s == 0.0) return vec4(l, l, l, 1.0);\n"
               "  float f2 = l < 0.5 ? l * (1.0 + s) : l + s - s * l;\n"
               "  float f1 = 2.0 * l - f2;\n"
               "  return vec4(%1(f1, f2, hue + 1.0 / 3.0), %1(f1, f2, hue),\n"
               "              %1(f1, f2, hue - 1.0 / 3.0), 1.0);\n"
               "}\n")
        .arg(hueName, hslName);
}

QString joinElseIfChain(const QStringList &branches)
{
    QString joined = branches.join(QLatin1Char('\n'));
    static const QRegularExpression firstElse(QStringLiteral("\\s*else\\s+"));
    const auto match = firstElse.match(joined);
    if (match.hasMatch())
        joined.remove(match.capturedStart(), match.capturedLength());
    return joined;
}

} // namespace annotation_editor
