#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kWaitlistPadding = 24;
constexpr int kHeadSpacing = 16;
constexpr double kLogomarkHeight = 24;
constexpr double kIllustrationHeight = 100;
constexpr int kWaitlistButtonHeight = 48;
const QColor kLogoutFill = QColor::fromRgba(0xFFA422E1);
const QString kIllustration = QStringLiteral("assets/waitlist.svg");

// A kit drawing shown at its height (its width follows the drawing's aspect ratio).
QLabel *drawing(const QString &asset, double height, QWidget *parent)
{
    auto *view = new QLabel(parent);
    const double ratio = parent ? parent->devicePixelRatioF() : 1.0;
    const QImage image =
        UIKitShapes::getShape(asset, std::nullopt, height, UIKitShapeFit::contain, ratio);
    view->setPixmap(QPixmap::fromImage(image));
    view->setFixedHeight(int(height));
    view->setAlignment(Qt::AlignCenter);
    return view;
}

QString cssColor(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}
} // namespace

UIKitWaitlist::UIKitWaitlist(UIKitWaitlistOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-waitlist"));
    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    UIKitWebModalBoxOptions box;
    box.backgroundColor = QColor(Qt::transparent);
    box.bordered = false;
    box.animationStyle = UIKitWebModalBoxAnimationStyle::none;
    m_card = new UIKitWebModalBox(buildContent(), box, this);
    m_card->setObjectName(QStringLiteral("hv-waitlist-card"));
    m_card->setFixedSize(kCardWidth, kCardHeight);
    centre->addWidget(m_card, 0, Qt::AlignCenter);
}

QUrl UIKitWaitlist::supportMailLink(const QString &address)
{
    // One local part and one domain, with nothing that could start a query ("?", "&"), a
    // fragment, a second recipient or a header line.
    static const QRegularExpression plainAddress(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (!plainAddress.match(address).hasMatch())
        return {};
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(address);
    return link;
}

QString UIKitWaitlist::logomarkAsset() const
{
    return UIKitTheme::isDarkMode(this) ? QStringLiteral("assets/marks/logomarkWhite.svg")
                                        : QStringLiteral("assets/marks/logomarkBlack.svg");
}

void UIKitWaitlist::contactSupport()
{
    const QUrl link = supportMailLink(m_options.supportAddress);
    if (link.isEmpty())
        return;
    if (m_options.openUrl)
        m_options.openUrl(link);
    else
        QDesktopServices::openUrl(link);
}

//   +------------- 300 x 350, frosted, 24 padding -------------+
//   |  logomark 24                                              |
//   |  16  "You're on the Waitlist"                             |
//   |  16  note with the support link (centred)                 |
//   |                  (space between)                          |
//   |  illustration 100                                         |
//   |                  (space between)                          |
//   |  [ LOGOUT ] full width, 48                                |
//   +-----------------------------------------------------------+
QWidget *UIKitWaitlist::buildContent()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("hv-waitlist-content"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kWaitlistPadding, kWaitlistPadding, kWaitlistPadding,
                               kWaitlistPadding);
    column->setSpacing(0);
    column->addWidget(buildHead(content));
    column->addStretch(1);
    QLabel *illustration = drawing(kIllustration, kIllustrationHeight, content);
    illustration->setObjectName(QStringLiteral("hv-waitlist-illustration"));
    column->addWidget(illustration);
    column->addStretch(1);
    UIKitTypedButtonOptions logout;
    logout.text = QStringLiteral("Logout");
    logout.onPressed = m_options.onLogout;
    logout.height = kWaitlistButtonHeight;
    logout.borderRadius = 4;
    logout.color = kLogoutFill;
    m_logout = makeButtonTypeOne(logout, content);
    m_logout->setObjectName(QStringLiteral("hv-waitlist-logout"));
    column->addWidget(m_logout);
    return content;
}

QWidget *UIKitWaitlist::buildHead(QWidget *parent)
{
    auto *head = new QWidget(parent);
    auto *column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHeadSpacing);
    QLabel *mark = drawing(logomarkAsset(), kLogomarkHeight, head);
    mark->setObjectName(QStringLiteral("hv-waitlist-logomark"));
    mark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The mark has no tap of its own, and the kit's zoom animator without a tap neither zooms
    // nor changes the cursor; its transform effect cannot be drawn inside the frosted card's
    // backdrop capture, so the mark stands on its own.
    column->addWidget(mark);

    const QColor text = UIKitColor::getTextColor(this);
    QLabel *title = makeTextLabel(QStringLiteral("You're on the Waitlist"),
                                  UIKitTheme::ksHeading3(), text, head);
    title->setObjectName(QStringLiteral("hv-waitlist-title"));
    column->addWidget(title);

    const QUrl link = supportMailLink(m_options.supportAddress);
    QString html = QStringLiteral("We'll email you when we have a spot for you.<br>"
                                  "<span style=\"font-weight:300\">Need help? Contact </span>");
    if (!link.isEmpty())
        html +=
            QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline\">%3</a>")
                .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(), cssColor(text),
                     m_options.supportAddress.toHtmlEscaped());
    m_note = makeTextLabel(QString(), UIKitTheme::ksBodyExtraSmall(),
                           UIKitColor::withOpacity(text, 0.75), head, 0, Qt::AlignCenter);
    m_note->setObjectName(QStringLiteral("hv-waitlist-note"));
    m_note->setTextFormat(Qt::RichText);
    m_note->setText(html);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_note->setOpenExternalLinks(false);
    connect(m_note, &QLabel::linkActivated, this, [this] { contactSupport(); });
    column->addWidget(m_note);
    return head;
}

} // namespace kestrum::ui_kit
