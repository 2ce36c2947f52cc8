#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "kestrum_core/state/cubit.h"
#include "kestrum_core/time/debounced_action.h"

#include <QStringList>

#include <chrono>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace annotation_editor {

class Viewer3dSettingsRepository;

// Per camera, whether the projection correction applies to 3D annotations drawn over its
// images, and the correction strength (stored value or 0.5; there is no setter). Read from the
// viewer settings at creation; a toggle is saved 500 ms after the last change, or at once when
// the holder closes with a save pending.
class EquidistantCompressionSettingsCubit final
    : public kestrum::core::Cubit<EquidistantCompressionSettingsCubitState>
{
    Q_OBJECT

public:
    static constexpr auto kSaveDelay = std::chrono::milliseconds(500);

    // A newly registered camera starts enabled exactly when its id is defaultEnabledCameraId.
    EquidistantCompressionSettingsCubit(Viewer3dSettingsRepository &repository,
                                        kestrum::core::Clock &clock,
                                        QString defaultEnabledCameraId = QStringLiteral("cam_0"),
                                        QObject *parent = nullptr);
    ~EquidistantCompressionSettingsCubit() override;

    // Adds an unknown camera and publishes (no save); a known camera keeps its value.
    void registerCamera(const QString &cameraId);
    // Flips isEnabledForCamera (so an unknown camera becomes enabled), publishes and saves.
    void toggleCamera(const QString &cameraId);

    [[nodiscard]] bool isEnabledForCamera(const QString &cameraId) const;
    // Sorted by text.
    [[nodiscard]] QStringList knownCameraIds() const;

protected:
    void onClose() override;

private:
    void saveNow();

    Viewer3dSettingsRepository &m_repository;
    kestrum::core::DebouncedAction m_save;
    QString m_defaultEnabledCameraId;
};

} // namespace annotation_editor
