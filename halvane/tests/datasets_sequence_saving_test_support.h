#pragma once

#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace halvane_test {

// A shown window under an English catalogue, for the viewer's saving views and dialogs.
class SequenceSavingWindowTest : public ::testing::Test
{
protected:
    SequenceSavingWindowTest()
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        m_scope = new halvane::i18n::LocalizationScope(&window);
        m_scope->setLocale(
            kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        window.resize(1000, 700);
        window.show();
    }
    ~SequenceSavingWindowTest() override
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    }

    void setDarkMode(bool dark)
    {
        kestrum::ui_kit::UIKitTheme::install(&window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        QCoreApplication::processEvents();
    }

    // Writes the widget as a PNG into the folder named by HALVANE_SAVING_SHOTS, when set, for a
    // look at the light and dark forms.
    static void saveShot(QWidget &widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("HALVANE_SAVING_SHOTS");
        if (dir.isEmpty())
            return;
        (void)kestrum::ui_kit::UIKitFonts::ensureLoaded();
        // Dialog boxes fade and slide in: let the entrance finish first.
        testing_support::waitUntil([] { return false; }, 600);
        widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QWidget window;

private:
    halvane::i18n::LocalizationScope *m_scope = nullptr;
};

// Notifications and snackbars the viewer's saving code would show, in order.
struct ShownSaveMessages
{
    std::vector<std::pair<QString, QString>> errors;
    std::vector<std::pair<QString, QString>> successes;
};

} // namespace halvane_test
