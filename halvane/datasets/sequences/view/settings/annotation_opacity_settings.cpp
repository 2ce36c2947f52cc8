#include "halvane/datasets/sequences/view/settings/annotation_opacity_settings.h"

#include "halvane/datasets/items/annotation_opacity_cubit.h"
#include "halvane/datasets/sequences/view/settings/viewer_settings_rows.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace halvane::sequences {

namespace {

constexpr int kOpacitySteps = 100;

double opacityValueAt(const AnnotationOpacityValues &values, std::size_t index)
{
    const double all[] = {values.strokeRegular, values.strokeHover, values.fillRegular,
                          values.fillHover};
    return all[index];
}

} // namespace

AnnotationOpacityCubitSource::AnnotationOpacityCubitSource(items::AnnotationOpacityCubit &cubit,
                                                           QObject *parent)
    : AnnotationOpacitySource(parent), m_cubit(cubit)
{
    connect(&m_cubit, &kestrum::core::StateHolder::stateChanged, this,
            &AnnotationOpacitySource::opacitiesChanged);
}

AnnotationOpacityValues AnnotationOpacityCubitSource::opacities() const
{
    const auto &state = m_cubit.state();
    return AnnotationOpacityValues{state.strokeRegularOpacity, state.strokeHoverOpacity,
                                   state.fillRegularOpacity, state.fillHoverOpacity};
}

void AnnotationOpacityCubitSource::onStrokeRegularOpacityChanged(double value)
{
    m_cubit.onStrokeRegularOpacityChanged(value);
}

void AnnotationOpacityCubitSource::onStrokeHoverOpacityChanged(double value)
{
    m_cubit.onStrokeHoverOpacityChanged(value);
}

void AnnotationOpacityCubitSource::onFillRegularOpacityChanged(double value)
{
    m_cubit.onFillRegularOpacityChanged(value);
}

void AnnotationOpacityCubitSource::onFillHoverOpacityChanged(double value)
{
    m_cubit.onFillHoverOpacityChanged(value);
}

QString opacityPercentText(double value)
{
    return QString::number(std::lround(value * 100)) + QLatin1Char('%');
}

AnnotationsOpacitySettings::AnnotationsOpacitySettings(AnnotationOpacitySource &source,
                                                       QWidget *parent)
    : QWidget(parent), m_source(source), m_shown(source.opacities())
{
    setObjectName(QStringLiteral("hv-datasets-sequences-annotations-opacity-settings"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const char *subsections[] = {"Stroke", "Fill"};
    const char *keys[] = {"stroke-regular", "stroke-hover", "fill-regular", "fill-hover"};
    for (std::size_t index = 0; index < 4; ++index) {
        if (index % 2 == 0) {
            auto *title = new QLabel(QString::fromLatin1(subsections[index / 2]), this);
            title->setFont(kestrum::ui_kit::UIKitTheme::ksLabelSmall().font);
            title->setContentsMargins(16, 6, 16, 0);
            column->addWidget(title);
        }
        auto *row = settingsRow(this);
        const double value = opacityValueAt(m_shown, index);
        const auto slider = addSettingsSliderRow(
            row, index % 2 == 0 ? QStringLiteral("Regular") : QStringLiteral("Hover"),
            QStringLiteral("hv-datasets-sequences-annotations-opacity-") +
                QString::fromLatin1(keys[index]),
            kOpacitySteps, static_cast<int>(std::lround(value * kOpacitySteps)),
            opacityPercentText(value), [this, index](int position) {
                if (m_rendering)
                    return;
                const double moved = static_cast<double>(position) / kOpacitySteps;
                switch (index) {
                case 0:
                    m_source.onStrokeRegularOpacityChanged(moved);
                    break;
                case 1:
                    m_source.onStrokeHoverOpacityChanged(moved);
                    break;
                case 2:
                    m_source.onFillRegularOpacityChanged(moved);
                    break;
                default:
                    m_source.onFillHoverOpacityChanged(moved);
                    break;
                }
            });
        m_sliders[index] = slider.slider;
        m_labels[index] = slider.valueLabel;
        column->addWidget(row);
    }
    connect(&m_source, &AnnotationOpacitySource::opacitiesChanged, this, [this] { render(); });
}

void AnnotationsOpacitySettings::render()
{
    const AnnotationOpacityValues values = m_source.opacities();
    m_rendering = true;
    for (std::size_t index = 0; index < 4; ++index) {
        const double value = opacityValueAt(values, index);
        if (value == opacityValueAt(m_shown, index))
            continue;
        m_sliders[index]->setValue(static_cast<int>(std::lround(value * kOpacitySteps)));
        m_labels[index]->setText(opacityPercentText(value));
        ++m_updates[index];
    }
    m_shown = values;
    m_rendering = false;
}

} // namespace halvane::sequences
