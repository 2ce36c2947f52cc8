#include "kestrum_ui_kit/cards/ui_kit_icon_value_description.h"

#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kestrum::ui_kit {

QWidget *iconValueDescription(UIKitIcon icon, const QString &value, const QString &unit,
                              QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("iconValueDescription"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const QColor text = UIKitColor::getTextColor(parent);
    layout->addWidget(new UIKitGlyphView(icon, 12.8, text, QSize(14, 14), row));
    layout->addWidget(makeTextLabel(value, UIKitTheme::ksBodySmall().withWeight(400), text, row));
    QLabel *unitLabel =
        makeTextLabel(unit, UIKitTheme::ksBodyExtraSmall(), QColor::fromRgba(0xFF9C9FA6), row);
    unitLabel->setObjectName(QStringLiteral("factUnit"));
    layout->addWidget(unitLabel);
    layout->addStretch(1);
    row->setProperty("factText", value + QLatin1Char(' ') + unit);
    return row;
}

} // namespace kestrum::ui_kit
