#include "kestrum_ui_kit/cards/ui_kit_stat_row.h"

#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitStatRow::UIKitStatRow(const QString &value, const QString &label, UIKitIcon icon,
                           QColor iconColor, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_iconColor(iconColor)
{
    setObjectName(QStringLiteral("statRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, 4, 2);
    column->setSpacing(0);
    column->addSpacing(10);
    m_value = new UIKitAutoSizeText(value, UIKitTheme::ksBodyLarge().withPixelSize(16),
                                    UIKitColor::getTextColor(parent), 1, 8, this, Qt::AlignHCenter);
    column->addWidget(m_value);
    column->addWidget(new UIKitAutoSizeText(label, UIKitTheme::ksBodyExtraSmall().withPixelSize(10),
                                            labelColor(), 1, 6, this, Qt::AlignHCenter));
}

UIKitStatRow *UIKitStatRow::sized(UIKitIcon icon, const QString &label, const QString &value,
                                  QWidget *parent)
{
    auto *row = new UIKitStatRow(value, label, icon, QColor::fromRgba(0xFFA422E1), parent);
    row->setFixedSize(93, 62);
    return row;
}

QColor UIKitStatRow::labelColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(parentWidget()) ? 0xFFE6E8ED : 0xFF41454D);
}

void UIKitStatRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, 7.5, width() - 1, height() - 8), 4, 4);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.drawPath(box);
    const QRectF notch((width() - 30) / 2.0, 0, 30, 15);
    painter.fillRect(notch, UIKitColor::getAppCardColor(this));
    m_icon.paint(painter, notch, 15, m_iconColor);
}

} // namespace kestrum::ui_kit
