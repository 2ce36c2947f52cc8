#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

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
