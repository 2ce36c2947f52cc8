#pragma once

#include "kestrum_core/state/cubit.h"

namespace halvane::items {

class AnnotationOpacitySettingsRepository;

// The fill and outline opacity of drawn annotations, at rest and under the pointer (0..1).
struct AnnotationOpacityCubitState
{
    double fillRegularOpacity = 0.4;
    double fillHoverOpacity = 0.1;
    double strokeRegularOpacity = 1.0;
    double strokeHoverOpacity = 1.0;
    bool operator==(const AnnotationOpacityCubitState &) const = default;
};

// How opaque annotations are drawn, shared by every page that draws them for the app's whole
// life. Starts from the stored values; each change publishes the value clamped to 0..1 and
// stores it at once. A value that is not a number changes nothing.
class AnnotationOpacityCubit final : public kestrum::core::Cubit<AnnotationOpacityCubitState>
{
public:
    explicit AnnotationOpacityCubit(AnnotationOpacitySettingsRepository &repository,
                                    QObject *parent = nullptr);

    void onFillRegularOpacityChanged(double value);
    void onFillHoverOpacityChanged(double value);
    void onStrokeRegularOpacityChanged(double value);
    void onStrokeHoverOpacityChanged(double value);

private:
    // Publishes one opacity, clamped to [0, 1] (a NaN changes nothing), and stores it.
    void change(double AnnotationOpacityCubitState::*field, double value,
                void (AnnotationOpacitySettingsRepository::*save)(double));

    AnnotationOpacitySettingsRepository &m_repository;
};

} // namespace halvane::items
