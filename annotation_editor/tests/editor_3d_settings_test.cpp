// The 3D viewer's preferences: the intensity ranges text, the other settings' keys and
// fallbacks, and the scroll-type holder.

#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_setting_serializers.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "platform/console/console_print.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace annotation_editor;

namespace {

const QString kFallbackRangesText =
    QStringLiteral("0.00|3.14|0000ff|00ff00|85|74:3.14|13.33|00ff00|ffff00|74|62:13.33|100.00|"
                   "ffff00|ff0000|62|50");

// A preference store in a fresh temp folder.
class Viewer3dSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        store = std::make_unique<kestrum::core::PreferencesStore>(m_dir.filePath("prefs.ini"));
        repository = std::make_unique<Viewer3dSettingsRepository>(*store);
        m_previousSink =
            platform::setDebugPrintSink([this](const QString &line) { printed << line; });
    }
    void TearDown() override { platform::setDebugPrintSink(m_previousSink); }

    QTemporaryDir m_dir;
    std::unique_ptr<kestrum::core::PreferencesStore> store;
    std::unique_ptr<Viewer3dSettingsRepository> repository;
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
};

} // namespace

TEST_F(Viewer3dSettingsTest, FallbackRangesRoundTripThroughTheirTextWithTwoDecimalPercent)
{
    EXPECT_EQ(IntensityModeUserSettingSerializer::encodeToString(fallbackIntensityRanges()),
              kFallbackRangesText);

    EXPECT_FALSE(repository->getIntensityRanges()) << "nothing stored yet";
    repository->saveIntensityModeSettings(fallbackIntensityRanges());
    EXPECT_EQ(store->getString(IntensityModeUserSettingSerializer::kKey), kFallbackRangesText);

    const auto ranges = repository->getIntensityRanges();
    ASSERT_TRUE(ranges);
    ASSERT_EQ(ranges->size(), 3u);
    const double expectedBounds[][2] = {{0, 8.007}, {8.007, 33.9915}, {33.9915, 255}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR((*ranges)[i].lowerBound, expectedBounds[i][0], 1e-9);
        EXPECT_NEAR((*ranges)[i].upperBound, expectedBounds[i][1], 1e-9);
        EXPECT_EQ((*ranges)[i].lowerColor, fallbackIntensityRanges()[i].lowerColor);
        EXPECT_EQ((*ranges)[i].upperLightness100, fallbackIntensityRanges()[i].upperLightness100);
    }
}

TEST_F(Viewer3dSettingsTest, FourFieldRangesTakeLightnessFromTheirColours)
{
    const auto ranges = IntensityModeUserSettingSerializer::decodeRangesFromString(
        QStringLiteral("0|50|0000ff|00ff00:50|100|ffff00|ff0000"));
    ASSERT_TRUE(ranges);
    EXPECT_EQ((*ranges)[0].lowerLightness100, 85);
    EXPECT_EQ((*ranges)[0].upperLightness100, 74);
    EXPECT_EQ((*ranges)[1].lowerLightness100, 62);
    EXPECT_EQ((*ranges)[1].upperLightness100, 50);
    EXPECT_EQ((*ranges)[1].upperBound, 255);
}

TEST_F(Viewer3dSettingsTest, MalformedRangesTextsAreReportedAndReadAsNoRanges)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *reported;
    };
    // Texts also arrive from page addresses and end up in shader source.
    const Case cases[] = {
        {"five fields", "0|3|0000ff|00ff00|85",
         "Cannot parse range (parts length is not 4 or 6): 0|3|0000ff|00ff00|85"},
        {"one bad range among good ones", "0|3|0000ff|00ff00:3|x|00ff00|ffff00", "Invalid number"},
        {"not a number bound", "nan|3|0000ff|00ff00", "Invalid number"},
        {"infinite bound", "0|inf|0000ff|00ff00", "Invalid number"},
        {"bound above 100 percent", "0|150|0000ff|00ff00", "Invalid number"},
        {"negative bound", "-5|3|0000ff|00ff00", "Invalid number"},
        {"lightness above 100", "0|3|0000ff|00ff00|85|740", "Invalid number"},
        {"colour with a hash", "0|3|#0000ff|00ff00", "Invalid colour"},
        {"colour of other length", "0|3|0000ff|00ff0", "Invalid colour"},
        {"colour with code", "0|3|0000ff|00ff0);", "Invalid colour"},
        {"empty text", "", "Cannot parse range"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        printed.clear();
        EXPECT_FALSE(IntensityModeUserSettingSerializer::decodeRangesFromString(
            QString::fromLatin1(c.text)));
        EXPECT_TRUE(printed.join('\n').contains(QLatin1String(c.reported)))
            << printed.join('\n').toStdString();
    }
    EXPECT_FALSE(IntensityModeUserSettingSerializer::decodeRangesFromString(std::nullopt));

    store->setString(IntensityModeUserSettingSerializer::kKey, QStringLiteral("0|3|0000ff"));
    EXPECT_FALSE(repository->getIntensityRanges());
}

TEST_F(Viewer3dSettingsTest, AngularHideFilterReadsDoublesOfAnyStoredKind)
{
    const QString openingKey =
        QStringLiteral("_prefKey_viewer3dUserSettings_angularHide_openingDeg");
    const QString centerKey = QStringLiteral("_prefKey_viewer3dUserSettings_angularHide_centerDeg");
    EXPECT_EQ(repository->getAngularHideFilterSettings(), AngularHideFilterState{});

    store->setString(openingKey, QStringLiteral("90"));
    EXPECT_EQ(repository->getAngularHideFilterSettings().openingAngleDeg, 90.0);
    store->setInt(openingKey, 90);
    EXPECT_EQ(repository->getAngularHideFilterSettings().openingAngleDeg, 90.0);
    store->setString(openingKey, QStringLiteral("wide"));
    EXPECT_EQ(repository->getAngularHideFilterSettings().openingAngleDeg, 180.0);
    store->setString(openingKey, QStringLiteral("nan"));
    store->setDouble(centerKey, std::numeric_limits<double>::infinity());
    EXPECT_EQ(repository->getAngularHideFilterSettings(), AngularHideFilterState{})
        << "angles that are not finite take the defaults";

    const AngularHideFilterState saved{true, 45, 120};
    repository->saveAngularHideFilterSettings(saved);
    EXPECT_EQ(repository->getAngularHideFilterSettings(), saved);
    EXPECT_EQ(store->getBool(QStringLiteral("_prefKey_viewer3dUserSettings_angularHide_enabled")),
              true);
}

TEST_F(Viewer3dSettingsTest, EnumerationsAreStoredByNameAndUnknownNamesFallBack)
{
    EXPECT_FALSE(repository->getEgoVisualizationMode());
    EXPECT_FALSE(repository->getCameraControlTypeUserSetting());
    EXPECT_EQ(repository->getScrollTypeUserSetting(), ScrollTypeUserSetting::natural);

    repository->saveEgoVisualizationMode(EgoVisualizationMode::sphere);
    repository->saveCameraControlTypeUserSetting(CameraControlType::joystick);
    repository->saveScrollTypeUserSetting(ScrollTypeUserSetting::reverse);
    EXPECT_EQ(
        store->getString(QStringLiteral("_prefKey_viewer3dUserSettings_egoVisualizationMode")),
        QStringLiteral("sphere"));
    EXPECT_EQ(store->getString(
                  QStringLiteral("_prefKey_viewer3dUserSettings_cameraControlTypeUserSetting")),
              QStringLiteral("joystick"));
    EXPECT_EQ(repository->getEgoVisualizationMode(), EgoVisualizationMode::sphere);
    EXPECT_EQ(repository->getCameraControlTypeUserSetting(), CameraControlType::joystick);
    EXPECT_EQ(repository->getScrollTypeUserSetting(), ScrollTypeUserSetting::reverse);

    store->setString(QStringLiteral("_prefKey_viewer3dUserSettings_scrollTypeUserSetting"),
                     QStringLiteral("sideways"));
    store->setString(QStringLiteral("_prefKey_viewer3dUserSettings_cameraControlTypeUserSetting"),
                     QStringLiteral("Joystick"));
    EXPECT_EQ(repository->getScrollTypeUserSetting(), ScrollTypeUserSetting::natural);
    EXPECT_FALSE(repository->getCameraControlTypeUserSetting());
}

TEST_F(Viewer3dSettingsTest, ProjectionCorrectionAndPolylineSettingsRoundTrip)
{
    EXPECT_EQ(repository->getEquidistantCompressionSettings(),
              EquidistantCompressionSettingsCubitState{});
    store->setString(QStringLiteral("_prefKey_viewer3dUserSettings_eqComp_cameraOverrides_v3"),
                     QStringLiteral("front:1|rear:0|bad"));
    const auto overrides = repository->getEquidistantCompressionSettings();
    EXPECT_EQ(overrides.cameraOverrides,
              (std::map<QString, bool>{{"front", true}, {"rear", false}}));
    EXPECT_EQ(overrides.strength, 0.5);

    EquidistantCompressionSettingsCubitState compression;
    compression.cameraOverrides = {{"left", false}, {"right", true}};
    compression.strength = 0.8;
    repository->saveEquidistantCompressionSettings(compression);
    EXPECT_EQ(repository->getEquidistantCompressionSettings(), compression);
    EXPECT_EQ(
        store->getString(QStringLiteral("_prefKey_viewer3dUserSettings_eqComp_cameraOverrides_v3")),
        QStringLiteral("left:0|right:1"));

    const auto defaults = repository->getPointCloudPolylineRenderingSettings().wallConfig;
    EXPECT_TRUE(defaults.enabled);
    EXPECT_EQ(defaults.wallHeight, 0.2);
    EXPECT_EQ(defaults.wallOpacity, 0.5);
    EXPECT_FALSE(defaults.closeAreaFillEnabled);
    EXPECT_FALSE(defaults.hidePointsUnderPolylines);

    PointCloudPolylineRenderingSettingsCubitState polyline;
    polyline.wallConfig = {false, 1.5, 0.25, true, true};
    repository->savePointCloudPolylineRenderingSettings(polyline);
    EXPECT_EQ(repository->getPointCloudPolylineRenderingSettings(), polyline);
}

TEST_F(Viewer3dSettingsTest, UserSettingsHolderStartsFromAndSavesTheScrollType)
{
    repository->saveScrollTypeUserSetting(ScrollTypeUserSetting::reverse);
    Viewer3dUserSettingsCubit cubit(*repository);
    EXPECT_EQ(cubit.state().scrollType, ScrollTypeUserSetting::reverse);
    cubit.changeScrollType(ScrollTypeUserSetting::natural);
    EXPECT_EQ(cubit.state().scrollType, ScrollTypeUserSetting::natural);
    EXPECT_EQ(repository->getScrollTypeUserSetting(), ScrollTypeUserSetting::natural);
}
