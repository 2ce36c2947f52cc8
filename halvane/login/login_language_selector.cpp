#include "halvane/login/login_language_selector.h"

#include "halvane/i18n/i18n_bloc.h"

#include "kestrum_ui_kit/inputs/ks_dropdown.h"

#include <QHBoxLayout>
#include <QVariant>

namespace halvane::login {

namespace {

constexpr const char *kI18nProperty = "halvaneLoginI18nBloc";

} // namespace

const std::vector<LoginLanguage> &LoginLanguageSelector::languages()
{
    static const std::vector<LoginLanguage> list = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("es"), QStringLiteral("Espa\u00f1ol")},
        {QStringLiteral("fr"), QStringLiteral("Fran\u00e7ais")},
        {QStringLiteral("ht"), QStringLiteral("Krey\u00f2l Ayisyen")},
        {QStringLiteral("ja"), QStringLiteral("\u65e5\u672c\u8a9e")},
        {QStringLiteral("ko"), QStringLiteral("\ud55c\uad6d\uc5b4")},
        {QStringLiteral("ru"), QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439")},
        {QStringLiteral("si"), QStringLiteral("\u0dc3\u0dd2\u0d82\u0dc4\u0dbd")},
        {QStringLiteral("sw"), QStringLiteral("Kiswahili")},
        {QStringLiteral("zh"), QStringLiteral("\u4e2d\u6587")},
    };
    return list;
}

void LoginLanguageSelector::installI18n(QObject *root, i18n::I18nBloc *bloc)
{
    if (root)
        root->setProperty(kI18nProperty, QVariant::fromValue(QPointer<QObject>(bloc)));
}

i18n::I18nBloc *LoginLanguageSelector::installedI18n(const QObject *object)
{
    for (; object; object = object->parent()) {
        const QVariant value = object->property(kI18nProperty);
        if (value.isValid())
            return static_cast<i18n::I18nBloc *>(value.value<QPointer<QObject>>().data());
    }
    return nullptr;
}

LoginLanguageSelector::LoginLanguageSelector(i18n::I18nBloc *bloc, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-login-language-selector"));
    setFixedWidth(kWidth);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild(QStringLiteral("en"));
    if (bloc)
        attach(bloc);
}

void LoginLanguageSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bloc)
        attach(installedI18n(this));
}

void LoginLanguageSelector::attach(i18n::I18nBloc *bloc)
{
    if (!bloc || m_bloc)
        return;
    m_bloc = bloc;
    rebuild(bloc->state().locale.languageCode);
    bloc->listen(this,
                 [this](const i18n::I18nState &state) { rebuild(state.locale.languageCode); });
}

void LoginLanguageSelector::choose(const QString &code)
{
    if (code.isEmpty() || !m_bloc)
        return;
    const auto &all = languages();
    if (std::none_of(all.begin(), all.end(),
                     [&](const LoginLanguage &l) { return l.code == code; }))
        return;
    m_bloc->add(
        i18n::I18nLanguageChanged{kestrum::common::Locale{code, std::nullopt, std::nullopt}});
}

void LoginLanguageSelector::rebuild(const QString &selectedCode)
{
    kestrum::ui_kit::KsDropdownOptions options;
    options.size = kestrum::ui_kit::KsDropdownSize::sm;
    options.value = selectedCode;
    for (const LoginLanguage &language : languages())
        options.items.push_back({language.code, language.name});
    QPointer<LoginLanguageSelector> self(this);
    options.onChanged = [self](const QVariant &value) {
        if (self)
            self->choose(value.toString());
    };
    auto *dropdown = new kestrum::ui_kit::KsDropdown(std::move(options), this);
    dropdown->setObjectName(QStringLiteral("hv-login-language-dropdown"));
    if (m_dropdown) {
        layout()->replaceWidget(m_dropdown, dropdown);
        m_dropdown->hide();
        m_dropdown->deleteLater();
    } else {
        layout()->addWidget(dropdown);
    }
    m_dropdown = dropdown;
}

} // namespace halvane::login
