#include "halvane/datasets/sequences/view/settings/viewer_3d_settings_right_panel_view.h"

#include "halvane/datasets/sequences/view/settings/angular_fov_filter_settings_view.h"
#include "halvane/datasets/sequences/view/settings/annotation_opacity_settings.h"
#include "halvane/datasets/sequences/view/settings/viewer_settings_rows.h"

#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using annotation_editor::CameraControlType;
using annotation_editor::ScrollTypeUserSetting;

namespace {

constexpr int kWallOpacitySteps = 100;
constexpr int kWallHeightSteps = 20;

QWidget *radioRow(const QString &key, const QString &title, bool selected,
                  std::function<void()> onTap, QWidget *parent)
{
    auto *field = new UIKitWebRadioOptionField(std::move(onTap), selected, UIKitIcon(), title,
                                               QString(), UIKitColor::getPrimary1(parent), parent);
    field->setObjectName(key);
    return field;
}

UIKitSectionTile *settingsSection(const QString &title,
                                  std::function<QList<QWidget *>(QWidget *)> children,
                                  QWidget *parent)
{
    SectionTileOptions options;
    options.title = title;
    options.children = std::move(children);
    return new UIKitSectionTile(std::move(options), parent);
}

template <typename Holder, typename Build>
QWidget *followingBody(Holder *holder, Build build, QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto refill = [body, rows, build] {
        while (QLayoutItem *item = rows->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        build(body, rows);
    };
    refill();
    QObject::connect(holder, &Holder::stateChanged, body, refill);
    return body;
}

QWidget *scrollBehaviorBody(annotation_editor::Viewer3dUserSettingsCubit &cubit, QWidget *parent)
{
    QPointer<annotation_editor::Viewer3dUserSettingsCubit> guard(&cubit);
    return followingBody(
        &cubit,
        [guard](QWidget *body, QVBoxLayout *rows) {
            if (!guard)
                return;
            const auto current = guard->state().scrollType;
            const std::pair<ScrollTypeUserSetting, const char *> choices[] = {
                {ScrollTypeUserSetting::natural, "natural"},
                {ScrollTypeUserSetting::reverse, "reverse"}};
            for (const auto &[type, name] : choices) {
                rows->addWidget(radioRow(
                    QStringLiteral("hv-datasets-sequences-viewer3d-scroll-type-radio-") +
                        QString::fromLatin1(name),
                    type == ScrollTypeUserSetting::natural ? QStringLiteral("Natural")
                                                           : QStringLiteral("Reverse"),
                    current == type,
                    [guard, type = type] {
                        if (guard)
                            guard->changeScrollType(type);
                    },
                    body));
            }
        },
        parent);
}

QWidget *polylineRenderingBody(annotation_editor::PointCloudPolylineRenderingSettingsCubit &cubit,
                               QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Wall & Fill"), body);
    title->setFont(UIKitTheme::ksLabelSmall().font);
    title->setContentsMargins(16, 6, 16, 0);
    rows->addWidget(title);
    const auto &wall = cubit.state().wallConfig;
    QPointer<annotation_editor::PointCloudPolylineRenderingSettingsCubit> guard(&cubit);

    auto *opacityRow = settingsRow(body);
    const auto opacity = addSettingsSliderRow(
        opacityRow, QStringLiteral("Opacity"),
        QStringLiteral("hv-datasets-sequences-polyline-rendering-opacity-slider"),
        kWallOpacitySteps, static_cast<int>(std::lround(wall.wallOpacity * kWallOpacitySteps)),
        opacityPercentText(wall.wallOpacity), [guard](int position) {
            if (guard)
                guard->setWallOpacity(static_cast<double>(position) / kWallOpacitySteps);
        });
    rows->addWidget(opacityRow);

    auto *wallRow = settingsRow(body);
    auto *wallSwitch =
        addSettingsSwitchRow(wallRow, QStringLiteral("Wall"),
                             QStringLiteral("hv-datasets-sequences-polyline-rendering-wall-switch"),
                             wall.enabled, [guard](bool) {
                                 if (guard)
                                     guard->toggleWallVisibility();
                             });
    rows->addWidget(wallRow);

    auto *heightRow = settingsRow(body);
    const auto height = addSettingsSliderRow(
        heightRow, QStringLiteral("Wall height"),
        QStringLiteral("hv-datasets-sequences-polyline-rendering-wall-height-slider"),
        kWallHeightSteps, static_cast<int>(std::lround(wall.wallHeight / 2 * kWallHeightSteps)),
        QString::number(wall.wallHeight, 'f', 1), [guard](int position) {
            if (guard)
                guard->setWallHeight(wallHeightForSliderPosition(position));
        });
    rows->addWidget(heightRow);

    auto *fillRow = settingsRow(body);
    auto *fillSwitch = addSettingsSwitchRow(
        fillRow, QStringLiteral("Close area fill"),
        QStringLiteral("hv-datasets-sequences-polyline-rendering-close-area-fill-switch"),
        wall.closeAreaFillEnabled, [guard](bool) {
            if (guard)
                guard->toggleCloseAreaFill();
        });
    rows->addWidget(fillRow);

    auto *hideRow = settingsRow(body);
    auto *hideSwitch = addSettingsSwitchRow(
        hideRow, QStringLiteral("Hide points that overlap polylines"),
        QStringLiteral(
            "hv-datasets-sequences-polyline-rendering-hide-points-under-polylines-switch"),
        wall.hidePointsUnderPolylines, [guard](bool) {
            if (guard)
                guard->toggleHidePointsUnderPolylines();
        });
    rows->addWidget(hideRow);

    // Controls follow the holder without being rebuilt, so a slider keeps its drag.
    QObject::connect(&cubit, &kestrum::core::StateHolder::stateChanged, body,
                     [guard, opacity, wallSwitch, height, fillSwitch, hideSwitch] {
                         if (!guard)
                             return;
                         const auto &config = guard->state().wallConfig;
                         const QSignalBlocker blockOpacity(opacity.slider);
                         const QSignalBlocker blockHeight(height.slider);
                         opacity.slider->setValue(
                             static_cast<int>(std::lround(config.wallOpacity * kWallOpacitySteps)));
                         opacity.valueLabel->setText(opacityPercentText(config.wallOpacity));
                         if (!height.slider->isSliderDown())
                             height.slider->setValue(static_cast<int>(
                                 std::lround(config.wallHeight / 2 * kWallHeightSteps)));
                         height.valueLabel->setText(QString::number(config.wallHeight, 'f', 1));
                         wallSwitch->setValue(config.enabled);
                         fillSwitch->setValue(config.closeAreaFillEnabled);
                         hideSwitch->setValue(config.hidePointsUnderPolylines);
                     });
    return body;
}

QWidget *cursorRayBody(annotation_editor::CursorRayChangeNotifier &notifier, QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    QPointer<annotation_editor::CursorRayChangeNotifier> guard(&notifier);
    auto *featureRow = settingsRow(body);
    auto *feature = addSettingsSwitchRow(
        featureRow, QStringLiteral("Feature on/off"),
        QStringLiteral("hv-datasets-sequences-cursor-ray-feature-enabled-switch"),
        notifier.featureConfig().featureEnabled, [guard](bool value) {
            if (guard)
                guard->changeFeatureEnabled(value);
        });
    rows->addWidget(featureRow);
    auto *intersectionRow = settingsRow(body);
    auto *intersection = addSettingsSwitchRow(
        intersectionRow, QStringLiteral("Intersection only on images"),
        QStringLiteral("hv-datasets-sequences-cursor-ray-intersection-only-switch"),
        notifier.featureConfig().showIntersectionOnlyOnImages, [guard](bool value) {
            if (guard)
                guard->changeShowIntersectionOnlyOnImages(value);
        });
    rows->addWidget(intersectionRow);
    QObject::connect(&notifier, &annotation_editor::CursorRayChangeNotifier::changed, body,
                     [guard, feature, intersection] {
                         if (!guard)
                             return;
                         feature->setValue(guard->featureConfig().featureEnabled);
                         intersection->setValue(
                             guard->featureConfig().showIntersectionOnlyOnImages);
                     });
    return body;
}

QWidget *projectionCorrectionBody(annotation_editor::EquidistantCompressionSettingsCubit &cubit,
                                  QWidget *parent)
{
    QPointer<annotation_editor::EquidistantCompressionSettingsCubit> guard(&cubit);
    return followingBody(
        &cubit,
        [guard](QWidget *body, QVBoxLayout *rows) {
            if (!guard)
                return;
            QStringList cameras = guard->knownCameraIds();
            cameras.sort();
            for (const QString &camera : cameras) {
                auto *row = settingsRow(body);
                UIKitCheckboxOptions options;
                options.value = guard->isEnabledForCamera(camera);
                options.onChanged = [guard, camera](bool) {
                    if (guard)
                        guard->toggleCamera(camera);
                };
                auto *box = new UIKitCheckbox(std::move(options), row);
                box->setObjectName(QStringLiteral("hv-datasets-sequences-projection-correction-") +
                                   camera);
                row->layout()->addWidget(box);
                auto *label = new QLabel(camera, row);
                label->setFont(UIKitTheme::ksBodySmall().font);
                static_cast<QHBoxLayout *>(row->layout())->addWidget(label, 1);
                rows->addWidget(row);
            }
        },
        parent);
}

} // namespace

double wallHeightForSliderPosition(int position)
{
    const double slider = static_cast<double>(position) / kWallHeightSteps;
    return std::max(annotation_editor::PointCloudPolylineRenderingSettingsCubit::kMinimumWallHeight,
                    slider * 2);
}

UIKitSectionTile *buildCameraControlsTypeTile(annotation_editor::CameraControlTypeCubit &cubit,
                                              QWidget *parent, bool allowJoystick)
{
    QPointer<annotation_editor::CameraControlTypeCubit> guard(&cubit);
    return settingsSection(
        QStringLiteral("Camera controls"),
        [guard, allowJoystick](QWidget *parent) -> QList<QWidget *> {
            if (!guard)
                return {};
            return {followingBody(
                guard.data(),
                [guard, allowJoystick](QWidget *body, QVBoxLayout *rows) {
                    if (!guard)
                        return;
                    const auto current = guard->state().controlType;
                    std::vector<std::tuple<CameraControlType, const char *, const char *>> choices =
                        {{CameraControlType::mouseAndKeyboard, "Mouse and Keyboard",
                          "mouseAndKeyboard"}};
                    if (allowJoystick)
                        choices.emplace_back(CameraControlType::joystick, "Joystick", "joystick");
                    choices.emplace_back(CameraControlType::touch, "Touch", "touch");
                    for (const auto &[type, title, name] : choices) {
                        rows->addWidget(radioRow(
                            QStringLiteral("hv-datasets-sequences-camera-control-type-radio-") +
                                QString::fromLatin1(name),
                            QString::fromLatin1(title), current == type,
                            [guard, type = type] {
                                if (guard)
                                    guard->changeControlType(type);
                            },
                            body));
                    }
                },
                parent)};
        },
        parent);
}

Viewer3dSettingsRightPanelView::Viewer3dSettingsRightPanelView(Viewer3dSettingsHolders holders,
                                                               QWidget *parent)
    : QWidget(parent), m_holders(holders)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-viewer3d-settings-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (auto *settings = m_holders.userSettings) {
        QPointer<annotation_editor::Viewer3dUserSettingsCubit> guard(settings);
        column->addWidget(settingsSection(
            QStringLiteral("Scroll behavior"),
            [guard](QWidget *parent) -> QList<QWidget *> {
                return guard ? QList<QWidget *>{scrollBehaviorBody(*guard, parent)}
                             : QList<QWidget *>{};
            },
            this));
    }
    if (auto *controls = m_holders.cameraControlType)
        column->addWidget(buildCameraControlsTypeTile(*controls, this));
    if (auto *opacity = m_holders.annotationOpacity) {
        QPointer<AnnotationOpacitySource> guard(opacity);
        column->addWidget(settingsSection(
            QStringLiteral("Annotations opacity"),
            [guard](QWidget *parent) -> QList<QWidget *> {
                return guard ? QList<QWidget *>{new AnnotationsOpacitySettings(*guard, parent)}
                             : QList<QWidget *>{};
            },
            this));
    }
    auto *polylineGroup = new QWidget(this);
    auto *polylineColumn = new QVBoxLayout(polylineGroup);
    polylineColumn->setContentsMargins(0, 0, 0, 0);
    polylineColumn->setSpacing(0);
    if (auto *rendering = m_holders.polylineRendering) {
        QPointer<annotation_editor::PointCloudPolylineRenderingSettingsCubit> guard(rendering);
        polylineColumn->addWidget(settingsSection(
            QStringLiteral("Polyline 3d rendering"),
            [guard](QWidget *parent) -> QList<QWidget *> {
                return guard ? QList<QWidget *>{polylineRenderingBody(*guard, parent)}
                             : QList<QWidget *>{};
            },
            polylineGroup));
    }
    if (auto *ray = m_holders.cursorRay) {
        QPointer<annotation_editor::CursorRayChangeNotifier> guard(ray);
        polylineColumn->addWidget(settingsSection(
            QStringLiteral("Cursor ray"),
            [guard](QWidget *parent) -> QList<QWidget *> {
                return guard ? QList<QWidget *>{cursorRayBody(*guard, parent)} : QList<QWidget *>{};
            },
            polylineGroup));
    }
    column->addWidget(polylineGroup);
    if (auto *angular = m_holders.angularFilter)
        column->addWidget(new AngularFovFilterSettingsView(*angular, this));
    if (auto *correction = m_holders.projectionCorrection) {
        QPointer<annotation_editor::EquidistantCompressionSettingsCubit> guard(correction);
        column->addWidget(settingsSection(
            QStringLiteral("Projection correction"),
            [guard](QWidget *parent) -> QList<QWidget *> {
                return guard ? QList<QWidget *>{projectionCorrectionBody(*guard, parent)}
                             : QList<QWidget *>{};
            },
            this));
    }
    column->addStretch(1);
}

void Viewer3dSettingsRightPanelView::expandAll()
{
    for (auto *tile : findChildren<UIKitSectionTile *>())
        tile->setExpanded(true);
}

} // namespace halvane::sequences
