#include "kestrum_ui_kit/banners/ks_banner.h"

#include "kestrum_ui_kit/banners/ui_kit_feedback_style.h"
#include "kestrum_ui_kit/banners/ui_kit_banner_button.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr int kBannerPadH = 16;
constexpr int kBannerPadV = 8;
constexpr int kBannerGlyph = 18;
constexpr int kBannerGlyphGap = 8;
constexpr int kBannerActionGap = 12;
constexpr int kCloseGap = 8;
} // namespace

KsBanner::KsBanner(KsBannerOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-banner"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("hv-banner-message"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(UIKitTheme::ksLabelSmall().withWeight(600).font);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_message->setPalette(palette);
    build();
}

void KsBanner::setOptions(KsBannerOptions options)
{
    m_options = std::move(options);
    build();
}

QColor KsBanner::fillColor() const
{
    return feedbackColor(m_options.variant);
}

void KsBanner::build()
{
    delete m_action;
    m_action = nullptr;
    delete m_close;
    m_close = nullptr;
    m_message->setText(m_options.message);
    if (m_options.action) {
        auto *action =
            new UIKitBannerButton(m_options.action->label, m_options.action->onPressed, this);
        action->setObjectName(QStringLiteral("hv-banner-action"));
        m_action = action;
    }
    if (m_options.dismissible) {
        QPointer<KsBanner> self(this);
        auto *close = new UIKitBannerButton(
            UIKitIcon::solid(kit_icons::kXmark),
            [self] {
                if (self)
                    self->dismiss();
            },
            this);
        close->setObjectName(QStringLiteral("hv-banner-close"));
        m_close = close;
    }
    setVisible(!m_dismissed);
    layoutChildren();
    updateGeometry();
    update();
}

void KsBanner::dismiss()
{
    m_dismissed = true;
    hide();
    updateGeometry();
}

int KsBanner::heightForWidth(int width) const
{
    if (m_dismissed)
        return 0;
    int textWidth = width - 2 * kBannerPadH - kBannerGlyph - kBannerGlyphGap;
    int tallest = kBannerGlyph;
    if (m_action) {
        textWidth -= kBannerActionGap + m_action->width();
        tallest = std::max(tallest, m_action->height());
    }
    if (m_close) {
        textWidth -= kCloseGap + m_close->width();
        tallest = std::max(tallest, m_close->height());
    }
    const int text = m_message->heightForWidth(std::max(1, textWidth));
    return 2 * kBannerPadV + std::max(tallest, text);
}

QSize KsBanner::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 600;
    return QSize(width, heightForWidth(width));
}

void KsBanner::resizeEvent(QResizeEvent *event)
{
    layoutChildren();
    QWidget::resizeEvent(event);
}

void KsBanner::layoutChildren()
{
    const int inner = height() - 2 * kBannerPadV;
    int right = width() - kBannerPadH;
    if (m_close) {
        m_close->move(right - m_close->width(), kBannerPadV + (inner - m_close->height()) / 2);
        right -= m_close->width() + kCloseGap;
    }
    if (m_action) {
        m_action->move(right - m_action->width(), kBannerPadV + (inner - m_action->height()) / 2);
        right -= m_action->width() + kBannerActionGap;
    }
    const int left = kBannerPadH + kBannerGlyph + kBannerGlyphGap;
    m_message->setGeometry(left, kBannerPadV, std::max(0, right - left), std::max(0, inner));
}

void KsBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), fillColor());
    feedbackIcon(m_options.variant)
        .paint(painter,
               QRectF(kBannerPadH, (height() - kBannerGlyph) / 2.0, kBannerGlyph, kBannerGlyph),
               kBannerGlyph, Qt::white);
}

} // namespace kestrum::ui_kit
