// Cost of publishing a state and delivering it to listeners through the event loop: every
// drag step of an editor goes through this path.
#include "kestrum_core/state/cubit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct DragState
{
    double x = 0;
    double y = 0;
    bool operator==(const DragState &) const = default;
};

class DragCubit final : public kestrum::core::Cubit<DragState>
{
public:
    DragCubit() : Cubit(DragState{}) {}
    void moveTo(double x, double y) { emit(DragState{x, y}); }
};

void BM_PublishAndDeliver(benchmark::State &state)
{
    DragCubit cubit;
    const int listenerCount = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<QObject>> contexts;
    double sink = 0;
    for (int i = 0; i < listenerCount; ++i) {
        contexts.push_back(std::make_unique<QObject>());
        cubit.listen(contexts.back().get(), [&sink](const DragState &s) { sink += s.x; });
    }
    double x = 0;
    for (auto _ : state) {
        ++x;
        cubit.moveTo(x, x);
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishAndDeliver)->Arg(1)->Arg(8);

} // namespace
