#include "kestrum_common/playback/playback_speed_menu.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/icons/ui_kit_icon.h>
#include <kestrum_ui_kit/theme/ui_kit_text_style.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kSpeedMenuWidth = 160;
constexpr int kSpeedMenuHeaderHeight = 36;
constexpr int kSpeedMenuDividerHeight = 9;
constexpr int kSpeedMenuRowHeight = 40;
constexpr int kSpeedMenuPadding = 16;
constexpr double kSpeedMenuCheckSize = 14;
constexpr char32_t kSpeedMenuCheckGlyph = 0xF00C;

} // namespace

PlaybackSpeedMenu::PlaybackSpeedMenu(QString header, std::vector<double> speeds, double current,
                                     std::function<void(double)> onChosen, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_header(std::move(header)),
      m_speeds(std::move(speeds)), m_current(current), m_onChosen(std::move(onChosen))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("hv-playback-speed-menu"));
    setFixedSize(kSpeedMenuWidth, kSpeedMenuHeaderHeight + kSpeedMenuDividerHeight +
                                      int(m_speeds.size()) * kSpeedMenuRowHeight);
}

QString PlaybackSpeedMenu::speedLabel(double speed)
{
    QString number = QString::number(speed, 'g', 12);
    if (!number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('e')))
        number += QStringLiteral(".0");
    return number + QLatin1Char('x');
}

QRect PlaybackSpeedMenu::rowRect(int index) const
{
    return QRect(0, kSpeedMenuHeaderHeight + kSpeedMenuDividerHeight + index * kSpeedMenuRowHeight,
                 width(), kSpeedMenuRowHeight);
}

int PlaybackSpeedMenu::currentRow() const
{
    for (std::size_t index = 0; index < m_speeds.size(); ++index) {
        if (std::abs(m_speeds[index] - m_current) < 0.01)
            return int(index);
    }
    return -1;
}

void PlaybackSpeedMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppCardColor(this));
    const QColor text = ui_kit::UIKitColor::getTextColor(this);
    const ui_kit::TextStyle &small = ui_kit::UIKitTheme::ksLabelSmall();
    painter.setFont(small.font);
    painter.setPen(ui_kit::UIKitColor::withOpacity(text, 0.7));
    painter.drawText(
        QRect(kSpeedMenuPadding, 0, width() - 2 * kSpeedMenuPadding, kSpeedMenuHeaderHeight),
        Qt::AlignVCenter | Qt::AlignLeft, m_header);
    painter.fillRect(QRect(0, kSpeedMenuHeaderHeight + kSpeedMenuDividerHeight / 2, width(), 1),
                     ui_kit::UIKitColor::getBorderColor(this));
    const QColor accent = ui_kit::UIKitColor::getPrimaryButton(this);
    const int current = currentRow();
    painter.setFont(ui_kit::UIKitTheme::ksLabelMedium().font);
    for (int index = 0; index < int(m_speeds.size()); ++index) {
        const QRect row = rowRect(index).adjusted(kSpeedMenuPadding, 0, -kSpeedMenuPadding, 0);
        const bool selected = index == current;
        painter.setPen(selected ? accent : text);
        painter.drawText(row, Qt::AlignVCenter | Qt::AlignLeft,
                         speedLabel(m_speeds[std::size_t(index)]));
        if (selected) {
            const QRectF check(row.right() - kSpeedMenuCheckSize,
                               row.center().y() - kSpeedMenuCheckSize / 2, kSpeedMenuCheckSize,
                               kSpeedMenuCheckSize);
            ui_kit::UIKitIcon::solid(kSpeedMenuCheckGlyph)
                .paint(painter, check, kSpeedMenuCheckSize, accent);
        }
    }
}

void PlaybackSpeedMenu::mouseReleaseEvent(QMouseEvent *event)
{
    for (int index = 0; index < int(m_speeds.size()); ++index) {
        if (rowRect(index).contains(event->position().toPoint())) {
            const double speed = m_speeds[std::size_t(index)];
            const auto onChosen = m_onChosen;
            close();
            if (onChosen)
                onChosen(speed);
            return;
        }
    }
}

} // namespace kestrum::common
