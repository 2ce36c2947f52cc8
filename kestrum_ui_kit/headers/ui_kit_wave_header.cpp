#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdlib>

namespace kestrum::ui_kit {

namespace {
constexpr std::array<std::pair<QRgb, QRgb>, 8> kPairs = {{
    {0xFFA422E1, 0xFF411854},
    {0xFF6FC1E0, 0xFF1D6C89},
    {0xFF88FB75, 0xFF1E5715},
    {0xFFFF5C00, 0xFF411854},
    {0xFFFCFB51, 0xFFFF5C00},
    {0xFF50CC3D, 0xFF6FC1E0},
    {0xFFA422E1, 0xFF6FC1E0},
    {0xFFFF5C00, 0xFFF7B100},
}};
constexpr int kPadding = 24;
} // namespace

UIKitWaveHeader::UIKitWaveHeader(QWidget *content, QString uid, QWidget *parent)
    : QWidget(parent), m_content(content ? content : new QWidget), m_uid(std::move(uid))
{
    setObjectName(QStringLiteral("hv-wave-header"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_content->setParent(this);
    m_content->show();
}

std::int32_t UIKitWaveHeader::stableHash(const QString &uid)
{
    std::uint32_t hash = 2166136261u;
    for (const QChar unit : uid) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

int UIKitWaveHeader::colorIndexForHash(std::int32_t hash)
{
    // |h| mod 8 without overflow at the most negative value.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(hash));
    return static_cast<int>(magnitude % 8);
}

std::pair<QColor, QColor> UIKitWaveHeader::colorPair(int index)
{
    const auto &pair = kPairs[std::size_t(((index % 8) + 8) % 8)];
    return {QColor::fromRgba(pair.first), QColor::fromRgba(pair.second)};
}

double UIKitWaveHeader::phaseForHash(std::int32_t hash)
{
    const std::uint32_t positive = static_cast<std::uint32_t>(hash) & 0x7FFFFFFFu;
    return double(positive % 1000000u) / 1000.0;
}

std::pair<QColor, QColor> UIKitWaveHeader::colors() const
{
    return colorPair(colorIndexForHash(stableHash(m_uid)));
}

double UIKitWaveHeader::phase() const
{
    return phaseForHash(stableHash(m_uid));
}

void UIKitWaveHeader::resizeEvent(QResizeEvent *event)
{
    m_content->setGeometry(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding));
    QWidget::resizeEvent(event);
}

void UIKitWaveHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [first, second] = colors();
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, UIKitColor::withOpacity(first, 0.35));
    gradient.setColorAt(1, UIKitColor::withOpacity(second, 0.25));
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(box, gradient);
}

} // namespace kestrum::ui_kit
