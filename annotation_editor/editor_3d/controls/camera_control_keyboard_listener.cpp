#include "annotation_editor/editor_3d/controls/camera_control_keyboard_listener.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"

#include "kestrum_core/time/clock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <utility>

namespace annotation_editor {

namespace {

constexpr double kKeyboardShiftMultiplier = 10;

// X11 keycodes (evdev code + 8) of the keys' positions on a US keyboard.
constexpr std::array<std::pair<quint32, CameraKey>, 16> kCameraKeyX11ScanCodes{{
    {25, CameraKey::w},
    {39, CameraKey::s},
    {38, CameraKey::a},
    {40, CameraKey::d},
    {24, CameraKey::q},
    {26, CameraKey::e},
    {111, CameraKey::arrowUp},
    {116, CameraKey::arrowDown},
    {113, CameraKey::arrowLeft},
    {114, CameraKey::arrowRight},
    {34, CameraKey::bracketLeft},
    {35, CameraKey::bracketRight},
    {86, CameraKey::numpadAdd},
    {21, CameraKey::equal},
    {82, CameraKey::numpadSubtract},
    {20, CameraKey::minus},
}};

bool cameraKeyScanCodesKnown()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::optional<CameraKey> cameraKeyOfKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_W:
        return CameraKey::w;
    case Qt::Key_S:
        return CameraKey::s;
    case Qt::Key_A:
        return CameraKey::a;
    case Qt::Key_D:
        return CameraKey::d;
    case Qt::Key_Q:
        return CameraKey::q;
    case Qt::Key_E:
        return CameraKey::e;
    case Qt::Key_Up:
        return CameraKey::arrowUp;
    case Qt::Key_Down:
        return CameraKey::arrowDown;
    case Qt::Key_Left:
        return CameraKey::arrowLeft;
    case Qt::Key_Right:
        return CameraKey::arrowRight;
    case Qt::Key_BracketLeft:
        return CameraKey::bracketLeft;
    case Qt::Key_BracketRight:
        return CameraKey::bracketRight;
    case Qt::Key_Plus:
        return keypad ? std::optional(CameraKey::numpadAdd) : std::nullopt;
    case Qt::Key_Equal:
        return CameraKey::equal;
    case Qt::Key_Minus:
        return keypad ? CameraKey::numpadSubtract : CameraKey::minus;
    default:
        return std::nullopt;
    }
}

bool cameraKeyIn(const std::set<CameraKey> &keys, std::initializer_list<CameraKey> wanted)
{
    for (const CameraKey key : wanted) {
        if (keys.contains(key))
            return true;
    }
    return false;
}

} // namespace

std::optional<CameraKey> cameraKeyOfEvent(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0 && cameraKeyScanCodesKnown()) {
        for (const auto &[scanCode, key] : kCameraKeyX11ScanCodes) {
            if (scanCode == event.nativeScanCode())
                return key;
        }
        return std::nullopt;
    }
    return cameraKeyOfKeyCode(event.key(), event.modifiers());
}

CameraControlKeyboardListener::CameraControlKeyboardListener(QWidget &host,
                                                             Viewer3dControllerCubit &controller,
                                                             kestrum::core::Clock &clock)
    : QObject(&host), m_controller(controller), m_ticker(clock.createTimer(this))
{
    host.setFocusPolicy(Qt::StrongFocus);
    host.installEventFilter(this);
    connect(m_ticker.get(), &kestrum::core::ClockTimer::timeout, this, [this] { tick(); });
}

CameraControlKeyboardListener::~CameraControlKeyboardListener() = default;

bool CameraControlKeyboardListener::tickerRunning() const
{
    return m_ticker->isActive();
}

bool CameraControlKeyboardListener::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto &keyEvent = static_cast<const QKeyEvent &>(*event);
        if (keyEvent.key() == Qt::Key_Shift)
            m_shiftHeld = event->type() == QEvent::KeyPress;
        else
            m_shiftHeld = keyEvent.modifiers().testFlag(Qt::ShiftModifier);
        if (handleKeyEvent(keyEvent, event->type() == QEvent::KeyPress))
            return true;
        break;
    }
    case QEvent::FocusOut:
        releaseAllKeys();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CameraControlKeyboardListener::handleKeyEvent(const QKeyEvent &event, bool pressed)
{
    const auto key = cameraKeyOfEvent(event);
    if (!key)
        return false;
    if (event.isAutoRepeat())
        return true;
    if (pressed) {
        m_activeKeys.insert(*key);
        if (m_activeKeys.size() == 1 && !m_ticker->isActive())
            m_ticker->start(std::chrono::milliseconds(kTickIntervalMs), false);
    } else {
        m_activeKeys.erase(*key);
        if (m_activeKeys.empty())
            m_ticker->stop();
    }
    return true;
}

void CameraControlKeyboardListener::releaseAllKeys()
{
    m_activeKeys.clear();
    m_shiftHeld = false;
    m_ticker->stop();
}

void CameraControlKeyboardListener::tick()
{
    if (cameraKeyIn(m_activeKeys, {CameraKey::w, CameraKey::s, CameraKey::a, CameraKey::d,
                                   CameraKey::q, CameraKey::e}))
        sendCameraMovementEvent();
    if (cameraKeyIn(m_activeKeys,
                    {CameraKey::arrowUp, CameraKey::arrowDown, CameraKey::arrowLeft,
                     CameraKey::arrowRight, CameraKey::bracketLeft, CameraKey::bracketRight}))
        sendCameraRotationEvent();
    if (cameraKeyIn(m_activeKeys, {CameraKey::numpadAdd, CameraKey::equal,
                                   CameraKey::numpadSubtract, CameraKey::minus}))
        sendMeshSizeChangeEvent();
}

double CameraControlKeyboardListener::calculateDelta(CameraKey positive, CameraKey negative,
                                                     double step) const
{
    if (m_activeKeys.contains(positive))
        return step;
    if (m_activeKeys.contains(negative))
        return -step;
    return 0;
}

void CameraControlKeyboardListener::sendCameraMovementEvent()
{
    double step = m_controller.state().cameraKeyboardBasedMovementSpeedWorldUnitsPerSec * 33 / 4000;
    if (m_shiftHeld)
        step *= kKeyboardShiftMultiplier;
    m_controller.moveCamera(calculateDelta(CameraKey::w, CameraKey::s, step),
                            calculateDelta(CameraKey::a, CameraKey::d, step),
                            calculateDelta(CameraKey::q, CameraKey::e, step));
}

void CameraControlKeyboardListener::sendCameraRotationEvent()
{
    const double step = m_shiftHeld ? kRotationStep * kKeyboardShiftMultiplier : kRotationStep;
    m_controller.rotateCamera(
        calculateDelta(CameraKey::arrowUp, CameraKey::arrowDown, step),
        calculateDelta(CameraKey::arrowLeft, CameraKey::arrowRight, step),
        calculateDelta(CameraKey::bracketLeft, CameraKey::bracketRight, step));
}

void CameraControlKeyboardListener::sendMeshSizeChangeEvent()
{
    double factor = 1;
    if (cameraKeyIn(m_activeKeys, {CameraKey::numpadAdd, CameraKey::equal}))
        factor = kPointScaleIncrease;
    else if (cameraKeyIn(m_activeKeys, {CameraKey::numpadSubtract, CameraKey::minus}))
        factor = kPointScaleDecrease;
    m_controller.changeLidarPointScale(factor);
}

} // namespace annotation_editor
