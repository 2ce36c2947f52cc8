#include "halvane/datasets/items/annotation_opacity_settings_repository.h"

#include "kestrum_core/preferences/preferences_store.h"

#include <QString>

#include <cmath>

namespace halvane::items {

namespace {

const QString kFillRegularOpacityKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_fillRegularOpacity");
const QString kFillHoverOpacityKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_fillHoverOpacity");
const QString kStrokeRegularOpacityKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_strokeRegularOpacity");
const QString kStrokeHoverOpacityKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_strokeHoverOpacity");

// The stored opacity, or the default for a value that is absent, of another kind or not in
// 0..1 (a hand-edited file must not draw annotations invisible or beyond opaque).
double storedOpacityOr(const kestrum::core::PreferencesStore &store, const QString &key,
                       double fallback)
{
    const auto value = store.getDouble(key);
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > 1.0)
        return fallback;
    return *value;
}

} // namespace

AnnotationOpacitySettingsRepository::AnnotationOpacitySettingsRepository(
    kestrum::core::PreferencesStore &store)
    : m_store(store)
{}

double AnnotationOpacitySettingsRepository::getFillRegularOpacity() const
{
    return storedOpacityOr(m_store, kFillRegularOpacityKey, kDefaultFillRegularOpacity);
}

double AnnotationOpacitySettingsRepository::getFillHoverOpacity() const
{
    return storedOpacityOr(m_store, kFillHoverOpacityKey, kDefaultFillHoverOpacity);
}

double AnnotationOpacitySettingsRepository::getStrokeRegularOpacity() const
{
    return storedOpacityOr(m_store, kStrokeRegularOpacityKey, kDefaultStrokeRegularOpacity);
}

double AnnotationOpacitySettingsRepository::getStrokeHoverOpacity() const
{
    return storedOpacityOr(m_store, kStrokeHoverOpacityKey, kDefaultStrokeHoverOpacity);
}

void AnnotationOpacitySettingsRepository::saveFillRegularOpacity(double value)
{
    m_store.setDouble(kFillRegularOpacityKey, value);
}

void AnnotationOpacitySettingsRepository::saveFillHoverOpacity(double value)
{
    m_store.setDouble(kFillHoverOpacityKey, value);
}

void AnnotationOpacitySettingsRepository::saveStrokeRegularOpacity(double value)
{
    m_store.setDouble(kStrokeRegularOpacityKey, value);
}

void AnnotationOpacitySettingsRepository::saveStrokeHoverOpacity(double value)
{
    m_store.setDouble(kStrokeHoverOpacityKey, value);
}

} // namespace halvane::items
