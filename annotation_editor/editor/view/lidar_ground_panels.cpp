#include "annotation_editor/editor/view/lidar_ground_panels.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/view/lidar_panel_card.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "kestrum_core/time/debounced_action.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace {

constexpr auto kGroundOperatorPreviewDelay = std::chrono::milliseconds(250);
constexpr int kGroundTrimSteps = 24;
constexpr int kGroundContinuousSteps = 1000;
constexpr double kGroundBrushMinRadius = 0.1;
constexpr double kGroundBrushMaxRadius = 20.0;

QSlider *groundPanelSlider(int minimum, int maximum, int value, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

QHBoxLayout *groundPanelRow(QVBoxLayout *column, const QString &label, QWidget *control,
                            QLabel *valueText)
{
    auto *row = new QHBoxLayout;
    row->addWidget(lidarPanelLabel(label, column->parentWidget()));
    row->addWidget(control, 1);
    if (valueText != nullptr)
        row->addWidget(valueText);
    column->addLayout(row);
    return row;
}

[[nodiscard]] double groundRadiusOfPosition(int position)
{
    return kGroundBrushMinRadius +
           (kGroundBrushMaxRadius - kGroundBrushMinRadius) * position / kGroundContinuousSteps;
}

[[nodiscard]] int groundPositionOfRadius(double radius)
{
    return static_cast<int>(std::lround((radius - kGroundBrushMinRadius) /
                                        (kGroundBrushMaxRadius - kGroundBrushMinRadius) *
                                        kGroundContinuousSteps));
}

[[nodiscard]] const GroundReconstructionActivatedStateKind *
groundActivatedState(const EditorCubitState &state)
{
    return dynamic_cast<const GroundReconstructionActivatedStateKind *>(
        state.activeFigureToolState.get());
}

} // namespace

LidarGroundOperatorPanel::LidarGroundOperatorPanel(GroundOperatorAdjustment adjustment,
                                                   LidarGroundToolActions &actions,
                                                   kestrum::core::Clock &clock, QWidget *parent)
    : QWidget(parent), m_kind(adjustment.kind), m_actions(actions),
      m_value(std::clamp(adjustment.parameter, 0.0, 1.0))
{
    setObjectName(QStringLiteral("hv-ground-operator-panel"));
    m_preview = std::make_unique<kestrum::core::DebouncedAction>(clock, kGroundOperatorPreviewDelay,
                                                                 [this] { sendWaitingValue(); });
    const bool trim = m_kind == GroundOperatorKind::trim;
    auto *card = new LidarPanelCard(340, this);
    auto *column = card->column();
    column->addWidget(lidarPanelTitle(trim ? QStringLiteral("Trim unsupported ground")
                                           : QStringLiteral("Suppress spikes"),
                                      card));
    const int steps = sliderSteps();
    m_slider = groundPanelSlider(0, steps, static_cast<int>(std::lround(m_value * steps)), card);
    m_readout = lidarPanelLabel(m_actions.operatorReadout(m_kind, m_value), card);
    m_readout->setObjectName(QStringLiteral("hv-ground-operator-readout"));
    groundPanelRow(column, trim ? QStringLiteral("Keep radius") : QStringLiteral("Strength"),
                   m_slider, m_readout);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), card);
    cancel->setObjectName(QStringLiteral("hv-ground-operator-cancel"));
    auto *apply = new QPushButton(QStringLiteral("Apply"), card);
    apply->setObjectName(QStringLiteral("hv-ground-operator-apply"));
    apply->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    lidarPanelWrap(this, card);

    connect(m_slider, &QSlider::valueChanged, this,
            [this](int position) { onSliderValue(static_cast<double>(position) / sliderSteps()); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { onSliderReleased(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_actions.cancelOperator(); });
    connect(apply, &QPushButton::clicked, this, [this] { m_actions.confirmOperator(); });
}

LidarGroundOperatorPanel::~LidarGroundOperatorPanel() = default;

int LidarGroundOperatorPanel::sliderSteps() const
{
    return m_kind == GroundOperatorKind::trim ? kGroundTrimSteps : kGroundContinuousSteps;
}

void LidarGroundOperatorPanel::onSliderValue(double value)
{
    m_value = value;
    m_readout->setText(m_actions.operatorReadout(m_kind, m_value));
    m_waitingValue = value;
    // Keyboard and programmatic moves have no drag to end: they are previewed after the pause.
    m_preview->schedule();
}

void LidarGroundOperatorPanel::onSliderReleased()
{
    m_preview->cancel();
    m_actions.setOperatorParameter(m_value);
}

void LidarGroundOperatorPanel::sendWaitingValue()
{
    m_actions.setOperatorParameter(m_waitingValue);
}

LidarGroundFillPanel::LidarGroundFillPanel(GroundFillSession session,
                                           LidarGroundToolActions &actions, QWidget *parent)
    : QWidget(parent), m_actions(actions), m_directions(std::clamp(session.directionCount, 4, 32)),
      m_distance(std::clamp(session.searchDistanceCells, 8, 256))
{
    setObjectName(QStringLiteral("hv-ground-fill-panel"));
    auto *card = new LidarPanelCard(320, this);
    m_directionsSlider = groundPanelSlider(4, 32, m_directions, card);
    m_distanceSlider = groundPanelSlider(8, 256, m_distance, card);
    auto *directionsText = lidarPanelLabel(QString::number(m_directions), card);
    auto *distanceText = lidarPanelLabel(QString::number(m_distance), card);
    groundPanelRow(card->column(), QStringLiteral("Directions"), m_directionsSlider,
                   directionsText);
    groundPanelRow(card->column(), QStringLiteral("Distance"), m_distanceSlider, distanceText);
    lidarPanelWrap(this, card);

    connect(m_directionsSlider, &QSlider::valueChanged, this, [this, directionsText](int value) {
        m_directions = value;
        directionsText->setText(QString::number(value));
    });
    connect(m_directionsSlider, &QSlider::sliderReleased, this,
            [this] { m_actions.setFillSamples(m_directions); });
    connect(m_distanceSlider, &QSlider::valueChanged, this, [this, distanceText](int value) {
        m_distance = value;
        distanceText->setText(QString::number(value));
    });
    connect(m_distanceSlider, &QSlider::sliderReleased, this,
            [this] { m_actions.setFillDistance(m_distance); });
}

LidarGroundBrushPanel::LidarGroundBrushPanel(GroundBrushSession session,
                                             LidarGroundToolActions &actions, QWidget *parent)
    : QWidget(parent), m_actions(actions),
      m_radius(std::clamp(session.radius, kGroundBrushMinRadius, kGroundBrushMaxRadius)),
      m_strength(std::clamp(session.strength, 0.0, 1.0)), m_flat(session.flat)
{
    setObjectName(QStringLiteral("hv-ground-brush-panel"));
    auto *card = new LidarPanelCard(320, this);
    m_radiusSlider =
        groundPanelSlider(0, kGroundContinuousSteps, groundPositionOfRadius(m_radius), card);
    m_strengthSlider =
        groundPanelSlider(0, kGroundContinuousSteps,
                          static_cast<int>(std::lround(m_strength * kGroundContinuousSteps)), card);
    m_radiusText = lidarPanelLabel(QString::number(m_radius, 'f', 2) + QStringLiteral(" m"), card);
    m_radiusText->setObjectName(QStringLiteral("hv-ground-brush-radius"));
    m_strengthText =
        lidarPanelLabel(QString::number(std::lround(m_strength * 100)) + QStringLiteral("%"), card);
    m_strengthText->setObjectName(QStringLiteral("hv-ground-brush-strength"));
    groundPanelRow(card->column(), QStringLiteral("Radius"), m_radiusSlider, m_radiusText);
    groundPanelRow(card->column(), QStringLiteral("Strength"), m_strengthSlider, m_strengthText);

    m_flatRow = new QWidget(card);
    auto *flatLayout = new QHBoxLayout(m_flatRow);
    flatLayout->setContentsMargins(0, 0, 0, 0);
    m_flatCheckBox = new QCheckBox(QStringLiteral("Flat"), m_flatRow);
    m_flatCheckBox->setChecked(m_flat);
    flatLayout->addWidget(m_flatCheckBox);
    flatLayout->addWidget(
        lidarPanelLabel(QStringLiteral("lift/drop the whole circle evenly"), m_flatRow), 1);
    m_flatRow->installEventFilter(this);
    card->column()->addWidget(m_flatRow);
    lidarPanelWrap(this, card);

    connect(m_radiusSlider, &QSlider::valueChanged, this, [this](int position) {
        m_radius = groundRadiusOfPosition(position);
        m_radiusText->setText(QString::number(m_radius, 'f', 2) + QStringLiteral(" m"));
    });
    connect(m_radiusSlider, &QSlider::sliderReleased, this,
            [this] { m_actions.setBrushRadius(m_radius); });
    connect(m_strengthSlider, &QSlider::valueChanged, this, [this](int position) {
        m_strength = static_cast<double>(position) / kGroundContinuousSteps;
        m_strengthText->setText(QString::number(std::lround(m_strength * 100)) +
                                QStringLiteral("%"));
    });
    connect(m_strengthSlider, &QSlider::sliderReleased, this,
            [this] { m_actions.setBrushStrength(m_strength); });
    connect(m_flatCheckBox, &QCheckBox::toggled, this, [this](bool checked) { setFlat(checked); });
}

bool LidarGroundBrushPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_flatRow && event->type() == QEvent::MouseButtonRelease) {
        m_flatCheckBox->setChecked(!m_flat);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LidarGroundBrushPanel::setFlat(bool flat)
{
    m_flat = flat;
    m_actions.setBrushFlat(flat);
}

LidarGroundPanelControl::LidarGroundPanelControl(Panel panel, EditorCubit *editor,
                                                 LidarGroundToolActions &actions,
                                                 kestrum::core::Clock &clock, QWidget *parent)
    : QWidget(parent), m_which(panel), m_actions(actions), m_clock(clock)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
    if (editor != nullptr) {
        render(editor->state());
        editor->listen(this, [this](const EditorCubitState &state) { render(state); });
    }
}

std::optional<int> LidarGroundPanelControl::sessionKey(const EditorCubitState &state) const
{
    const auto *ground = groundActivatedState(state);
    if (ground == nullptr)
        return std::nullopt;
    switch (m_which) {
    case Panel::operatorAdjust:
        if (const auto adjustment = ground->adjustment())
            return static_cast<int>(adjustment->kind);
        return std::nullopt;
    case Panel::fill:
        return ground->fillSession() ? std::optional<int>(1) : std::nullopt;
    case Panel::brush:
        return ground->brushSession() ? std::optional<int>(1) : std::nullopt;
    }
    return std::nullopt;
}

void LidarGroundPanelControl::render(const EditorCubitState &state)
{
    const auto key = sessionKey(state);
    if (key == m_key)
        return;
    m_key = key;
    delete m_layer;
    m_layer = nullptr;
    m_panel = nullptr;
    const auto *ground = groundActivatedState(state);
    if (!key || ground == nullptr) {
        hide();
        return;
    }
    QString name;
    switch (m_which) {
    case Panel::operatorAdjust:
        m_panel = new LidarGroundOperatorPanel(*ground->adjustment(), m_actions, m_clock);
        name = QStringLiteral("ground-operator-adjust-panel");
        break;
    case Panel::fill:
        m_panel = new LidarGroundFillPanel(*ground->fillSession(), m_actions);
        name = QStringLiteral("ground-fill-panel");
        break;
    case Panel::brush:
        m_panel = new LidarGroundBrushPanel(*ground->brushSession(), m_actions);
        name = QStringLiteral("ground-brush-panel");
        break;
    }
    m_layer = new DrawAboveReusable3dCanvasView(m_panel, name, this);
    layout()->addWidget(m_layer);
    show();
}

} // namespace annotation_editor
