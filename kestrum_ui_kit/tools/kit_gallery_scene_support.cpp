#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>

namespace kestrum::ui_kit::gallery {

Scene::Scene(bool dark, QSize size)
{
    UIKitScope::setClock(window.get(), clock);
    UIKitTheme::install(window.get(),
                        dark ? UIKitTheme::getDarkTheme() : UIKitTheme::getLightTheme());
    window->setAutoFillBackground(true);
    window->setFixedSize(size);
    window->show();
}

QImage Scene::grab()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    return window->grab().toImage();
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return makeTextLabel(text, UIKitTheme::ksLabelMedium(),
                         UIKitColor::getTextColorL600D400(parent), parent);
}

void hover(QWidget *widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QEnterEvent event(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

Swatch::Swatch(QSize size, QColor color, double radius) : m_color(color), m_radius(radius)
{
    setFixedSize(size);
}

void Swatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    if (m_radius == 0) {
        painter.setBrush(QColor::fromRgba(0xFF6FC1E0));
        for (int x = 0; x < width(); x += 16)
            painter.drawRect(QRect(x, 0, 8, height()));
    }
}

Caption::Caption(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    resize(760, 20);
    show();
}

void Caption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(UIKitTheme::ksLabelMedium().font);
    painter.setPen(UIKitColor::getTextColorL600D400(this));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

QStringList writeScenes(const QString &directory, std::span<const NamedScene> scenes)
{
    QDir().mkpath(directory);
    QStringList written;
    for (const NamedScene &scene : scenes) {
        for (const bool dark : {false, true}) {
            const QString path = QDir(directory).filePath(
                QStringLiteral("%1_%2.png")
                    .arg(QLatin1String(scene.name), dark ? "dark" : "light"));
            if (scene.render(dark).save(path))
                written.append(path);
        }
    }
    return written;
}

} // namespace kestrum::ui_kit::gallery
