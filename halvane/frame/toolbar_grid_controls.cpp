#include "halvane/frame/toolbar_grid_controls.h"

#include "halvane/common/widgets/toolbar/toolbar_simple_cubits.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/frame/rebuilding_view.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

ToolbarAspectRatioButton::ToolbarAspectRatioButton(ToolbarAspectRatioButtonCubit *cubit,
                                                   QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_view(new RebuildingView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setBuilder([this](QWidget *host) -> QWidget * {
        if (!m_cubit)
            return nullptr;
        const bool squares = m_cubit->state().value;
        const S texts = textsFor(this);
        ToolbarIconToggleButtonOptions options;
        options.icon = UIKitIcon::light(squares ? 0xE092 : 0xE0A0);
        options.selectedIcon = UIKitIcon::solid(squares ? 0xE092 : 0xE0A0);
        options.isSelected = squares;
        options.color = QColor(Qt::transparent);
        options.tooltip =
            squares ? texts.toolbarShowThumbnailNativeRatio() : texts.toolbarShowThumbnailSquares();
        options.onPressed = [cubit = m_cubit] {
            if (cubit)
                cubit->toggleValue();
        };
        auto *button = new UIKitWebToolbarIconToggleButton(std::move(options), host);
        button->setObjectName(QStringLiteral("hv-common-toolbar-aspect-ratio"));
        return button;
    });
    if (m_cubit)
        m_cubit->listen(this,
                        [this](const ToolbarAspectRatioButtonVisible &) { m_view->rebuild(); });
}

ToolbarSlider::ToolbarSlider(ToolbarSliderCubit *cubit, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_view(new RebuildingView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setBuilder([this](QWidget *host) -> QWidget * {
        if (!m_cubit)
            return nullptr;
        auto *slider = new UIKitWebSlider(
            m_cubit->state().value,
            [cubit = m_cubit](double value) {
                if (cubit)
                    cubit->setNewValue(value);
            },
            125, 1000, 150, host);
        slider->setObjectName(QStringLiteral("hv-common-toolbar-slider"));
        return slider;
    });
    if (m_cubit)
        m_cubit->listen(this, [this](const ToolbarSliderVisible &) { m_view->rebuild(); });
}

} // namespace halvane::frame
