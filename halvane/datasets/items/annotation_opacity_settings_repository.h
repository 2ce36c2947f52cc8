#pragma once

namespace kestrum::core {
class PreferencesStore;
}

namespace halvane::items {

// The four annotation opacities in the app's preference store, each 0..1. A stored value that
// is missing, not a number or outside 0..1 reads as its default.
class AnnotationOpacitySettingsRepository
{
public:
    static constexpr double kDefaultFillRegularOpacity = 0.4;
    static constexpr double kDefaultFillHoverOpacity = 0.1;
    static constexpr double kDefaultStrokeRegularOpacity = 1.0;
    static constexpr double kDefaultStrokeHoverOpacity = 1.0;

    explicit AnnotationOpacitySettingsRepository(kestrum::core::PreferencesStore &store);

    [[nodiscard]] double getFillRegularOpacity() const;
    [[nodiscard]] double getFillHoverOpacity() const;
    [[nodiscard]] double getStrokeRegularOpacity() const;
    [[nodiscard]] double getStrokeHoverOpacity() const;

    void saveFillRegularOpacity(double value);
    void saveFillHoverOpacity(double value);
    void saveStrokeRegularOpacity(double value);
    void saveStrokeHoverOpacity(double value);

private:
    kestrum::core::PreferencesStore &m_store;
};

} // namespace halvane::items
