#include "halvane/datasets/items/annotation_opacity_cubit.h"

#include "halvane/datasets/items/annotation_opacity_settings_repository.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace halvane::items {

namespace {

std::optional<double> clampedAnnotationOpacity(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

AnnotationOpacityCubit::AnnotationOpacityCubit(AnnotationOpacitySettingsRepository &repository,
                                               QObject *parent)
    : Cubit(AnnotationOpacityCubitState{repository.getFillRegularOpacity(),
                                        repository.getFillHoverOpacity(),
                                        repository.getStrokeRegularOpacity(),
                                        repository.getStrokeHoverOpacity()},
            parent),
      m_repository(repository)
{}

void AnnotationOpacityCubit::onFillRegularOpacityChanged(double value)
{
    const auto opacity = clampedAnnotationOpacity(value);
    if (!opacity)
        return;
    auto next = state();
    next.fillRegularOpacity = *opacity;
    emit(next);
    m_repository.saveFillRegularOpacity(*opacity);
}

void AnnotationOpacityCubit::onFillHoverOpacityChanged(double value)
{
    const auto opacity = clampedAnnotationOpacity(value);
    if (!opacity)
        return;
    auto next = state();
    next.fillHoverOpacity = *opacity;
    emit(next);
    m_repository.saveFillHoverOpacity(*opacity);
}

void AnnotationOpacityCubit::onStrokeRegularOpacityChanged(double value)
{
    const auto opacity = clampedAnnotationOpacity(value);
    if (!opacity)
        return;
    auto next = state();
    next.strokeRegularOpacity = *opacity;
    emit(next);
    m_repository.saveStrokeRegularOpacity(*opacity);
}

void AnnotationOpacityCubit::onStrokeHoverOpacityChanged(double value)
{
    const auto opacity = clampedAnnotationOpacity(value);
    if (!opacity)
        return;
    auto next = state();
    next.strokeHoverOpacity = *opacity;
    emit(next);
    m_repository.saveStrokeHoverOpacity(*opacity);
}

} // namespace halvane::items
