#include "halvane/common/widgets/toolbar/toolbar_right_project_builder_cubit.h"

namespace halvane {

ToolbarRightProjectBuilderCubit::ToolbarRightProjectBuilderCubit(
    Stream<projects::ProductionLine> &productionLines, QObject *parent)
    : Cubit(ToolbarRightProjectBuilderState{}, parent)
{
    m_subscription = productionLines.listen(this, [this](const projects::ProductionLine &line) {
        emit(state().copyWith(line.allComponentsValid()));
    });
}

void ToolbarRightProjectBuilderCubit::setState(std::optional<bool> saving,
                                               std::optional<bool> publishing,
                                               std::optional<QDateTime> lastSaveTime)
{
    emit(state().copyWith(std::nullopt, saving, publishing, std::move(lastSaveTime)));
}

void ToolbarRightProjectBuilderCubit::onClose()
{
    m_subscription.cancel();
    Cubit::onClose();
}

} // namespace halvane
