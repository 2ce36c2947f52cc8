#include "kestrum_ui_kit/charts/multi_values_bar.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

MultiValuesBar::MultiValuesBar(std::vector<MultiValuesBarEntry> values, double height,
                               double spacing, QWidget *parent)
    : QWidget(parent), m_height(height), m_spacing(spacing)
{
    setObjectName(QStringLiteral("hv-multi-values-bar"));
    for (auto &entry : values)
        if (entry.amount && *entry.amount != 0)
            m_values.push_back(std::move(entry));
    setFixedHeight(int(std::ceil(m_height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<std::pair<QString, int>> MultiValuesBar::flexes() const
{
    double total = 0;
    for (const auto &entry : m_values)
        total += *entry.amount;
    std::vector<std::pair<QString, int>> result;
    for (const auto &entry : m_values)
        result.emplace_back(entry.key,
                            total != 0 ? int(std::lround(*entry.amount * 1000.0 / total)) : 0);
    return result;
}

std::vector<QRectF> MultiValuesBar::segments() const
{
    const auto flex = flexes();
    std::vector<QRectF> result;
    if (flex.empty())
        return result;
    int totalFlex = 0;
    for (const auto &[key, f] : flex)
        totalFlex += std::max(0, f);
    const double free = std::max(0.0, width() - m_spacing * double(flex.size() - 1));
    double x = 0;
    for (std::size_t i = 0; i < flex.size(); ++i) {
        if (i > 0)
            x += m_spacing;
        const double w = totalFlex > 0 ? free * std::max(0, flex[i].second) / totalFlex : 0;
        result.emplace_back(x, 0, w, m_height);
        x += w;
    }
    return result;
}

QSize MultiValuesBar::sizeHint() const
{
    return QSize(200, int(std::ceil(m_height)));
}

void MultiValuesBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_height / 2, m_height / 2);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    const std::vector<QRectF> bars = segments();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].width() <= 0)
            continue;
        painter.setBrush(m_values[i].color);
        painter.drawRoundedRect(bars[i].translated(1, 0), m_height / 2, m_height / 2); // shadow
        painter.drawRoundedRect(bars[i], m_height / 2, m_height / 2);
    }
}

} // namespace kestrum::ui_kit
