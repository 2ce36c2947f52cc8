#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace kestrum::ui_kit {

enum class LoginType { customer, coworker };

struct LoginSplitScreenColors
{
    QColor gradientStart;
    QColor accent;
    QColor gradientEnd;

    [[nodiscard]] static LoginSplitScreenColors forType(LoginType type);
};

// One run of the hero headline and whether it is the highlighted phrase.
struct LoginHeadlineSpan
{
    QString text;
    bool highlighted = false;
    bool operator==(const LoginHeadlineSpan &) const = default;
};

struct LoginSplitScreenOptions
{
    LoginType loginType = LoginType::customer;
    QWidget *content = nullptr;          // the sign-in form, taken over
    QWidget *languageSelector = nullptr; // taken over
    std::function<void()> onSwitchLoginType;
    QString switchLabel;
    QString switchCaption;
    QString heroTitle;
    QString heroTitleHighlight;
    QString heroSubtitle;
    QString footerText;
    // A tap on the brand mark asks the owner to open the maker's site (a deployment value).
    std::function<void()> onBrandTapped;
};

// The sign-in page layout: from 1024 wide a coloured hero panel (brand mark, headline with its
// highlighted phrase, subtitle, footer) beside the form panel, 3 : 2 from 1280 and 1 : 1 below;
// narrower windows show the form panel alone. The bottom row holds the language selector and
// the link that switches between customer and coworker sign-in.
class LoginSplitScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit LoginSplitScreen(LoginSplitScreenOptions options, QWidget *parent = nullptr);

    // The headline split at the highlight: white text before the first occurrence (when not
    // empty), the highlight, white text after the last occurrence (when not empty).
    [[nodiscard]] static std::vector<LoginHeadlineSpan> headlineSpans(const QString &title,
                                                                      const QString &highlight);
    [[nodiscard]] static bool isWide(int width) { return width >= 1024; }
    // Hero : form flex for a width (0 : 1 when narrow).
    [[nodiscard]] static std::pair<int, int> flexFor(int width);

    [[nodiscard]] QWidget *heroPanel() const { return m_hero; }
    [[nodiscard]] QWidget *formPanel() const { return m_form; }
    [[nodiscard]] QWidget *switchLink() const { return m_switch; }
    [[nodiscard]] QLabel *headlineView() const { return m_headline; }
    [[nodiscard]] const LoginSplitScreenOptions &options() const { return m_options; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutPanels();

    LoginSplitScreenOptions m_options;
    QWidget *m_hero;
    QWidget *m_form;
    QWidget *m_formBox;
    QWidget *m_bottomRow;
    QWidget *m_switch;
    QLabel *m_headline = nullptr;
};

} // namespace kestrum::ui_kit
