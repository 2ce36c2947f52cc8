#include "halvane/services/theme/theme_applier.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace halvane::services {

bool isSystemAppearanceDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

bool isSystemAppearanceDark()
{
    return isSystemAppearanceDark(QGuiApplication::palette());
}

bool themeModeIsDark(ThemeMode mode, bool systemDark)
{
    switch (mode) {
    case ThemeMode::dark:
        return true;
    case ThemeMode::light:
        return false;
    case ThemeMode::system:
        break;
    }
    return systemDark;
}

ThemeApplier::ThemeApplier(ThemeBloc &bloc, QWidget *region, QObject *parent)
    : QObject(parent), m_bloc(bloc), m_region(region)
{
    apply(bloc.state().mode);
    bloc.listen(this, [this](const ThemeState &state) { apply(state.mode); });
    if (qApp)
        qApp->installEventFilter(this);
}

bool ThemeApplier::eventFilter(QObject *watched, QEvent *event)
{
    // The platform announces a new appearance with an application palette change.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange &&
        m_bloc.state().mode == ThemeMode::system)
        apply(ThemeMode::system);
    return QObject::eventFilter(watched, event);
}

void ThemeApplier::apply(ThemeMode mode)
{
    if (!m_region)
        return;
    const bool dark = themeModeIsDark(mode, isSystemAppearanceDark());
    if (m_applied && dark == m_dark)
        return;
    m_applied = true;
    m_dark = dark;
    kestrum::ui_kit::UIKitTheme::install(m_region,
                                         dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                              : kestrum::ui_kit::UIKitTheme::getLightTheme());
}

} // namespace halvane::services
