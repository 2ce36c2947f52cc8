// One pointer move of a resize in a layout of 30 windows: the controller clones the tree, moves
// the boundary, cleans the clone up and publishes it, and the view lays the new state out.

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_slot_layout.h"

#include <benchmark/benchmark.h>

using namespace kestrum::common;

namespace {

// A row of five columns of six windows each (the windows hold no widget).
MultiWindowTreeNodePtr thirtyWindows()
{
    auto root = MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
        MultiWindowElementOrientation::horizontal, MultiWindowElementSize::fromRate(1)));
    for (int column = 0; column < 5; ++column) {
        auto stack = MultiWindowTreeNode::make(
            MultiWindowElementDefinition::container(MultiWindowElementOrientation::vertical,
                                                    MultiWindowElementSize::fromRate(0.2)),
            root);
        for (int row = 0; row < 6; ++row)
            stack->add(
                MultiWindowTreeNode::make(MultiWindowElementDefinition::content(
                                              QStringLiteral("w%1-%2").arg(column).arg(row), false,
                                              MultiWindowElementSize::fromRate(1.0 / 6), nullptr),
                                          stack));
        root->add(stack);
    }
    return root;
}

void BM_ResizeStepOfThirtyWindows(benchmark::State &state)
{
    MultiWindowLayoutControllerCubit controller(thirtyWindows());
    const QSizeF box(1920, 1080);
    int step = 0;
    for (auto _ : state) {
        const auto &root = controller.state().elements;
        const auto column = root->child(2);
        // The boundary between the third and fourth window of the middle column moves.
        controller.resize(*column->child(2), *column->child(3), box.height(),
                          0.4 + 0.01 * (step++ % 20));
        const MultiWindowSlotLayout layout = layoutMultiWindows(controller.state(), box);
        benchmark::DoNotOptimize(layout.windows.data());
    }
}
BENCHMARK(BM_ResizeStepOfThirtyWindows)->Unit(benchmark::kMicrosecond);

} // namespace
