#include "halvane/common/views/copy_icon_button.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace halvane::common {

CopyIconButton::CopyIconButton(std::function<QString()> text, QWidget *parent)
    : QWidget(parent), m_text(std::move(text))
{
    using namespace kestrum::ui_kit;
    setObjectName(QStringLiteral("hv-common-copy-button"));
    ToolbarIconButtonOptions options;
    options.icon = UIKitIcon::solid(0xF0C5);
    options.iconSize = 12.8;
    options.width = 24;
    options.height = 24;
    options.color = QColor(Qt::transparent);
    options.iconColor = UIKitTheme::isDarkMode(parent) ? QColor(Qt::white) : QColor(Qt::black);
    options.tooltip = QStringLiteral("Click to copy");
    options.onPressed = [this] { copy(); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UIKitWebToolbarIconButton(std::move(options), this));
}

void CopyIconButton::copy()
{
    if (!m_text)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_text());
}

} // namespace halvane::common
