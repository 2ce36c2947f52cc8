#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace annotation_editor {

// One distance from the ego vehicle, drawn as a coloured wall and ring.
struct DistanceBarrier
{
    QString id;
    double distance = 0;
    bool enabled = false;
    // ARGB.
    std::uint32_t color = 0;

    bool operator==(const DistanceBarrier &) const = default;
};

struct DistanceFromEgoRulerCubitState
{
    static constexpr double kDefaultDistance = 250;

    bool globalBarriersEnabled = false;
    bool showPointsOutside = true;
    std::vector<DistanceBarrier> barriers;

    // The largest distance among the enabled barriers (whatever the global switch says).
    [[nodiscard]] std::optional<double> effectiveFilterDistance() const;
    [[nodiscard]] double distance() const
    {
        return effectiveFilterDistance().value_or(kDefaultDistance);
    }

    bool operator==(const DistanceFromEgoRulerCubitState &) const = default;
};

// The barriers of the distance-from-ego ruler, kept in distance order, and whether the points
// beyond the effective distance are shown.
class DistanceFromEgoRulerCubit final : public kestrum::core::Cubit<DistanceFromEgoRulerCubitState>
{
    Q_OBJECT

public:
    // Colours of new barriers, by the count of barriers before the addition modulo 5.
    static constexpr std::uint32_t kBarrierPalette[] = {0xFF00FF00, 0xFF00FFFF, 0xFFFFFF00,
                                                        0xFFFF00FF, 0xFFFF8800};

    // Starts with one disabled barrier at 250 in the palette's first colour.
    explicit DistanceFromEgoRulerCubit(QObject *parent = nullptr);

    void toggleShowPointsOutside();
    void toggleBarrierEnabled();
    void setBarrierEnabled(bool enabled);
    // Adds an enabled barrier unless one has exactly this distance. A distance that is not a
    // positive finite number is refused.
    void addBarrier(double distance);
    void removeBarrier(const QString &id);
    void toggleBarrierEnabledById(const QString &id);
    [[nodiscard]] std::optional<DistanceBarrier> findBarrierByDistance(double distance) const;
    void toggleOrAddBarrier(double distance);
};

} // namespace annotation_editor
