#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QSlider;

namespace kestrum::core {
class Clock;
class DebouncedAction;
} // namespace kestrum::core

namespace annotation_editor {

class EditorCubit;
struct EditorCubitState;

enum class GroundOperatorKind { suppressSpikes, trim };

// The sessions of the ground reconstruction tool's activated state.
struct GroundOperatorAdjustment
{
    GroundOperatorKind kind = GroundOperatorKind::suppressSpikes;
    double parameter = 0;
    bool operator==(const GroundOperatorAdjustment &) const = default;
};
struct GroundFillSession
{
    int directionCount = 0;
    int searchDistanceCells = 0;
    bool operator==(const GroundFillSession &) const = default;
};
struct GroundBrushSession
{
    double radius = 0;
    double strength = 0;
    bool flat = false;
    bool operator==(const GroundBrushSession &) const = default;
};

// The ground reconstruction tool's activated state (`ActivatedGroundReconstructionToolCubitState`).
class GroundReconstructionActivatedStateKind
{
public:
    virtual ~GroundReconstructionActivatedStateKind() = default;
    [[nodiscard]] virtual std::optional<GroundOperatorAdjustment> adjustment() const = 0;
    [[nodiscard]] virtual std::optional<GroundFillSession> fillSession() const = 0;
    [[nodiscard]] virtual std::optional<GroundBrushSession> brushSession() const = 0;
};

// The ground tool's actions as the panels send them (each a tool action, with its
// configuration, handed to the editor), and the operator readout of the tool's presentation.
class LidarGroundToolActions
{
public:
    virtual ~LidarGroundToolActions() = default;
    virtual void setOperatorParameter(double value) = 0;
    virtual void confirmOperator() = 0;
    virtual void cancelOperator() = 0;
    virtual void setFillSamples(int directions) = 0;
    virtual void setFillDistance(int cells) = 0;
    virtual void setBrushRadius(double metres) = 0;
    virtual void setBrushStrength(double strength) = 0;
    virtual void setBrushFlat(bool flat) = 0;
    [[nodiscard]] virtual QString operatorReadout(GroundOperatorKind kind, double value) const = 0;
};

// The operator card: a 0..1 slider (24 steps for trimming, continuous for spikes) whose value
// is previewed after a 250 ms pause or at once when the drag ends, with Cancel and Apply.
class LidarGroundOperatorPanel final : public QWidget
{
public:
    LidarGroundOperatorPanel(GroundOperatorAdjustment adjustment, LidarGroundToolActions &actions,
                             kestrum::core::Clock &clock, QWidget *parent = nullptr);
    ~LidarGroundOperatorPanel() override;

    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] QSlider *slider() const { return m_slider; }
    [[nodiscard]] int sliderSteps() const;
    // The slider's moves and release, as the drag reports them.
    void onSliderValue(double value);
    void onSliderReleased();

private:
    void sendWaitingValue();

    GroundOperatorKind m_kind;
    LidarGroundToolActions &m_actions;
    double m_value;
    double m_waitingValue = 0;
    std::unique_ptr<kestrum::core::DebouncedAction> m_preview;
    QSlider *m_slider = nullptr;
    QLabel *m_readout = nullptr;
};

// The fill card: directions (4..32) and search distance (8..256 cells), sent when a drag ends.
class LidarGroundFillPanel final : public QWidget
{
public:
    LidarGroundFillPanel(GroundFillSession session, LidarGroundToolActions &actions,
                         QWidget *parent = nullptr);
    [[nodiscard]] int directions() const { return m_directions; }
    [[nodiscard]] int distance() const { return m_distance; }
    [[nodiscard]] QSlider *directionsSlider() const { return m_directionsSlider; }
    [[nodiscard]] QSlider *distanceSlider() const { return m_distanceSlider; }

private:
    LidarGroundToolActions &m_actions;
    int m_directions;
    int m_distance;
    QSlider *m_directionsSlider = nullptr;
    QSlider *m_distanceSlider = nullptr;
};

// The brush card: radius (0.1..20 m) and strength (0..1) sent when a drag ends; the flat check
// box (or a tap on its row) sends at once.
class LidarGroundBrushPanel final : public QWidget
{
public:
    LidarGroundBrushPanel(GroundBrushSession session, LidarGroundToolActions &actions,
                          QWidget *parent = nullptr);
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] double strength() const { return m_strength; }
    [[nodiscard]] bool flat() const { return m_flat; }
    [[nodiscard]] QSlider *radiusSlider() const { return m_radiusSlider; }
    [[nodiscard]] QSlider *strengthSlider() const { return m_strengthSlider; }
    [[nodiscard]] QCheckBox *flatCheckBox() const { return m_flatCheckBox; }
    [[nodiscard]] QWidget *flatRow() const { return m_flatRow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFlat(bool flat);

    LidarGroundToolActions &m_actions;
    double m_radius;
    double m_strength;
    bool m_flat;
    QSlider *m_radiusSlider = nullptr;
    QSlider *m_strengthSlider = nullptr;
    QCheckBox *m_flatCheckBox = nullptr;
    QWidget *m_flatRow = nullptr;
    QLabel *m_radiusText = nullptr;
    QLabel *m_strengthText = nullptr;
};

// Shows one ground panel while its session exists in the editor's ground tool state, above
// the shared 3D canvas. The operator panel starts afresh for each operator kind; the fill and
// brush panels only when their session starts.
class LidarGroundPanelControl final : public QWidget
{
public:
    enum class Panel { operatorAdjust, fill, brush };

    // Follows the editor's states when one is given.
    LidarGroundPanelControl(Panel panel, EditorCubit *editor, LidarGroundToolActions &actions,
                            kestrum::core::Clock &clock, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *panel() const { return m_panel; }
    void render(const EditorCubitState &state);

private:
    // The value that decides a rebuild: the operator kind, or whether the session exists.
    [[nodiscard]] std::optional<int> sessionKey(const EditorCubitState &state) const;

    Panel m_which;
    LidarGroundToolActions &m_actions;
    kestrum::core::Clock &m_clock;
    std::optional<int> m_key;
    QWidget *m_layer = nullptr;
    QWidget *m_panel = nullptr;
};

} // namespace annotation_editor
