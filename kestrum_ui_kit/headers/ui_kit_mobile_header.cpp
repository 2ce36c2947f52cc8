#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"

#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kBlurSigma = 10;
constexpr int kLeadingSlot = 56;
constexpr int kTitleMinSize = 12;
constexpr char32_t kArrowLeft = 0xF060;
constexpr double kBackButtonSide = 48;
constexpr double kBadgeSize = 40;
constexpr double kBadgeIconSize = 20;
} // namespace

UIKitMobileHeader::UIKitMobileHeader(UIKitMobileHeaderOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-mobile-header"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Painting order: flexible space, then the toolbar's pieces and the bottom above it.
    if (!m_options.title && m_options.flexibleSpace) {
        m_flexibleSpace = m_options.flexibleSpace;
        m_flexibleSpace->setParent(this);
    } else if (m_options.flexibleSpace) {
        // A title takes the flexible space's place; the unused widget is still ours to delete.
        m_options.flexibleSpace->setParent(this);
        m_options.flexibleSpace->hide();
    }
    for (QWidget *child : {m_options.titleWidget, m_options.leading, m_options.bottom}) {
        if (child)
            child->setParent(this);
    }
    m_leading = m_options.leading;
    m_builtDark = UIKitTheme::isDarkMode(this);
    rebuildBackButton();
    rebuildTitle();
    layoutChildren();
}

QWidget *UIKitMobileHeader::makeBackButton(std::function<void()> onPressed, const QWidget *context,
                                           QWidget *parent)
{
    AppBarButtonOptions badge;
    badge.icon = UIKitIcon::light(kArrowLeft);
    badge.iconColor = UIKitColor::getTextColor(context);
    badge.size = kBadgeSize;
    badge.iconSize = kBadgeIconSize;
    auto *arrow = new UIKitAppBarButton(badge);
    auto *button = new UIKitButtonTypeIcon(arrow, std::move(onPressed), kBackButtonSide,
                                           kBackButtonSide, parent);
    button->setObjectName(QStringLiteral("hv-mobile-header-back"));
    return button;
}

// The default back button is ours: it is made again when the mode in force may have changed,
// so its arrow keeps the text colour.
void UIKitMobileHeader::rebuildBackButton()
{
    if (m_options.leading || !m_options.onBack)
        return;
    if (m_leading) {
        m_leading->hide();
        m_leading->deleteLater();
    }
    const auto onBack = m_options.onBack;
    m_leading = makeBackButton([onBack] { onBack(); }, this, this);
}

int UIKitMobileHeader::preferredHeight() const
{
    return int(std::lround(std::max(0.0, m_options.appBarHeight)));
}

QSize UIKitMobileHeader::sizeHint() const
{
    return {0, preferredHeight()};
}

UIKitStatusBarStyle UIKitMobileHeader::statusBarStyle() const
{
    return m_options.systemOverlayStyle.value_or(defaultStatusBarStyle(this));
}

QRect UIKitMobileHeader::toolbarRect() const
{
    const int bottomHeight =
        m_options.bottom ? std::max(0, m_options.bottom->sizeHint().height()) : 0;
    const int room = std::max(0, height() - bottomHeight);
    return {0, 0, width(), std::min(kToolbarHeight, room)};
}

void UIKitMobileHeader::rebuildTitle()
{
    if (m_title) {
        m_title->hide();
        m_title->deleteLater();
    }
    m_title = nullptr;
    if (!m_options.title)
        return;
    m_title = new UIKitAutoSizeText(m_options.title->toUpper(), UIKitTheme::ksButton(),
                                    UIKitColor::getTextColor(this), 1, kTitleMinSize, this,
                                    Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("hv-mobile-header-title"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->show();
}

void UIKitMobileHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        // The title and the back arrow are drawn in the text colour of the mode in force.
        const bool dark = UIKitTheme::isDarkMode(this);
        if (dark != m_builtDark) {
            m_builtDark = dark;
            rebuildTitle();
            rebuildBackButton();
            layoutChildren();
        }
        update();
    }
}

void UIKitMobileHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void UIKitMobileHeader::layoutChildren()
{
    const QRect toolbar = toolbarRect();
    if (m_flexibleSpace) {
        m_flexibleSpace->setGeometry(rect());
        m_flexibleSpace->show();
        m_flexibleSpace->lower();
    }
    if (QWidget *leading = m_leading.data()) {
        const QSize size = leading->sizeHint().boundedTo(QSize(kLeadingSlot, toolbar.height()));
        leading->setGeometry((kLeadingSlot - size.width()) / 2,
                             toolbar.top() + (toolbar.height() - size.height()) / 2, size.width(),
                             size.height());
        leading->show();
    }
    const QRect middle = toolbar.adjusted(kLeadingSlot, 0, -kLeadingSlot, 0);
    if (QWidget *titleWidget = m_options.titleWidget) {
        const QSize size = titleWidget->sizeHint().boundedTo(middle.size()).expandedTo(QSize(0, 0));
        titleWidget->setGeometry(middle.left() + (middle.width() - size.width()) / 2,
                                 middle.top() + (middle.height() - size.height()) / 2, size.width(),
                                 size.height());
        titleWidget->show();
    }
    if (m_title) {
        // Centred on both axes: the text takes its own height at the slot's width.
        const int titleHeight =
            middle.isValid() ? std::min(middle.height(), m_title->heightForWidth(middle.width()))
                             : 0;
        m_title->setGeometry(middle.left(), middle.top() + (middle.height() - titleHeight) / 2,
                             std::max(0, middle.width()), titleHeight);
    }
    if (QWidget *bottom = m_options.bottom) {
        const int bottomHeight = std::max(0, bottom->sizeHint().height());
        bottom->setGeometry(0, toolbar.bottom() + 1, width(), bottomHeight);
        bottom->show();
    }
}

void UIKitMobileHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    UIKitBlur::paintBackdrop(painter, this, QRectF(rect()), kBlurSigma, 0);
    painter.fillRect(rect(), m_options.backgroundColor);
}

} // namespace kestrum::ui_kit
