#include "halvane/datasets/sequences/view/ground/ground_reconstruction_controls.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"

#include <kestrum_common/lidar/lidar_frame.h>
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/controls/buttoned_range_slider.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/icons/ui_kit_icon.h>
#include <kestrum_ui_kit/inputs/ks_dropdown.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

using kestrum::common::GroundReconstructionAlgorithm;
using kestrum::common::GroundReconstructionParams;

constexpr int kGroundSheetMargin = 16;
constexpr int kGroundContinuousSteps = 100;
constexpr char32_t kGroundHeaderGlyph = 0xF5FD; // layer-group
constexpr char32_t kGroundCloseGlyph = 0xF00D;

QString groundDistanceLabel(const QString &prefix, double value)
{
    if (value <= 0)
        return prefix + QStringLiteral("off");
    return prefix + QString::number(value, 'f', 0) + QStringLiteral(" m");
}

// A card on the window's card colour, as the sheet's frame.
class GroundSheetCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kestrum::ui_kit::UIKitColor::getAppCardColor(this));
        painter.drawRoundedRect(rect(), 4, 4);
    }
};

std::vector<GroundParameterSliderRow::Options>
groundSliderOptions(const GroundReconstructionParams &params,
                    const std::function<void(GroundReconstructionParams)> &update)
{
    using Row = GroundParameterSliderRow::Options;
    const auto set = [params, update](auto apply) {
        return [params, update, apply](double value) {
            GroundReconstructionParams next = params;
            apply(next, value);
            update(next);
        };
    };
    std::vector<Row> rows{
        {QStringLiteral("hv-ground-reconstruction-cell-size-slider"),
         QStringLiteral("Cell size: ") + QString::number(params.cellSize, 'f', 2) +
             QStringLiteral(" m"),
         params.cellSize, 0.1, 2, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.cellSize = v; })},
        {QStringLiteral("hv-ground-reconstruction-min-distance-slider"),
         groundDistanceLabel(QStringLiteral("Ignore points nearer than: "), params.minDistance),
         params.minDistance, 0, 20, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.minDistance = v; })},
        {QStringLiteral("hv-ground-reconstruction-max-forward-slider"),
         groundDistanceLabel(QStringLiteral("Ignore farther ahead than: "), params.maxForward),
         params.maxForward, 0, 200, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.maxForward = v; })},
        {QStringLiteral("hv-ground-reconstruction-max-backward-slider"),
         groundDistanceLabel(QStringLiteral("Ignore farther behind than: "), params.maxBackward),
         params.maxBackward, 0, 200, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.maxBackward = v; })},
        {QStringLiteral("hv-ground-reconstruction-max-left-slider"),
         groundDistanceLabel(QStringLiteral("Ignore farther left than: "), params.maxLeft),
         params.maxLeft, 0, 200, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.maxLeft = v; })},
        {QStringLiteral("hv-ground-reconstruction-max-right-slider"),
         groundDistanceLabel(QStringLiteral("Ignore farther right than: "), params.maxRight),
         params.maxRight, 0, 200, std::nullopt,
         set([](GroundReconstructionParams &p, double v) { p.maxRight = v; })},
    };
    if (params.algorithm == GroundReconstructionAlgorithm::csf) {
        rows.push_back({QStringLiteral("hv-ground-reconstruction-rigidness-slider"),
                        QStringLiteral("Cloth rigidity: ") + QString::number(params.rigidness) +
                            QStringLiteral(" (higher bridges objects more)"),
                        double(params.rigidness), 1, 8, 7,
                        set([](GroundReconstructionParams &p, double v) {
                            p.rigidness = int(std::lround(v));
                        })});
        rows.push_back({QStringLiteral("hv-ground-reconstruction-step-slider"),
                        QStringLiteral("Cloth step: ") + QString::number(params.step, 'f', 2) +
                            QStringLiteral(" m"),
                        params.step, 0.05, 1, std::nullopt,
                        set([](GroundReconstructionParams &p, double v) { p.step = v; })});
    } else {
        rows.push_back(
            {QStringLiteral("hv-ground-reconstruction-height-tolerance-slider"),
             QStringLiteral("Height tolerance: ") +
                 QString::number(params.heightTolerance, 'f', 2) + QStringLiteral(" m"),
             params.heightTolerance, 0.05, 1, std::nullopt,
             set([](GroundReconstructionParams &p, double v) { p.heightTolerance = v; })});
        rows.push_back({QStringLiteral("hv-ground-reconstruction-max-step-slider"),
                        QStringLiteral("Max step (spike filter): ") +
                            QString::number(params.maxStep, 'f', 2) + QStringLiteral(" m"),
                        params.maxStep, 0.2, 3, std::nullopt,
                        set([](GroundReconstructionParams &p, double v) { p.maxStep = v; })});
        rows.push_back(
            {QStringLiteral("hv-ground-reconstruction-min-points-slider"),
             QStringLiteral("Min points / cell: ") + QString::number(params.minPointsPerCell),
             double(params.minPointsPerCell), 1, 15, 14,
             set([](GroundReconstructionParams &p, double v) {
                 p.minPointsPerCell = int(std::lround(v));
             })});
    }
    return rows;
}

kestrum::ui_kit::ButtonedRangeSliderOptions
groundRangeSliderOptions(const GroundParameterSliderRow::Options &options)
{
    kestrum::ui_kit::ButtonedRangeSliderOptions slider;
    slider.min = options.min;
    slider.max = options.max;
    slider.value = std::clamp(options.value, options.min, options.max);
    slider.step = (options.max - options.min) / options.divisions.value_or(kGroundContinuousSteps);
    slider.onChanged = options.onChanged;
    return slider;
}

} // namespace

GroundParameterSliderRow::GroundParameterSliderRow(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(m_options.key);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(m_options.label, this);
    m_label->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
    m_slider = new kestrum::ui_kit::ButtonedRangeSlider(groundRangeSliderOptions(m_options), this);
    layout->addWidget(m_label);
    layout->addWidget(m_slider);
}

void GroundParameterSliderRow::setOptions(Options options)
{
    m_options = std::move(options);
    m_label->setText(m_options.label);
    m_slider->setOptions(groundRangeSliderOptions(m_options));
}

double GroundParameterSliderRow::shownValue() const
{
    return std::clamp(m_options.value, m_options.min, m_options.max);
}

QString groundReconstructionStatusText(const GroundReconstructionState &state)
{
    if (state.isProcessing)
        return QStringLiteral("Aggregating frames and reconstructing…");
    if (state.error)
        return *state.error;
    if (!state.hasSurface())
        return QStringLiteral("No surface yet — press Generate.");
    return QStringLiteral("Surface ready · ") + QString::number(state.observedCells) +
           QStringLiteral(" ground cells");
}

GroundReconstructionControls::GroundReconstructionControls(GroundReconstructionCubit &ground,
                                                           GroundFramesSource frames,
                                                           std::function<void()> onClose,
                                                           QWidget *parent)
    : QWidget(parent), m_ground(ground), m_frames(std::move(frames))
{
    using namespace kestrum::ui_kit;
    setObjectName(QStringLiteral("hv-ground-reconstruction-controls"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGroundSheetMargin, kGroundSheetMargin, kGroundSheetMargin,
                               kGroundSheetMargin);
    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(UIKitIcon{UIKitIconFace::solid, kGroundHeaderGlyph}.text(), this);
    icon->setFont(UIKitIcon{UIKitIconFace::solid, kGroundHeaderGlyph}.font(18));
    header->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Ground reconstruction"), this);
    title->setFont(UIKitTheme::ksHeading5().font);
    header->addWidget(title, 1);
    UIKitButtonOptions close;
    close.icon = UIKitIcon{UIKitIconFace::solid, kGroundCloseGlyph};
    close.style = UIKitButtonStyle::ghost;
    close.onPressed = [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    };
    auto *closeButton = new UIKitButton(close, this);
    closeButton->setObjectName(QStringLiteral("hv-ground-reconstruction-close-button"));
    header->addWidget(closeButton);
    layout->addLayout(header);

    layout->addWidget(new QLabel(QStringLiteral("Algorithm"), this));
    m_algorithm = makeAlgorithmDropdown(ground.state().params.algorithm);
    layout->addWidget(m_algorithm);

    m_sliders = new QVBoxLayout;
    layout->addLayout(m_sliders);

    UIKitButtonOptions generate;
    generate.text = QStringLiteral("Generate ground");
    generate.fitContent = false;
    m_generate = new UIKitButton(generate, this);
    m_generate->setObjectName(QStringLiteral("hv-ground-reconstruction-generate-button"));
    layout->addWidget(m_generate);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("hv-ground-reconstruction-status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    render(ground.state());
    ground.listen(this, [this](const GroundReconstructionState &state) { render(state); });
}

kestrum::ui_kit::KsDropdown *
GroundReconstructionControls::makeAlgorithmDropdown(GroundReconstructionAlgorithm shown)
{
    using namespace kestrum::ui_kit;
    KsDropdownOptions algorithm;
    algorithm.items = {
        {int(GroundReconstructionAlgorithm::csf), QStringLiteral("Cloth simulation (continuous)")},
        {int(GroundReconstructionAlgorithm::grid), QStringLiteral("Grid (per-cell, fast)")}};
    algorithm.value = int(shown);
    QPointer<GroundReconstructionCubit> guard(&m_ground);
    algorithm.onChanged = [guard](const QVariant &value) {
        if (!guard || !value.isValid())
            return;
        auto params = guard->state().params;
        params.algorithm = static_cast<GroundReconstructionAlgorithm>(value.toInt());
        guard->updateParams(params);
    };
    auto *dropdown = new KsDropdown(algorithm, this);
    dropdown->setObjectName(QStringLiteral("hv-ground-reconstruction-algorithm-dropdown"));
    m_shownAlgorithm = shown;
    return dropdown;
}

GroundParameterSliderRow *GroundReconstructionControls::sliderRow(const QString &key) const
{
    return findChild<GroundParameterSliderRow *>(key);
}

void GroundReconstructionControls::addSliderRows(const GroundReconstructionState &state)
{
    QPointer<GroundReconstructionCubit> guard(&m_ground);
    const auto update = [guard](GroundReconstructionParams params) {
        if (guard)
            guard->updateParams(params);
    };
    const auto rows = groundSliderOptions(state.params, update);
    const bool rebuild = m_builtAlgorithm != int(state.params.algorithm);
    if (rebuild) {
        while (auto *item = m_sliders->takeAt(0)) {
            if (auto *widget = item->widget()) {
                widget->hide();
                widget->setObjectName(QString());
                widget->deleteLater();
            }
            delete item;
        }
        for (const auto &row : rows)
            m_sliders->addWidget(new GroundParameterSliderRow(row, this));
        m_builtAlgorithm = int(state.params.algorithm);
        return;
    }
    for (const auto &row : rows) {
        if (auto *existing = sliderRow(row.key))
            existing->setOptions(row);
    }
}

void GroundReconstructionControls::render(const GroundReconstructionState &state)
{
    using namespace kestrum::ui_kit;
    if (m_shownAlgorithm != state.params.algorithm) {
        // The dropdown keeps no value: a new choice replaces it.
        auto *next = makeAlgorithmDropdown(state.params.algorithm);
        if (auto *item = layout()->replaceWidget(m_algorithm, next))
            delete item;
        m_algorithm->hide();
        m_algorithm->setObjectName(QString());
        m_algorithm->deleteLater();
        m_algorithm = next;
    }
    addSliderRows(state);
    UIKitButtonOptions generate = m_generate->options();
    generate.text =
        state.isProcessing ? QStringLiteral("Reconstructing…") : QStringLiteral("Generate ground");
    generate.enabled = !state.isProcessing;
    QPointer<GroundReconstructionCubit> guard(&m_ground);
    generate.onPressed = [guard, frames = m_frames] {
        if (!guard)
            return;
        const auto loaded = frames ? frames() : std::vector<kestrum::common::LidarFrame>{};
        guard->reconstruct(loaded);
    };
    m_generate->setOptions(generate);
    m_status->setText(groundReconstructionStatusText(state));
    QPalette palette = m_status->palette();
    QColor colour = UIKitColor::getTextColor(this);
    if (!state.isProcessing && state.error)
        colour = UIKitColor::getDanger1(this);
    else if (!state.isProcessing && state.hasSurface())
        colour = UIKitColor::getPrimary1(this);
    palette.setColor(QPalette::WindowText, colour);
    m_status->setPalette(palette);
}

QCoro::Task<void> GroundReconstructionControls::showAsBottomSheet(QWidget *context,
                                                                  GroundReconstructionCubit &ground,
                                                                  GroundFramesSource frames)
{
    using namespace kestrum::ui_kit;
    KsDialogOptions options;
    options.framed = false;
    QPointer<KsDialogRoute> route = showKsDialog(
        [&ground, frames](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            auto *overlay = new QWidget;
            auto *outer = new QVBoxLayout(overlay);
            outer->setContentsMargins(kGroundSheetMargin, 0, kGroundSheetMargin,
                                      kGroundSheetMargin);
            outer->addStretch(1);
            auto *card = new GroundSheetCard(overlay);
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->setContentsMargins(0, 0, 0, 0);
            auto *scroll = new QScrollArea(card);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(new GroundReconstructionControls(ground, frames, [guard] {
                if (guard)
                    guard->close();
            }));
            cardLayout->addWidget(scroll);
            outer->addWidget(card);
            return overlay;
        },
        context, KsDialogSize::lg, options);
    if (!route || !route->isOpen())
        co_return;
    co_await qCoro(route.data(), &KsDialogRoute::closed);
}

} // namespace halvane::sequences
