#include "kestrum_ui_kit/controls/buttoned_range_slider.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
IconButtonOptions buttonOptions(char32_t glyph, const QWidget *context,
                                std::function<void()> onPressed)
{
    IconButtonOptions options;
    options.icon = UIKitIcon::light(glyph);
    options.color = UIKitColor::getTextColor(context);
    options.size = 14.4;
    options.onPressed = std::move(onPressed);
    return options;
}
} // namespace

ButtonedRangeSlider::ButtonedRangeSlider(ButtonedRangeSliderOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-buttoned-range-slider"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_minus = new UIKitIconButton(buttonOptions(0xF068, this, [this] { decrease(); }), this);
    m_minus->setObjectName(QStringLiteral("hv-range-minus"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_plus = new UIKitIconButton(buttonOptions(0x002B, this, [this] { increase(); }), this);
    m_plus->setObjectName(QStringLiteral("hv-range-plus"));
    row->addWidget(m_minus);
    row->addWidget(m_slider, 1);
    row->addWidget(m_plus);
    connect(m_slider, &QSlider::valueChanged, this, [this](int division) {
        if (!m_applying && m_options.onChanged)
            m_options.onChanged(valueAt(division));
    });
    apply();
}

void ButtonedRangeSlider::setOptions(ButtonedRangeSliderOptions options)
{
    m_options = std::move(options);
    apply();
}

int ButtonedRangeSlider::divisions() const
{
    const double span = m_options.max - m_options.min;
    if (!(m_options.step > 0) || !std::isfinite(span) || span <= 0)
        return 1;
    // Bounded so that a tiny step cannot ask the slider for billions of stops.
    return int(std::clamp(std::round(span / m_options.step), 1.0, 1'000'000.0));
}

double ButtonedRangeSlider::valueAt(int division) const
{
    const double span = m_options.max - m_options.min;
    return std::clamp(m_options.min + span * division / divisions(), m_options.min,
                      std::max(m_options.min, m_options.max));
}

void ButtonedRangeSlider::decrease()
{
    if (m_options.onChanged)
        m_options.onChanged(std::max(m_options.value - m_options.step, m_options.min));
}

void ButtonedRangeSlider::increase()
{
    if (m_options.onChanged)
        m_options.onChanged(std::min(m_options.value + m_options.step, m_options.max));
}

void ButtonedRangeSlider::apply()
{
    m_applying = true;
    m_slider->setRange(0, divisions());
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    const double span = m_options.max - m_options.min;
    const double share = span > 0 ? (m_options.value - m_options.min) / span : 0.0;
    m_slider->setValue(
        int(std::lround(std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0) * divisions())));
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::sub-page:horizontal { background: %1; height: 2px; }"
                       "QSlider::add-page:horizontal { background: %2; height: 2px; }"
                       "QSlider::handle:horizontal { background: %1; width: 12px; "
                       "margin: -5px 0; border-radius: 6px; }"
                       "QSlider::groove:horizontal { height: 2px; }")
            .arg(UIKitColor::getForeground2(this).name(), UIKitColor::getForeground4(this).name()));
    // The glyphs follow the theme too: a slider built before it had a parent picked the
    // light colours and would draw dark glyphs on a dark panel.
    m_minus->setOptions(buttonOptions(0xF068, this, [this] { decrease(); }));
    m_plus->setOptions(buttonOptions(0x002B, this, [this] { increase(); }));
    m_applying = false;
}

void ButtonedRangeSlider::changeEvent(QEvent *event)
{
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) &&
        !m_applying)
        apply();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
