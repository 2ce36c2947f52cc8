#include "halvane/i18n/i18n_bloc.h"

#include "halvane/i18n/settings_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace halvane::i18n {

I18nBloc::I18nBloc(kestrum::common::Locale initialLocale, SettingsRepository &repository,
                   QObject *parent)
    : Bloc(I18nState{initialLocale}, parent), m_repository(repository),
      m_initialLocale(std::move(initialLocale))
{
    on<I18nAppStarted>([this](const I18nAppStarted &event, kestrum::core::Emitter<I18nState> emit) {
        return onAppStarted(event, std::move(emit));
    });
    on<I18nLanguageChanged>(
        [this](const I18nLanguageChanged &event, kestrum::core::Emitter<I18nState> emit) {
            return onLanguageChanged(event, std::move(emit));
        },
        kestrum::core::EventTransform::Sequential);
}

QCoro::Task<void> I18nBloc::onAppStarted(const I18nAppStarted &,
                                         kestrum::core::Emitter<I18nState> emit)
{
    QPointer<I18nBloc> self(this);
    std::optional<kestrum::common::Locale> stored;
    try {
        stored = co_await m_repository.getPreferredLanguage();
    } catch (...) {
        stored.reset();
    }
    if (!self || isClosed() || m_languageChosen)
        co_return;
    emit(I18nState{stored.value_or(m_initialLocale)});
}

QCoro::Task<void> I18nBloc::onLanguageChanged(const I18nLanguageChanged &event,
                                              kestrum::core::Emitter<I18nState> emit)
{
    QPointer<I18nBloc> self(this);
    m_languageChosen = true;
    const kestrum::common::Locale locale = event.locale;
    try {
        co_await m_repository.savePreferredLanguage(locale);
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
    if (!self || isClosed())
        co_return;
    emit(I18nState{locale});
}

} // namespace halvane::i18n
