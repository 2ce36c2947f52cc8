#pragma once

#include "board/components/board_component.h"
#include "board/models/board_transformation.h"

#include <variant>

namespace board {

// The host view has not been measured yet; no transformation exists.
struct BoardWaitingForSize
{
    BoardComponents components;
    bool operator==(const BoardWaitingForSize &other) const
    {
        return sameBoardComponents(components, other.components);
    }
};

// The board can be drawn.
struct BoardReady
{
    BoardComponents components;
    BoardTransformation transformation;
    bool operator==(const BoardReady &other) const
    {
        return transformation == other.transformation &&
               sameBoardComponents(components, other.components);
    }
};

using BoardState = std::variant<BoardWaitingForSize, BoardReady>;

// The transformation of a ready state; absent while waiting for the size.
[[nodiscard]] inline const BoardTransformation *transformationOf(const BoardState &state)
{
    const auto *ready = std::get_if<BoardReady>(&state);
    return ready ? &ready->transformation : nullptr;
}

[[nodiscard]] inline const BoardComponents &componentsOf(const BoardState &state)
{
    return std::visit([](const auto &s) -> const BoardComponents & { return s.components; }, state);
}

} // namespace board
