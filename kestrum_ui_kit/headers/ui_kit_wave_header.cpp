#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"

#include "kestrum_ui_kit/cards/card_wave_shader.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace kestrum::ui_kit {

namespace {
constexpr int kWaveHeaderPadding = 24;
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
    // The same hash and colour table as the task cards, so an entity looks alike in both.
    return TaskPalette::hash(uid);
}

int UIKitWaveHeader::colorIndexForHash(std::int32_t hash)
{
    // |h| mod 8 without overflow at the most negative value.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(hash));
    return static_cast<int>(magnitude % 8);
}

std::pair<QColor, QColor> UIKitWaveHeader::colorPair(int index)
{
    const auto &palettes = TaskPalette::palettes();
    const int count = static_cast<int>(palettes.size());
    const TaskPalette &palette = palettes[std::size_t(((index % count) + count) % count)];
    return {palette.primary, palette.secondary};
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
    m_content->setGeometry(rect().adjusted(kWaveHeaderPadding, kWaveHeaderPadding,
                                           -kWaveHeaderPadding, -kWaveHeaderPadding));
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
