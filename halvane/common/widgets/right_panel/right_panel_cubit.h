#pragma once

#include "kestrum_core/state/cubit.h"

#include <optional>

namespace halvane {

// Whether the right panel is open and how wide it is, in logical pixels.
struct RightPanelCubitState
{
    bool isClosed = false;
    double panelWidth = 0;

    [[nodiscard]] RightPanelCubitState
    copyWith(std::optional<bool> newIsClosed = std::nullopt,
             std::optional<double> newPanelWidth = std::nullopt) const
    {
        return RightPanelCubitState{newIsClosed.value_or(isClosed),
                                    newPanelWidth.value_or(panelWidth)};
    }

    bool operator==(const RightPanelCubitState &) const = default;
};

// The state of a page's right panel. The width limits are fixed at construction; the first
// width is taken as given and only clamped by the first width change. Opening and closing
// keep the width.
class RightPanelCubit final : public kestrum::core::Cubit<RightPanelCubitState>
{
public:
    RightPanelCubit(bool initiallyOpened, double initialWidth, double maxWidth, double minWidth,
                    QObject *parent = nullptr);

    static constexpr double kMinWidthFraction = 0.2;
    static constexpr double kMaxWidthFraction = 0.75;

    // Limits from the frame's maximum width: 0.2 and 0.75 of it.
    [[nodiscard]] static RightPanelCubit *withLimitsFromConstraints(double maxConstraintWidth,
                                                                    bool initiallyOpened,
                                                                    double initialWidth,
                                                                    QObject *parent = nullptr);

    [[nodiscard]] double minWidth() const { return m_minWidth; }
    [[nodiscard]] double maxWidth() const { return m_maxWidth; }

    void onOpened();
    void onClosed();
    void toggle();
    // Adds `delta` to the width, clamped to [minWidth, maxWidth].
    void onChangeWidth(double delta);

private:
    double m_maxWidth;
    double m_minWidth;
};

} // namespace halvane
