#include "kestrum_ui_kit/cards/ui_kit_info_card.h"

#include "kestrum_ui_kit/cards/ui_kit_rich_text.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace kestrum::ui_kit {

UIKitInfoCard::UIKitInfoCard(UIKitIcon icon, std::vector<UIKitTextSpan> spans, QMargins margin,
                             QWidget *parent)
    : QWidget(parent), m_margin(margin)
{
    setObjectName(QStringLiteral("infoCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(margin + QMargins(0, 12, 12, 12));
    row->setSpacing(0);
    row->addWidget(
        new UIKitGlyphView(icon, 32, UIKitColor::getTextColor(parent), QSize(64, 64), this), 0,
        Qt::AlignVCenter);
    const TextStyle style = UIKitTheme::ksBodySmall();
    m_text = new UIKitRichText(std::move(spans), style, UIKitColor::getTextColor(parent), 4, this);
    m_text->setObjectName(QStringLiteral("infoCardText"));
    row->addWidget(m_text, 1);
}

QStringList UIKitInfoCard::shownLines() const
{
    return m_text->linesAt(m_text->width());
}

void UIKitInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect().marginsRemoved(m_margin)), 4, 4);
    painter.fillPath(path, UIKitColor::getAppCardColor(this));
}

} // namespace kestrum::ui_kit
