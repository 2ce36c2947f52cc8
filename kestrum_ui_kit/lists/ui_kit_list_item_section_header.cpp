#include "kestrum_ui_kit/lists/ui_kit_list_item_section_header.h"

#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitListItemSectionHeader::UIKitListItemSectionHeader(const QString &title, QWidget *action,
                                                       QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 40, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    m_title = new UIKitAutoSizeText(title, UIKitTheme::ksHeading3(),
                                    UIKitColor::getTextColor(parent), 2, 12, this);
    row->addWidget(m_title, 1);
    if (action)
        row->addWidget(action);
    column->addLayout(row);
    column->addSpacing(8);
    auto *divider = new UIKitPaintLayer(
        [](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), UIKitColor::getWebBorderColor(self));
        },
        this);
    divider->setFixedHeight(1);
    column->addWidget(divider);
}

} // namespace kestrum::ui_kit
