#include "annotation_editor/editor_3d/settings/viewer_3d_user_setting_serializers.h"

#include "kestrum_core/preferences/preferences_store.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <utility>

namespace annotation_editor {

namespace {

using viewer_3d_setting_keys::kPrefix;

const QString kEgoModeKey = kPrefix + QStringLiteral("egoVisualizationMode");
const QString kCameraControlKey = kPrefix + QStringLiteral("cameraControlTypeUserSetting");
const QString kScrollTypeKey = kPrefix + QStringLiteral("scrollTypeUserSetting");
const QString kAngularEnabledKey = kPrefix + QStringLiteral("angularHide_enabled");
const QString kAngularCenterKey = kPrefix + QStringLiteral("angularHide_centerDeg");
const QString kAngularOpeningKey = kPrefix + QStringLiteral("angularHide_openingDeg");
const QString kEqStrengthKey = kPrefix + QStringLiteral("eqComp_strength_v3");
const QString kEqOverridesKey = kPrefix + QStringLiteral("eqComp_cameraOverrides_v3");
const QString kWallToggleKey = kPrefix + QStringLiteral("polyline3d_wallToggle");
const QString kWallHeightKey = kPrefix + QStringLiteral("polyline3d_wallHeight");
const QString kWallOpacityKey = kPrefix + QStringLiteral("polyline3d_wallOpacity");
const QString kCloseAreaFillKey = kPrefix + QStringLiteral("polyline3d_closeAreaFillToggle");
const QString kHidePointsKey = kPrefix + QStringLiteral("polyline3d_hidePointsUnderPolylines");

template <typename Enum, std::size_t N>
std::optional<Enum> readSettingEnum(const kestrum::core::PreferencesStore &store,
                                    const QString &key,
                                    const std::array<std::pair<Enum, const char *>, N> &names)
{
    const auto text = store.getString(key);
    if (!text)
        return std::nullopt;
    for (const auto &[value, name] : names) {
        if (*text == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N>
QString settingEnumName(Enum value, const std::array<std::pair<Enum, const char *>, N> &names)
{
    for (const auto &[candidate, name] : names) {
        if (candidate == value)
            return QLatin1String(name);
    }
    return {};
}

constexpr std::array<std::pair<EgoVisualizationMode, const char *>, 4> kEgoModeNames{{
    {EgoVisualizationMode::hidden, "hidden"},
    {EgoVisualizationMode::heading, "heading"},
    {EgoVisualizationMode::sphere, "sphere"},
    {EgoVisualizationMode::model, "model"},
}};
constexpr std::array<std::pair<CameraControlType, const char *>, 3> kCameraControlNames{{
    {CameraControlType::mouseAndKeyboard, "mouseAndKeyboard"},
    {CameraControlType::joystick, "joystick"},
    {CameraControlType::touch, "touch"},
}};
constexpr std::array<std::pair<ScrollTypeUserSetting, const char *>, 2> kScrollTypeNames{{
    {ScrollTypeUserSetting::natural, "natural"},
    {ScrollTypeUserSetting::reverse, "reverse"},
}};

double finiteAngleOr(std::optional<double> value, double fallback)
{
    return value && std::isfinite(*value) ? *value : fallback;
}

} // namespace

std::optional<double> getDoubleTypeSafe(const kestrum::core::PreferencesStore &store,
                                        const QString &key)
{
    if (const auto real = store.getDouble(key))
        return real;
    if (const auto integer = store.getInt(key))
        return static_cast<double>(*integer);
    if (const auto text = store.getString(key)) {
        bool ok = false;
        const double value = text->trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

std::optional<EgoVisualizationMode> EgoVisualizationModeUserSettingSerializer::readFromPrefs(
    const kestrum::core::PreferencesStore &store)
{
    return readSettingEnum(store, kEgoModeKey, kEgoModeNames);
}

void EgoVisualizationModeUserSettingSerializer::storeToPrefs(kestrum::core::PreferencesStore &store,
                                                             EgoVisualizationMode mode)
{
    store.setString(kEgoModeKey, settingEnumName(mode, kEgoModeNames));
}

std::optional<CameraControlType>
CameraControlTypeUserSettingSerializer::readFromPrefs(const kestrum::core::PreferencesStore &store)
{
    return readSettingEnum(store, kCameraControlKey, kCameraControlNames);
}

void CameraControlTypeUserSettingSerializer::storeToPrefs(kestrum::core::PreferencesStore &store,
                                                          CameraControlType type)
{
    store.setString(kCameraControlKey, settingEnumName(type, kCameraControlNames));
}

ScrollTypeUserSetting
ScrollTypeUserSettingSerializer::readFromPrefs(const kestrum::core::PreferencesStore &store)
{
    return readSettingEnum(store, kScrollTypeKey, kScrollTypeNames)
        .value_or(ScrollTypeUserSetting::natural);
}

void ScrollTypeUserSettingSerializer::storeScrollTypeToPrefs(kestrum::core::PreferencesStore &store,
                                                             ScrollTypeUserSetting type)
{
    store.setString(kScrollTypeKey, settingEnumName(type, kScrollTypeNames));
}

AngularHideFilterState
AngularHideFilterUserSettingSerializer::readFromPrefs(const kestrum::core::PreferencesStore &store)
{
    AngularHideFilterState state;
    state.enabled = store.getBool(kAngularEnabledKey).value_or(false);
    state.centerAngleDeg = finiteAngleOr(getDoubleTypeSafe(store, kAngularCenterKey),
                                         AngularHideFilterState::kDefaultCenterAngleDeg);
    state.openingAngleDeg = finiteAngleOr(getDoubleTypeSafe(store, kAngularOpeningKey),
                                          AngularHideFilterState::kDefaultOpeningAngleDeg);
    return state;
}

void AngularHideFilterUserSettingSerializer::storeToPrefs(kestrum::core::PreferencesStore &store,
                                                          const AngularHideFilterState &state)
{
    store.setBool(kAngularEnabledKey, state.enabled);
    store.setDouble(kAngularCenterKey, state.centerAngleDeg);
    store.setDouble(kAngularOpeningKey, state.openingAngleDeg);
}

EquidistantCompressionSettingsCubitState EquidistantCompressionUserSettingSerializer::readFromPrefs(
    const kestrum::core::PreferencesStore &store)
{
    EquidistantCompressionSettingsCubitState state;
    state.strength = getDoubleTypeSafe(store, kEqStrengthKey).value_or(0.5);
    const QString overrides = store.getString(kEqOverridesKey).value_or(QString());
    if (overrides.isEmpty())
        return state;
    for (const QString &entry : overrides.split(QLatin1Char('|'))) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() == 2)
            state.cameraOverrides[parts[0]] = parts[1] == QLatin1String("1");
    }
    return state;
}

void EquidistantCompressionUserSettingSerializer::storeToPrefs(
    kestrum::core::PreferencesStore &store, const EquidistantCompressionSettingsCubitState &state)
{
    QStringList entries;
    for (const auto &[camera, enabled] : state.cameraOverrides)
        entries << camera + QLatin1Char(':') + (enabled ? QLatin1Char('1') : QLatin1Char('0'));
    store.setDouble(kEqStrengthKey, state.strength);
    store.setString(kEqOverridesKey, entries.join(QLatin1Char('|')));
}

PointCloudPolylineRenderingSettingsCubitState
Polyline3dRenderingUserSettingSerializer::readFromPrefs(
    const kestrum::core::PreferencesStore &store)
{
    PointCloudPolylineRenderingSettingsCubitState state;
    auto &wall = state.wallConfig;
    wall.enabled = store.getBool(kWallToggleKey).value_or(true);
    wall.wallHeight = getDoubleTypeSafe(store, kWallHeightKey).value_or(0.2);
    wall.wallOpacity = getDoubleTypeSafe(store, kWallOpacityKey).value_or(0.5);
    wall.closeAreaFillEnabled = store.getBool(kCloseAreaFillKey).value_or(false);
    wall.hidePointsUnderPolylines = store.getBool(kHidePointsKey).value_or(false);
    return state;
}

void Polyline3dRenderingUserSettingSerializer::storeToPrefs(
    kestrum::core::PreferencesStore &store,
    const PointCloudPolylineRenderingSettingsCubitState &state)
{
    const auto &wall = state.wallConfig;
    store.setBool(kWallToggleKey, wall.enabled);
    store.setDouble(kWallHeightKey, wall.wallHeight);
    store.setDouble(kWallOpacityKey, wall.wallOpacity);
    store.setBool(kCloseAreaFillKey, wall.closeAreaFillEnabled);
    store.setBool(kHidePointsKey, wall.hidePointsUnderPolylines);
}

} // namespace annotation_editor
