#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_core/time/clock.h"

namespace annotation_editor {

EquidistantCompressionSettingsCubit::EquidistantCompressionSettingsCubit(
    Viewer3dSettingsRepository &repository, kestrum::core::Clock &clock,
    QString defaultEnabledCameraId, QObject *parent)
    : Cubit(repository.getEquidistantCompressionSettings(), parent), m_repository(repository),
      m_save(clock, kSaveDelay, [this] { saveNow(); }),
      m_defaultEnabledCameraId(std::move(defaultEnabledCameraId))
{}

EquidistantCompressionSettingsCubit::~EquidistantCompressionSettingsCubit()
{
    close();
}

void EquidistantCompressionSettingsCubit::registerCamera(const QString &cameraId)
{
    if (isClosed() || state().cameraOverrides.contains(cameraId))
        return;
    auto next = state();
    next.cameraOverrides[cameraId] = cameraId == m_defaultEnabledCameraId;
    emit(next);
}

void EquidistantCompressionSettingsCubit::toggleCamera(const QString &cameraId)
{
    if (isClosed())
        return;
    auto next = state();
    next.cameraOverrides[cameraId] = !isEnabledForCamera(cameraId);
    emit(next);
    m_save.schedule();
}

bool EquidistantCompressionSettingsCubit::isEnabledForCamera(const QString &cameraId) const
{
    const auto found = state().cameraOverrides.find(cameraId);
    return found != state().cameraOverrides.end() && found->second;
}

QStringList EquidistantCompressionSettingsCubit::knownCameraIds() const
{
    QStringList ids;
    for (const auto &entry : state().cameraOverrides)
        ids << entry.first;
    ids.sort();
    return ids;
}

void EquidistantCompressionSettingsCubit::saveNow()
{
    m_repository.saveEquidistantCompressionSettings(state());
}

void EquidistantCompressionSettingsCubit::onClose()
{
    m_save.flush();
    Cubit::onClose();
}

} // namespace annotation_editor
