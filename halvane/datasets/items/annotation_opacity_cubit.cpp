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

void AnnotationOpacityCubit::change(double AnnotationOpacityCubitState::*field, double value,
                                    void (AnnotationOpacitySettingsRepository::*save)(double))
{
    const auto opacity = clampedAnnotationOpacity(value);
    if (!opacity)
        return;
    auto next = state();
    next.*field = *opacity;
    emit(next);
    (m_repository.*save)(*opacity);
}

void AnnotationOpacityCubit::onFillRegularOpacityChanged(double value)
{
    change(&AnnotationOpacityCubitState::fillRegularOpacity, value,
           &AnnotationOpacitySettingsRepository::saveFillRegularOpacity);
}

void AnnotationOpacityCubit::onFillHoverOpacityChanged(double value)
{
    change(&AnnotationOpacityCubitState::fillHoverOpacity, value,
           &AnnotationOpacitySettingsRepository::saveFillHoverOpacity);
}

void AnnotationOpacityCubit::onStrokeRegularOpacityChanged(double value)
{
    change(&AnnotationOpacityCubitState::strokeRegularOpacity, value,
           &AnnotationOpacitySettingsRepository::saveStrokeRegularOpacity);
}

void AnnotationOpacityCubit::onStrokeHoverOpacityChanged(double value)
{
    change(&AnnotationOpacityCubitState::strokeHoverOpacity, value,
           &AnnotationOpacitySettingsRepository::saveStrokeHoverOpacity);
}

} // namespace halvane::items
