#pragma once

#include "kestrum_common/ground/ground_reconstruction_params.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrum::common {
struct LidarFrame;
}

namespace kestrum::ui_kit {
class ButtonedRangeSlider;
class KsDropdown;
class UIKitButton;
} // namespace kestrum::ui_kit

namespace halvane::sequences {

class GroundReconstructionCubit;
struct GroundReconstructionState;

// The frames of the sequence the data loader holds at the moment it is called.
using GroundFramesSource = std::function<std::vector<kestrum::common::LidarFrame>()>;

// One labelled slider of the ground sheet. A value outside the range is shown at the slider's
// end while the label keeps the true value.
class GroundParameterSliderRow final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString key;
        QString label;
        double value = 0;
        double min = 0;
        double max = 1;
        // None: a continuous slider (a hundred steps).
        std::optional<int> divisions;
        std::function<void(double)> onChanged;
    };

    explicit GroundParameterSliderRow(Options options, QWidget *parent = nullptr);

    void setOptions(Options options);

    [[nodiscard]] QLabel *labelView() const { return m_label; }
    [[nodiscard]] kestrum::ui_kit::ButtonedRangeSlider *slider() const { return m_slider; }
    [[nodiscard]] double shownValue() const;

private:
    Options m_options;
    QLabel *m_label;
    kestrum::ui_kit::ButtonedRangeSlider *m_slider;
};

// The status line under the generate button, made from the ground state.
[[nodiscard]] QString groundReconstructionStatusText(const GroundReconstructionState &state);

// The sheet in which the user sets the ground reconstruction parameters and starts it. Every
// change goes to the state holder at once; the sheet rebuilds on each new state.
class GroundReconstructionControls final : public QWidget
{
    Q_OBJECT

public:
    GroundReconstructionControls(GroundReconstructionCubit &ground, GroundFramesSource frames,
                                 std::function<void()> onClose = {}, QWidget *parent = nullptr);

    // Opens the sheet at the bottom of the window and completes when it closes.
    static QCoro::Task<void> showAsBottomSheet(QWidget *context, GroundReconstructionCubit &ground,
                                               GroundFramesSource frames);

    [[nodiscard]] GroundParameterSliderRow *sliderRow(const QString &key) const;
    [[nodiscard]] kestrum::ui_kit::UIKitButton *generateButton() const { return m_generate; }
    [[nodiscard]] kestrum::ui_kit::KsDropdown *algorithmDropdown() const { return m_algorithm; }
    [[nodiscard]] QLabel *statusLine() const { return m_status; }

private:
    void render(const GroundReconstructionState &state);
    void addSliderRows(const GroundReconstructionState &state);
    [[nodiscard]] kestrum::ui_kit::KsDropdown *
    makeAlgorithmDropdown(kestrum::common::GroundReconstructionAlgorithm shown);

    GroundReconstructionCubit &m_ground;
    GroundFramesSource m_frames;
    QVBoxLayout *m_sliders = nullptr;
    std::optional<int> m_builtAlgorithm;
    kestrum::common::GroundReconstructionAlgorithm m_shownAlgorithm =
        kestrum::common::GroundReconstructionAlgorithm::csf;
    kestrum::ui_kit::KsDropdown *m_algorithm = nullptr;
    kestrum::ui_kit::UIKitButton *m_generate = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace halvane::sequences
