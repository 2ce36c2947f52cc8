#include "halvane/frame/generic_toolbar.h"

#include "halvane/frame/frame_environment.h"
#include "halvane/frame/small_interaction_views.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace halvane::frame {

using kestrum::common::Layout;
using namespace kestrum::ui_kit;

GenericToolbar::GenericToolbar(std::function<void(Layout)> onLayoutChanged, Layout layout,
                               bool transparentBackground, QWidget *parent)
    : QWidget(parent), m_transparent(transparentBackground)
{
    setObjectName(QStringLiteral("hv-common-generic-toolbar"));
    setFixedSize(kWidth, kHeight);
    const S texts = textsFor(parent);
    UIKitWebToggleButtonsOptions options;
    options.items = {
        {UIKitIcon::light(0xE196), UIKitIcon::solid(0xE196), texts.datasetItemsHeaderToggleGrid()},
        {UIKitIcon::light(0xF0C9), UIKitIcon::solid(0xF0C9),
         texts.datasetItemsHeaderToggleListCompact()},
    };
    constexpr auto layouts = toggleLayouts();
    const auto selected = std::find(layouts.begin(), layouts.end(), layout);
    // A layout without a toggle (metrics, kanban) leaves the first toggle lit, as the kit's
    // group always has one selected.
    options.selectedIndex =
        selected == layouts.end() ? 0 : static_cast<int>(selected - layouts.begin());
    options.onChanged = [onLayoutChanged = std::move(onLayoutChanged)](int index) {
        if (onLayoutChanged && index >= 0 && index < static_cast<int>(toggleLayouts().size()))
            onLayoutChanged(toggleLayouts()[static_cast<std::size_t>(index)]);
    };
    options.borderRadius = 4;
    options.iconSize = 16;
    options.buttonWidth = 35;
    options.buttonHeight = 35;
    m_toggles = new UIKitWebToggleButtons(std::move(options));
    m_toggles->setObjectName(QStringLiteral("hv-common-generic-toolbar-layout"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    row->addWidget(new KsShadow(m_toggles, this), 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void GenericToolbar::paintEvent(QPaintEvent *)
{
    if (m_transparent)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppCanvasColor(this));
}

} // namespace halvane::frame
