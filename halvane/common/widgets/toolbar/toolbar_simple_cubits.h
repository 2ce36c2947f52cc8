#pragma once

#include "kestrum_core/state/cubit.h"

#include <optional>

namespace halvane {

// The tile size of an item grid, in logical pixels.
struct ToolbarSliderVisible
{
    double value = 0;

    [[nodiscard]] ToolbarSliderVisible updateValue(double newValue) const { return {newValue}; }
    bool operator==(const ToolbarSliderVisible &) const = default;
};

class ToolbarSliderCubit final : public kestrum::core::Cubit<ToolbarSliderVisible>
{
public:
    explicit ToolbarSliderCubit(double initialValue, QObject *parent = nullptr)
        : Cubit(ToolbarSliderVisible{initialValue}, parent)
    {}

    void setNewValue(double value) { emit(state().updateValue(value)); }
};

// Whether grid items keep their own aspect ratio.
struct ToolbarAspectRatioButtonVisible
{
    bool value = false;

    [[nodiscard]] ToolbarAspectRatioButtonVisible updateValue(bool newValue) const
    {
        return {newValue};
    }
    bool operator==(const ToolbarAspectRatioButtonVisible &) const = default;
};

class ToolbarAspectRatioButtonCubit final
    : public kestrum::core::Cubit<ToolbarAspectRatioButtonVisible>
{
public:
    explicit ToolbarAspectRatioButtonCubit(bool initialValue, QObject *parent = nullptr)
        : Cubit(ToolbarAspectRatioButtonVisible{initialValue}, parent)
    {}

    void toggleValue() { emit(state().updateValue(!state().value)); }
};

enum class ToolbarOptionsButtonBoardTreeDirection {
    horizontal,
    vertical,
};

struct ToolbarOptionsButtonState
{
    std::optional<ToolbarOptionsButtonBoardTreeDirection> boardTreeDirection;

    bool operator==(const ToolbarOptionsButtonState &) const = default;
};

// The project board's layout direction; pages read it, nothing changes it.
class ToolbarOptionsButtonCubit final : public kestrum::core::Cubit<ToolbarOptionsButtonState>
{
public:
    explicit ToolbarOptionsButtonCubit(ToolbarOptionsButtonState initial = {},
                                       QObject *parent = nullptr)
        : Cubit(initial, parent)
    {}
};

} // namespace halvane
