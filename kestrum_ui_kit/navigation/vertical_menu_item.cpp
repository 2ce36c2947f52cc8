#include "kestrum_ui_kit/navigation/vertical_menu_item.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

VerticalMenuItem::VerticalMenuItem(const VerticalMenuItemOptions &options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("verticalMenuItem"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 2);
    outer->setSpacing(0);
    outer->addSpacing(8);
    ToolbarButtonOptions button;
    button.color = options.isSelected ? selectedGrey() : QColor(Qt::transparent);
    button.hoverColor = selectedGrey();
    button.tapColor = defaultButtonBaseColor(parent, ButtonStatus::tap);
    button.height = 30;
    button.borderRadius = 4;
    button.onPressed = options.onTap;
    m_button = new UIKitWebBaseToolbarButton(button, this);
    auto *row = new QHBoxLayout(m_button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(32);
    row->addWidget(new UIKitGlyphView(options.isSelected ? options.selectedIcon : options.icon, 16,
                                      defaultButtonIconColor(parent, options.isSelected
                                                                         ? ButtonStatus::selectedAlt
                                                                         : ButtonStatus::idle),
                                      QSize(24, 30), m_button));
    row->addSpacing(24);
    QLabel *label = makeTextLabel(options.label, UIKitTheme::ksBodySmall(),
                                  UIKitColor::getTextColor(parent), m_button);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    row->addSpacing(16);
    outer->addWidget(m_button);
}

QColor VerticalMenuItem::selectedGrey() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(parentWidget()) ? 0xFF292C33 : 0xFFF0F2F7);
}

} // namespace kestrum::ui_kit
