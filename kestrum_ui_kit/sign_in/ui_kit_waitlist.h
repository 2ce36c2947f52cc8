#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

namespace kestrum::ui_kit {

class UIKitPushButton;
class UIKitWebModalBox;

struct UIKitWaitlistOptions
{
    std::function<void()> onLogout;
    // The support address is a deployment value; without a well-formed one the paragraph ends
    // after "Contact " with no link.
    QString supportAddress;
    // Opens the "mailto" link of the support address; none: the desktop's own handler.
    std::function<void(const QUrl &)> openUrl;
};

// The card a signed-in user on the wait list sees: a frosted 300 x 350 box centred in its area
// with the logomark, "You're on the Waitlist", a note with the support address, an illustration
// and the "Logout" button.
class UIKitWaitlist final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCardWidth = 300;
    static constexpr int kCardHeight = 350;

    explicit UIKitWaitlist(UIKitWaitlistOptions options, QWidget *parent = nullptr);

    // The "mailto" link of an address, or an empty URL when the address is not one plain
    // address (whitespace, several "@", or characters that would add headers to the mail).
    [[nodiscard]] static QUrl supportMailLink(const QString &address);

    [[nodiscard]] UIKitWebModalBox *card() const { return m_card; }
    [[nodiscard]] QLabel *note() const { return m_note; }
    [[nodiscard]] UIKitPushButton *logoutButton() const { return m_logout; }
    [[nodiscard]] QString logomarkAsset() const;
    // Follows the note's support link as a click on it would.
    void contactSupport();

private:
    QWidget *buildContent();
    QWidget *buildHead(QWidget *parent);

    UIKitWaitlistOptions m_options;
    UIKitWebModalBox *m_card = nullptr;
    QLabel *m_note = nullptr;
    UIKitPushButton *m_logout = nullptr;
};

} // namespace kestrum::ui_kit
