#pragma once

#include "halvane/i18n/i18n_bloc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QObject;

namespace kestrum::ui_kit {
class KsDropdown;
}
namespace halvane::login {

// One UI language of the selector: its code and its name in that language.
struct LoginLanguage
{
    QString code;
    QString name;
};

// The small language dropdown of the login pages: the eleven UI languages, each in its own
// language, with the current one selected. Choosing one asks the app's I18nBloc for it.
//
// The bloc is given, or found on the first showing from the nearest ancestor it was installed
// on (installI18n); without one the selector shows the languages and changes nothing.
class LoginLanguageSelector final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 140;

    explicit LoginLanguageSelector(i18n::I18nBloc *bloc = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] static const std::vector<LoginLanguage> &languages();
    // Makes `bloc` reachable from every selector below `root`.
    static void installI18n(QObject *root, i18n::I18nBloc *bloc);
    [[nodiscard]] static i18n::I18nBloc *installedI18n(const QObject *object);

    [[nodiscard]] kestrum::ui_kit::KsDropdown *dropdown() const { return m_dropdown; }
    [[nodiscard]] i18n::I18nBloc *bloc() const { return m_bloc; }
    // What a pick of that language code does: nothing for an empty or unknown code.
    void choose(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void attach(i18n::I18nBloc *bloc);
    void rebuild(const QString &selectedCode);

    QPointer<i18n::I18nBloc> m_bloc;
    kestrum::ui_kit::KsDropdown *m_dropdown = nullptr;
};

} // namespace halvane::login
