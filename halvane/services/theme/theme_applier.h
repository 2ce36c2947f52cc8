#pragma once

#include "halvane/services/theme/theme_bloc.h"

#include <QObject>
#include <QPointer>

class QPalette;
class QWidget;

namespace halvane::services {

// The system appearance: Qt 6.4 has no colour-scheme query, so it is read from the
// application palette the platform gives (a window darker than its text is dark).
[[nodiscard]] bool isSystemAppearanceDark(const QPalette &palette);
[[nodiscard]] bool isSystemAppearanceDark();

// Whether a mode shows the dark theme, given the system appearance.
[[nodiscard]] bool themeModeIsDark(ThemeMode mode, bool systemDark);

// Installs the kit's light or dark theme on a region after the theme state, and again when the
// system appearance changes while the mode follows the system.
class ThemeApplier final : public QObject
{
    Q_OBJECT
public:
    // The region must outlive nothing: the applier stops when it goes.
    ThemeApplier(ThemeBloc &bloc, QWidget *region, QObject *parent = nullptr);

    [[nodiscard]] bool isDarkApplied() const { return m_dark; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(ThemeMode mode);

    ThemeBloc &m_bloc;
    QPointer<QWidget> m_region;
    bool m_dark = false;
    bool m_applied = false;
};

} // namespace halvane::services
