#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"

#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"

#include <QStringList>

namespace annotation_editor {

namespace {

using kestrum::common::VisualizationModeName;

QString visualizationModeTypeName(VisualizationModeName name)
{
    switch (name) {
    case VisualizationModeName::imageProjection:
        return QStringLiteral("ImageProjectionVisualizationMode");
    case VisualizationModeName::intensity:
        return QStringLiteral("LidarIntensityVisualizationMode");
    case VisualizationModeName::label:
        return QStringLiteral("LabelVisualizationMode");
    case VisualizationModeName::neutral:
        return QStringLiteral("NeutralVisualizationMode");
    case VisualizationModeName::panoptic:
        return QStringLiteral("PanopticVisualizationMode");
    case VisualizationModeName::rainbow:
        break;
    }
    return QStringLiteral("RainbowVisualizationMode");
}

} // namespace

void Viewer3dControllerCubit::emitVisualizationSettings(const VisualizationSettings &settings)
{
    auto next = state();
    next.visualizationSettings = settings;
    emit(std::move(next));
}

void Viewer3dControllerCubit::changeVisualizationMode(const VisualizationModePtr &mode)
{
    if (!mode)
        return;
    auto settings = state().visualizationSettings;
    const auto existing = settings.availableVisualizationModes.find(mode->modeName());
    if (!sameVisualizationMode(existing, mode))
        settings.availableVisualizationModes =
            settings.availableVisualizationModes.replacedOrAdded(mode);
    settings.visualizationMode = mode;
    emitVisualizationSettings(settings);
}

void Viewer3dControllerCubit::changeVisualizationModeByType(VisualizationModeName type)
{
    auto settings = state().visualizationSettings;
    const auto found = settings.availableVisualizationModes.find(type);
    if (!found) {
        if (type != VisualizationModeName::imageProjection) {
            QStringList available;
            for (const auto &mode : settings.availableVisualizationModes.modes())
                available << visualizationModeTypeName(mode->modeName());
            platform::debugPrint(
                QStringLiteral("Not found mode for type: ") + visualizationModeTypeName(type) +
                QStringLiteral(". Available types: ") + available.join(QStringLiteral(", ")));
        }
        return;
    }
    settings.visualizationMode = found;
    emitVisualizationSettings(settings);
}

void Viewer3dControllerCubit::changeVisualizationModeByQueryParamsDefinition(
    const kestrum::common::VisualizationModeQueryParamsDefinition &definition)
{
    const auto applyIntensityRanges = [this, &definition] {
        if (const auto ranges =
                IntensityModeUserSettingSerializer::decodeRangesFromString(definition.settings))
            changeIntensitySettings(*ranges);
    };
    if (definition.modeName == VisualizationModeName::intensity ||
        definition.modeName == VisualizationModeName::rainbow)
        applyIntensityRanges();
    changeVisualizationModeByType(definition.modeName);
}

void Viewer3dControllerCubit::addAvailableVisualizationMode(const VisualizationModePtr &mode,
                                                            bool makeCurrent)
{
    if (!mode)
        return;
    auto settings = state().visualizationSettings;
    settings.availableVisualizationModes =
        settings.availableVisualizationModes.replacedOrAdded(mode);
    const bool currentHasType =
        settings.visualizationMode && settings.visualizationMode->modeName() == mode->modeName();
    if (makeCurrent || currentHasType)
        settings.visualizationMode = mode;
    emitVisualizationSettings(settings);
}

void Viewer3dControllerCubit::changeIntensitySettings(
    const std::vector<LidarIntensityRange> &ranges)
{
    if (isClosed())
        return;
    m_pendingIntensityRanges = ranges;
    if (!m_saveIntensitySettingsTimer) {
        m_saveIntensitySettingsTimer = m_clock.createTimer();
        connect(m_saveIntensitySettingsTimer.get(), &kestrum::core::ClockTimer::timeout, this,
                [this] { saveIntensityRangesNow(); });
    }
    m_saveIntensitySettingsTimer->stop();
    m_saveIntensitySettingsTimer->start(kIntensitySaveDelay, true);

    auto settings = state().visualizationSettings;
    std::vector<VisualizationModePtr> modes;
    for (const auto &mode : settings.availableVisualizationModes.modes()) {
        const auto *usesRanges = dynamic_cast<const UsesIntensityRanges *>(mode.get());
        modes.push_back(usesRanges ? usesRanges->copyWithNewRanges(ranges) : mode);
    }
    settings.availableVisualizationModes = AvailableVisualizationModes(modes);
    // Without an available mode of the current type the current mode stays.
    if (settings.visualizationMode) {
        if (const auto current =
                settings.availableVisualizationModes.find(settings.visualizationMode->modeName()))
            settings.visualizationMode = current;
    }
    emitVisualizationSettings(settings);
}

void Viewer3dControllerCubit::saveIntensityRangesNow()
{
    if (m_saveIntensitySettingsTimer)
        m_saveIntensitySettingsTimer->stop();
    if (!m_pendingIntensityRanges)
        return;
    const auto ranges = std::move(*m_pendingIntensityRanges);
    m_pendingIntensityRanges.reset();
    m_settingsRepository.saveIntensityModeSettings(ranges);
}

void Viewer3dControllerCubit::changePanopticFocusCategory(
    const std::optional<std::vector<std::pair<int, QColor>>> &categoryColors, int focusCategory)
{
    const auto mode = std::make_shared<PanopticVisualizationMode>(categoryColors, focusCategory);
    auto settings = state().visualizationSettings;
    settings.availableVisualizationModes =
        settings.availableVisualizationModes.replacedOrAdded(mode);
    settings.visualizationMode = mode;
    emitVisualizationSettings(settings);
}

void Viewer3dControllerCubit::enableSelectedFrameColorOverride(bool enabled)
{
    auto settings = state().visualizationSettings;
    settings.selectedFrameColorOverride =
        enabled ? std::optional<QColor>(QColor::fromRgbF(1, 1, 1, 1)) : std::nullopt;
    emitVisualizationSettings(settings);
}

} // namespace annotation_editor
