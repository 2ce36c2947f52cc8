#pragma once

#include "kestrum_core/time/clock.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

class QLabel;

namespace kestrum::ui_kit::gallery {

// A fixed-size themed window on a manual clock, for one gallery picture.
struct Scene
{
    core::ManualClock clock;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    Scene(bool dark, QSize size);

    // Puts widget into the window at geometry and shows it.
    template <typename W> W *place(W *widget, QRect geometry)
    {
        widget->setParent(window.get());
        widget->setGeometry(geometry);
        widget->show();
        return widget;
    }

    // Lets posted layout and paint work settle, then grabs the window.
    QImage grab();
};

// A section caption: one line in the label style, dimmed text colour.
QLabel *caption(const QString &text, QWidget *parent);

// Sends the widget a pointer entering its centre (hover states).
void hover(QWidget *widget);

// A filled rounded rectangle (placeholder shapes, cards); with no radius, striped.
class Swatch final : public QWidget
{
public:
    Swatch(QSize size, QColor color, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_radius;
};

// Text painted by a plain widget (section captions over a whole scene), 760 x 20, shown.
class Caption final : public QWidget
{
public:
    Caption(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

struct NamedScene
{
    const char *name;
    std::function<QImage(bool dark)> render;
};

// Renders every scene in light and dark mode to "<name>_<mode>.png" in directory (made if
// missing); returns the paths written.
QStringList writeScenes(const QString &directory, std::span<const NamedScene> scenes);

} // namespace kestrum::ui_kit::gallery
