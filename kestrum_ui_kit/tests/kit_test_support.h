#pragma once

#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_core/time/clock.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kit_test {

using namespace std::chrono_literals;

// A shown window with a theme and a manual clock: kit widgets created inside it animate and
// wait on the clock the test advances.
struct KitWindow
{
    kestrum::core::ManualClock clock;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    explicit KitWindow(bool dark = false, QSize size = QSize(800, 600))
    {
        kestrum::ui_kit::UIKitScope::setClock(window.get(), clock);
        kestrum::ui_kit::UIKitTheme::install(window.get(),
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        window->setAutoFillBackground(true);
        window->resize(size);
        window->show();
        QApplication::processEvents();
    }

    void advance(std::chrono::milliseconds by) { clock.advance(by); }
    [[nodiscard]] QImage grab() const { return window->grab().toImage(); }
};

// A plain widget of a fixed preferred size, standing in for content a layout must make room for.
class SizedWidget final : public QWidget
{
public:
    explicit SizedWidget(QSize hint) : m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButtons buttons)
{
    const QPointF local(position);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    sendMouse(widget, QEvent::MouseButtonPress, at.x() < 0 ? widget->rect().center() : at,
              Qt::LeftButton);
}

inline void release(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    sendMouse(widget, QEvent::MouseButtonRelease, at.x() < 0 ? widget->rect().center() : at,
              Qt::NoButton);
}

inline void moveTo(QWidget *widget, QPoint at, bool pressed)
{
    sendMouse(widget, QEvent::MouseMove, at, pressed ? Qt::LeftButton : Qt::NoButton);
}

inline void enter(QWidget *widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QEnterEvent event(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

inline void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Pixel of a widget as shown in its window's grab.
inline QRgb pixelOf(const QImage &windowImage, const QWidget *widget, QPoint local)
{
    const QPoint at = widget->mapTo(widget->window(), local);
    return windowImage.pixel(at);
}

inline bool near(QRgb actual, QRgb expected, int tolerance = 6)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace kit_test
