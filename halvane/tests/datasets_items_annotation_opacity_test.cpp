// The app's annotation opacity holder over the preference store, and the settings section
// that edits it.

#include "halvane/datasets/items/annotation_opacity_cubit.h"
#include "halvane/datasets/items/annotation_opacity_settings_repository.h"
#include "halvane/datasets/sequences/view/settings/annotation_opacity_settings.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "testing/test_helpers.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using halvane::items::AnnotationOpacityCubit;
using halvane::items::AnnotationOpacityCubitState;
using halvane::items::AnnotationOpacitySettingsRepository;

const QString kFillRegularKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_fillRegularOpacity");
const QString kFillHoverKey = QStringLiteral("_prefKey_annotationOpacitySettings_fillHoverOpacity");
const QString kStrokeRegularKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_strokeRegularOpacity");
const QString kStrokeHoverKey =
    QStringLiteral("_prefKey_annotationOpacitySettings_strokeHoverOpacity");

struct AnnotationOpacityStore
{
    testing_support::TempTree temp;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
};

TEST(AnnotationOpacityCubit, StartsFromTheStoredValuesAndDefaultsForMissingOrUnusableOnes)
{
    AnnotationOpacityStore store;
    {
        AnnotationOpacitySettingsRepository repository(store.preferences);
        AnnotationOpacityCubit cubit(repository);
        EXPECT_EQ(cubit.state(), (AnnotationOpacityCubitState{0.4, 0.1, 1.0, 1.0}));
    }
    // A hand-edited file: text, a value above 1, one below 0; one good value.
    store.preferences.setString(kFillRegularKey, QStringLiteral("half"));
    store.preferences.setDouble(kFillHoverKey, 1.5);
    store.preferences.setDouble(kStrokeRegularKey, -0.2);
    store.preferences.setDouble(kStrokeHoverKey, 0.25);
    AnnotationOpacitySettingsRepository repository(store.preferences);
    AnnotationOpacityCubit cubit(repository);
    EXPECT_EQ(cubit.state(), (AnnotationOpacityCubitState{0.4, 0.1, 1.0, 0.25}));
}

TEST(AnnotationOpacityCubit, EachChangeIsClampedPublishedAndStoredAtOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(AnnotationOpacityCubit &, double)> change;
        double AnnotationOpacityCubitState::*field;
        const QString &key;
    };
    const Case cases[] = {
        {"fill regular", &AnnotationOpacityCubit::onFillRegularOpacityChanged,
         &AnnotationOpacityCubitState::fillRegularOpacity, kFillRegularKey},
        {"fill hover", &AnnotationOpacityCubit::onFillHoverOpacityChanged,
         &AnnotationOpacityCubitState::fillHoverOpacity, kFillHoverKey},
        {"stroke regular", &AnnotationOpacityCubit::onStrokeRegularOpacityChanged,
         &AnnotationOpacityCubitState::strokeRegularOpacity, kStrokeRegularKey},
        {"stroke hover", &AnnotationOpacityCubit::onStrokeHoverOpacityChanged,
         &AnnotationOpacityCubitState::strokeHoverOpacity, kStrokeHoverKey},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationOpacityStore store;
        AnnotationOpacitySettingsRepository repository(store.preferences);
        AnnotationOpacityCubit cubit(repository);
        std::vector<double> published;
        cubit.listen(&cubit, [&](const AnnotationOpacityCubitState &state) {
            published.push_back(state.*c.field);
        });
        const AnnotationOpacityCubitState before = cubit.state();

        c.change(cubit, 0.35);
        EXPECT_EQ(cubit.state().*c.field, 0.35);
        EXPECT_EQ(store.preferences.getDouble(c.key), 0.35);
        c.change(cubit, 1.7);
        EXPECT_EQ(cubit.state().*c.field, 1.0);
        EXPECT_EQ(store.preferences.getDouble(c.key), 1.0);
        c.change(cubit, -3.0);
        EXPECT_EQ(cubit.state().*c.field, 0.0);
        // Not a number: nothing is published or stored.
        c.change(cubit, std::numeric_limits<double>::quiet_NaN());
        EXPECT_EQ(cubit.state().*c.field, 0.0);
        EXPECT_EQ(store.preferences.getDouble(c.key), 0.0);
        testing_support::processEvents();
        EXPECT_EQ(published, (std::vector<double>{0.35, 1.0, 0.0}));

        // The other three stay; a new holder over the same file starts where this one ended.
        auto others = cubit.state();
        others.*c.field = before.*c.field;
        EXPECT_EQ(others, before);
        AnnotationOpacitySettingsRepository reopened(store.preferences);
        EXPECT_EQ(AnnotationOpacityCubit(reopened).state(), cubit.state());
    }
}

TEST(AnnotationOpacityCubitSource, TheSectionShowsAndChangesTheAppHolder)
{
    AnnotationOpacityStore store;
    AnnotationOpacitySettingsRepository repository(store.preferences);
    AnnotationOpacityCubit cubit(repository);
    halvane::sequences::AnnotationOpacityCubitSource source(cubit);
    halvane::sequences::AnnotationsOpacitySettings section(source);
    auto *fillRegular = section.findChild<QSlider *>(
        QStringLiteral("hv-datasets-sequences-annotations-opacity-fill-regular"));
    auto *strokeHover = section.findChild<QSlider *>(
        QStringLiteral("hv-datasets-sequences-annotations-opacity-stroke-hover"));
    ASSERT_NE(fillRegular, nullptr);
    ASSERT_NE(strokeHover, nullptr);
    EXPECT_EQ(fillRegular->value(), 40);

    fillRegular->setValue(65);
    EXPECT_DOUBLE_EQ(cubit.state().fillRegularOpacity, 0.65);
    EXPECT_DOUBLE_EQ(*store.preferences.getDouble(kFillRegularKey), 0.65);
    // A change made elsewhere (another page) reaches the slider, and only that slider.
    cubit.onStrokeHoverOpacityChanged(0.2);
    testing_support::processEvents();
    EXPECT_EQ(strokeHover->value(), 20);
    EXPECT_EQ(section.sliderUpdates()[0], 0);
    EXPECT_EQ(section.sliderUpdates()[1], 1);
}

} // namespace
