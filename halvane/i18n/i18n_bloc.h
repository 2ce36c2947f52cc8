#pragma once

#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/state/bloc.h"

#include <variant>

namespace halvane::i18n {

class SettingsRepository;

// The UI language that the root view installs and the language selectors show.
struct I18nState
{
    kestrum::common::Locale locale;

    bool operator==(const I18nState &) const = default;
};

// Sent once by the root composition right after creating the bloc.
struct I18nAppStarted
{
};

// Sent by a language selector with the chosen supported locale.
struct I18nLanguageChanged
{
    kestrum::common::Locale locale;
};

using I18nEvent = std::variant<I18nAppStarted, I18nLanguageChanged>;

// Holds the UI language: starts with the initial locale, restores the stored choice at
// start and stores every new choice.
//
// A choice is published after it has been stored. When storing fails the failure is
// reported and the choice is still published, so it holds for the rest of the run; the next
// start then restores whatever was stored before. Choices are handled one at a time, in the
// order they were made; a choice made before the stored language has been read wins over it.
class I18nBloc final : public kestrum::core::Bloc<I18nEvent, I18nState>
{
public:
    I18nBloc(kestrum::common::Locale initialLocale, SettingsRepository &repository,
             QObject *parent = nullptr);

private:
    QCoro::Task<void> onAppStarted(const I18nAppStarted &event,
                                   kestrum::core::Emitter<I18nState> emit);
    QCoro::Task<void> onLanguageChanged(const I18nLanguageChanged &event,
                                        kestrum::core::Emitter<I18nState> emit);

    SettingsRepository &m_repository;
    kestrum::common::Locale m_initialLocale;
    bool m_languageChosen = false;
};

} // namespace halvane::i18n
