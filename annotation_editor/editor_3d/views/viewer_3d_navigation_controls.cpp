#include "annotation_editor/editor_3d/views/viewer_3d_navigation_controls.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/views/viewer_3d_joysticks.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/controls/press_and_hold_listener.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace annotation_editor {

namespace {

constexpr std::chrono::milliseconds kNavigationReportInterval{33};
constexpr char32_t kNavigationArrowUpGlyph = 0xf062;
constexpr char32_t kNavigationArrowDownGlyph = 0xf063;

kestrum::ui_kit::UIKitJoystickController *
makeNavigationJoystick(std::function<void(QPointF, int)> onDirection, QWidget *parent)
{
    kestrum::ui_kit::UIKitJoystickControllerOptions options;
    options.size = Viewer3dNavigationControls::kJoystickSize;
    options.updateInterval = kNavigationReportInterval;
    options.onDirectionChanged = std::move(onDirection);
    return new kestrum::ui_kit::UIKitJoystickController(std::move(options), parent);
}

kestrum::ui_kit::PressAndHoldListener *makeNavigationButton(kestrum::core::Clock &clock,
                                                            char32_t glyph,
                                                            std::function<void()> onTrigger,
                                                            const QString &name, QWidget *parent)
{
    kestrum::ui_kit::IconButtonOptions options;
    options.icon = kestrum::ui_kit::UIKitIcon::solid(glyph);
    options.color = kestrum::ui_kit::UIKitColor::getWhite(parent);
    options.size = Viewer3dNavigationControls::kButtonSize * 0.6;
    auto *icon = new kestrum::ui_kit::UIKitIconButton(options);
    icon->setFixedSize(Viewer3dNavigationControls::kButtonSize,
                       Viewer3dNavigationControls::kButtonSize);
    auto *listener = new kestrum::ui_kit::PressAndHoldListener(clock, kNavigationReportInterval,
                                                               std::move(onTrigger), icon, parent);
    listener->setObjectName(name);
    listener->setFixedSize(Viewer3dNavigationControls::kButtonSize,
                           Viewer3dNavigationControls::kButtonSize);
    return listener;
}

} // namespace

Viewer3dNavigationControls::Viewer3dNavigationControls(Viewer3dControllerCubit &controller,
                                                       kestrum::core::Clock &clock, QWidget &view)
    : QObject(&view)
{
    QPointer<Viewer3dControllerCubit> target(&controller);

    m_rotationJoystick = makeNavigationJoystick(
        [target](QPointF direction, int) {
            if (target && !target->isClosed())
                viewer_3d_joysticks::applyRotation(*target, direction);
        },
        nullptr);
    m_rotationJoystick->setObjectName(QStringLiteral("hv-viewer3d-rotation-joystick"));
    m_rotationOverlay = new DrawAboveReusable3dCanvasView(
        m_rotationJoystick, QStringLiteral("Camera rotation joystick"), &view);

    auto *movement = new QWidget;
    auto *column = new QVBoxLayout(movement);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *buttons = new QWidget(movement);
    buttons->setFixedWidth(kJoystickSize);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_upButton = makeNavigationButton(
        clock, kNavigationArrowUpGlyph,
        [target] {
            if (target && !target->isClosed())
                target->moveCamera(0, 0, viewer_3d_joysticks::kVerticalStep);
        },
        QStringLiteral("hv-viewer3d-move-up"), buttons);
    m_downButton = makeNavigationButton(
        clock, kNavigationArrowDownGlyph,
        [target] {
            if (target && !target->isClosed())
                target->moveCamera(0, 0, -viewer_3d_joysticks::kVerticalStep);
        },
        QStringLiteral("hv-viewer3d-move-down"), buttons);
    row->addWidget(m_upButton);
    row->addStretch();
    row->addWidget(m_downButton);
    column->addWidget(buttons);
    m_movementJoystick = makeNavigationJoystick(
        [target](QPointF direction, int tick) {
            if (target && !target->isClosed())
                viewer_3d_joysticks::applyMovement(*target, direction, tick);
        },
        movement);
    m_movementJoystick->setObjectName(QStringLiteral("hv-viewer3d-movement-joystick"));
    column->addWidget(m_movementJoystick);
    m_movementOverlay = new DrawAboveReusable3dCanvasView(
        movement, QStringLiteral("Camera movement joystick"), &view);
}

Viewer3dNavigationControls::~Viewer3dNavigationControls() = default;

QWidget *Viewer3dNavigationControls::rotationOverlay() const
{
    return m_rotationOverlay;
}

QWidget *Viewer3dNavigationControls::movementOverlay() const
{
    return m_movementOverlay;
}

void Viewer3dNavigationControls::place(QSize viewSize)
{
    const QSize rotation =
        m_rotationOverlay->sizeHint().expandedTo(m_rotationOverlay->minimumSizeHint());
    m_rotationOverlay->setGeometry(viewSize.width() - kEdgeMargin - rotation.width(),
                                   viewSize.height() - kEdgeMargin - rotation.height(),
                                   rotation.width(), rotation.height());
    const QSize movement =
        m_movementOverlay->sizeHint().expandedTo(m_movementOverlay->minimumSizeHint());
    m_movementOverlay->setGeometry(kEdgeMargin, viewSize.height() - kEdgeMargin - movement.height(),
                                   movement.width(), movement.height());
}

void Viewer3dNavigationControls::setVisible(bool visible)
{
    m_rotationOverlay->setVisible(visible);
    m_movementOverlay->setVisible(visible);
    if (visible) {
        m_rotationOverlay->raise();
        m_movementOverlay->raise();
    }
}

} // namespace annotation_editor
