#pragma once

#include "halvane/common/data/common_stream.h"

#include "kestrum_core/state/cubit.h"

#include <QDateTime>

#include <functional>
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
template <typename ProductionLine>
class ToolbarRightProjectBuilderCubit final
    : public kestrum::core::Cubit<ToolbarRightProjectBuilderState>
{
public:
    using Validity = std::function<bool(const ProductionLine &)>;

    ToolbarRightProjectBuilderCubit(Stream<ProductionLine> &productionLines,
                                    Validity allComponentsValid, QObject *parent = nullptr)
        : Cubit(ToolbarRightProjectBuilderState{}, parent),
          m_allComponentsValid(std::move(allComponentsValid))
    {
        m_subscription = productionLines.listen(this, [this](const ProductionLine &line) {
            emit(state().copyWith(m_allComponentsValid(line)));
        });
    }

    void setState(std::optional<bool> saving = std::nullopt,
                  std::optional<bool> publishing = std::nullopt,
                  std::optional<QDateTime> lastSaveTime = std::nullopt)
    {
        emit(state().copyWith(std::nullopt, saving, publishing, std::move(lastSaveTime)));
    }

    [[nodiscard]] bool isLoading() const { return state().saving || state().publishing; }

protected:
    void onClose() override
    {
        m_subscription.cancel();
        Cubit::onClose();
    }

private:
    Validity m_allComponentsValid;
    StreamSubscription m_subscription;
};

} // namespace halvane
