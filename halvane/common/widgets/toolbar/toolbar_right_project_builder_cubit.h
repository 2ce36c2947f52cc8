#pragma once

#include "halvane/common/data/common_stream.h"
#include "halvane/projects/project_wizard/models/production_line.h"

#include "kestrum_core/state/cubit.h"

#include <QDateTime>

#include <optional>

namespace halvane {

struct ToolbarRightProjectBuilderState
{
    bool enabledPublish = true;
    bool saving = false;
    bool publishing = false;
    std::optional<QDateTime> lastSaveTime;

    [[nodiscard]] ToolbarRightProjectBuilderState
    copyWith(std::optional<bool> newEnabledPublish = std::nullopt,
             std::optional<bool> newSaving = std::nullopt,
             std::optional<bool> newPublishing = std::nullopt,
             std::optional<QDateTime> newLastSaveTime = std::nullopt) const
    {
        return {newEnabledPublish.value_or(enabledPublish), newSaving.value_or(saving),
                newPublishing.value_or(publishing),
                newLastSaveTime ? newLastSaveTime : lastSaveTime};
    }
    bool operator==(const ToolbarRightProjectBuilderState &) const = default;
};

// The save and publish side of the project builder's toolbar. Follows the production line
// of the project being built: publishing is enabled exactly while every component of the
// latest line reports a valid configuration. The subscription ends when the holder closes.
class ToolbarRightProjectBuilderCubit final
    : public kestrum::core::Cubit<ToolbarRightProjectBuilderState>
{
public:
    // Subscribes to `productionLines` at once.
    explicit ToolbarRightProjectBuilderCubit(Stream<projects::ProductionLine> &productionLines,
                                             QObject *parent = nullptr);

    void setState(std::optional<bool> saving = std::nullopt,
                  std::optional<bool> publishing = std::nullopt,
                  std::optional<QDateTime> lastSaveTime = std::nullopt);

    [[nodiscard]] bool isLoading() const { return state().saving || state().publishing; }

protected:
    void onClose() override;

private:
    StreamSubscription m_subscription;
};

} // namespace halvane
