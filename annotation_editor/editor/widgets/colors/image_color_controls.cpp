#include "annotation_editor/editor/widgets/colors/image_color_controls.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"

#include <kestrum_common/utils/image_color_transformation_cubit.h>
#include <kestrum_ui_kit/icons/ui_kit_icon.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace annotation_editor {
namespace {

using ColorState = kestrum::common::ImageColorTransformationCubitState;
using ColorCubit = kestrum::common::ImageColorTransformationCubit;

// Slider positions across a row's range (the slider is continuous to the eye).
constexpr int kColorSliderSteps = 1000;
constexpr double kColorResetTolerance = 0.001;
constexpr char32_t kColorResetIcon = 0xF0E2;
constexpr double kColorIconPixels = 16;

int colorSliderPosition(const ImageBrightnessAndContrastControls::SliderRow &row, double value)
{
    const double fraction = (value - row.min) / (row.max - row.min);
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kColorSliderSteps));
}

double colorSliderValue(const ImageBrightnessAndContrastControls::SliderRow &row, int position)
{
    return row.min + (row.max - row.min) * position / kColorSliderSteps;
}

QLabel *colorIconLabel(char32_t codePoint, const QString &tooltip, QWidget *parent)
{
    const auto icon = editorKitIcon(EditorIcon{codePoint});
    auto *label = new QLabel(icon.text(), parent);
    label->setFont(icon.font(kColorIconPixels));
    label->setToolTip(tooltip);
    return label;
}

} // namespace

const std::vector<ImageBrightnessAndContrastControls::SliderRow> &
ImageBrightnessAndContrastControls::sliderRows()
{
    static const std::vector<SliderRow> rows = {
        {QStringLiteral("Brightness"), 0xE0C9, -1, 1, 0,
         [](const ColorState &s) { return s.brightness; },
         [](ColorCubit &c, double v) { c.setBrightness(v); }},
        {QStringLiteral("Contrast"), 0xF042, -1, 1, 0,
         [](const ColorState &s) { return s.contrast; },
         [](ColorCubit &c, double v) { c.setContrast(v); }},
        {QStringLiteral("Gamma"), 0xF83E, 0.2, 3, 1, [](const ColorState &s) { return s.gamma; },
         [](ColorCubit &c, double v) { c.setGamma(v); }},
        {QStringLiteral("Saturation"), 0xF53F, -1, 1, 0,
         [](const ColorState &s) { return s.saturation; },
         [](ColorCubit &c, double v) { c.setSaturation(v); }},
        {QStringLiteral("Exposure"), 0xE2DF, -1, 1, 0,
         [](const ColorState &s) { return s.exposure; },
         [](ColorCubit &c, double v) { c.setExposure(v); }},
        {QStringLiteral("Shadows"), 0xF186, -1, 1, 0, [](const ColorState &s) { return s.shadows; },
         [](ColorCubit &c, double v) { c.setShadows(v); }},
        {QStringLiteral("Highlights"), 0xF185, -1, 1, 0,
         [](const ColorState &s) { return s.highlights; },
         [](ColorCubit &c, double v) { c.setHighlights(v); }},
    };
    return rows;
}

ImageBrightnessAndContrastControls::ImageBrightnessAndContrastControls(ColorCubit &cubit,
                                                                       QWidget *parent)
    : QWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("hv-image-color-controls"));
    auto *column = new QVBoxLayout(this);

    // The presets: fixed English texts, in one row that scrolls sideways.
    auto *presetRow = new QWidget;
    auto *presetLayout = new QHBoxLayout(presetRow);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    using kestrum::common::ImageColorPreset;
    const std::pair<ImageColorPreset, QString> presets[] = {
        {ImageColorPreset::none, QStringLiteral("Default")},
        {ImageColorPreset::dayScene, QStringLiteral("Day Scene")},
        {ImageColorPreset::nightScene, QStringLiteral("Night Scene")},
        {ImageColorPreset::lowLight, QStringLiteral("Low Light")},
        {ImageColorPreset::highContrast, QStringLiteral("High Contrast")},
    };
    for (const auto &[preset, text] : presets) {
        auto *chip = new QPushButton(text, presetRow);
        chip->setObjectName(QStringLiteral("hv-image-color-preset-") + text);
        connect(chip, &QPushButton::clicked, this, [this, preset = preset] {
            if (m_cubit && !m_cubit->isClosed())
                m_cubit->applyPreset(preset);
        });
        presetLayout->addWidget(chip);
    }
    auto *presetScroll = new QScrollArea(this);
    presetScroll->setWidget(presetRow);
    presetScroll->setWidgetResizable(true);
    // The row shows the panel's background, not the scroll area's base colour.
    presetRow->setAutoFillBackground(false);
    presetScroll->viewport()->setAutoFillBackground(false);
    presetScroll->setFrameShape(QFrame::NoFrame);
    presetScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(presetScroll);

    for (std::size_t index = 0; index < sliderRows().size(); ++index) {
        const SliderRow &row = sliderRows()[index];
        auto *line = new QHBoxLayout;
        line->addWidget(colorIconLabel(row.icon, row.label, this));
        RowWidgets widgets;
        widgets.slider = new QSlider(Qt::Horizontal, this);
        widgets.slider->setObjectName(QStringLiteral("hv-image-color-slider-") + row.label);
        widgets.slider->setRange(0, kColorSliderSteps);
        widgets.slider->setToolTip(row.label);
        connect(widgets.slider, &QSlider::valueChanged, this, [this, index](int position) {
            if (m_rendering || !m_cubit || m_cubit->isClosed())
                return;
            const SliderRow &changed = sliderRows()[index];
            changed.write(*m_cubit, colorSliderValue(changed, position));
        });
        line->addWidget(widgets.slider, 1);
        widgets.reset = new QToolButton(this);
        widgets.reset->setObjectName(QStringLiteral("hv-image-color-reset-") + row.label);
        const auto resetIcon = kestrum::ui_kit::UIKitIcon::light(kColorResetIcon);
        widgets.reset->setText(resetIcon.text());
        widgets.reset->setFont(resetIcon.font(kColorIconPixels));
        connect(widgets.reset, &QToolButton::clicked, this, [this, index] {
            if (!m_cubit || m_cubit->isClosed())
                return;
            const SliderRow &reset = sliderRows()[index];
            reset.write(*m_cubit, reset.defaultValue);
        });
        line->addWidget(widgets.reset);
        column->addLayout(line);
        m_rows.push_back(widgets);
    }

    render(cubit.state());
    m_subscription = cubit.listen(this, [this](const ColorState &state) { render(state); });
}

ImageBrightnessAndContrastControls::~ImageBrightnessAndContrastControls()
{
    m_subscription.cancel();
}

void ImageBrightnessAndContrastControls::render(const ColorState &state)
{
    m_rendering = true;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const SliderRow &row = sliderRows()[index];
        const double value = row.read(state);
        m_rows[index].slider->setValue(colorSliderPosition(row, value));
        m_rows[index].reset->setEnabled(std::abs(value - row.defaultValue) >= kColorResetTolerance);
    }
    m_rendering = false;
}

} // namespace annotation_editor
