#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_core/time/clock.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

AngularHideFilterCubit::AngularHideFilterCubit(Viewer3dSettingsRepository &repository,
                                               kestrum::core::Clock &clock, QObject *parent)
    : Cubit(repository.getAngularHideFilterSettings(), parent), m_repository(repository),
      m_save(clock, kSaveDelay, [this] { saveNow(); })
{}

AngularHideFilterCubit::~AngularHideFilterCubit()
{
    close();
}

void AngularHideFilterCubit::applyPreset(AngularHidePreset preset)
{
    double center = 180;
    switch (preset) {
    case AngularHidePreset::showFrontHalf:
        center = 180;
        break;
    case AngularHidePreset::showRearHalf:
        center = 0;
        break;
    case AngularHidePreset::showRightHalf:
        center = 90;
        break;
    case AngularHidePreset::showLeftHalf:
        center = 270;
        break;
    }
    emitAndSave({true, center, 180});
}

void AngularHideFilterCubit::setOpeningAngle(double degrees)
{
    if (std::isnan(degrees))
        return;
    emitAndSave(state().copyWith(std::nullopt, std::nullopt, std::clamp(degrees, 0.0, 360.0)));
}

void AngularHideFilterCubit::setCenterAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    double center = std::fmod(degrees, 360.0);
    if (center < 0)
        center += 360;
    // A tiny negative remainder plus 360 rounds to 360 itself.
    if (center >= 360)
        center = 0;
    emitAndSave(state().copyWith(std::nullopt, center));
}

void AngularHideFilterCubit::toggleEnabled()
{
    emitAndSave(state().copyWith(!state().enabled));
}

void AngularHideFilterCubit::emitAndSave(const AngularHideFilterState &state)
{
    if (isClosed())
        return;
    emit(state);
    m_save.schedule();
}

void AngularHideFilterCubit::saveNow()
{
    m_repository.saveAngularHideFilterSettings(state());
}

void AngularHideFilterCubit::onClose()
{
    m_save.flush();
    Cubit::onClose();
}

} // namespace annotation_editor
