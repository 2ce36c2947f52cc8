#include "kestrum_ui_kit/sign_in/login_split_screen.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr int kPad = 24;
constexpr int kFormMaxWidth = 448;
constexpr int kHeroTextMaxWidth = 480;
constexpr int kArrowSize = 16;
constexpr int kArrowGap = 8;
// Least room between the language selector and the switch link.
constexpr int kBottomRowGap = 16;

void colorSplitScreenLabel(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *makeLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(style.font);
    colorSplitScreenLabel(label, color);
    return label;
}

// Gradients of the login type under the branding column.
class HeroPanel final : public QWidget
{
public:
    HeroPanel(LoginSplitScreenColors colors, QWidget *parent) : QWidget(parent), m_colors(colors)
    {
        setObjectName(QStringLiteral("hv-login-hero"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient diagonal(rect().topLeft(), rect().bottomRight());
        diagonal.setColorAt(0, m_colors.gradientStart);
        diagonal.setColorAt(0.5, m_colors.accent);
        diagonal.setColorAt(1, m_colors.gradientEnd);
        painter.fillRect(rect(), diagonal);
        QLinearGradient shade(rect().topLeft(), rect().topRight());
        shade.setColorAt(0, QColor(0, 0, 0, 38));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), shade);
    }

private:
    LoginSplitScreenColors m_colors;
};

class FormPanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), UIKitTheme::isDarkMode(this) ? QColor::fromRgba(0xFF121212)
                                                              : QColor(Qt::white));
    }
};

// The caption and label of the switch link with a forward arrow; a click runs the callback.
class SwitchLink final : public QWidget
{
public:
    SwitchLink(const QString &caption, const QString &label, std::function<void()> onTap,
               QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("hv-login-switch"));
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kArrowGap);
        m_column = new QVBoxLayout;
        m_column->setSpacing(0);
        m_caption = makeLabel(caption, UIKitTheme::ksBodyExtraSmall(), Qt::gray, this);
        m_label = makeLabel(label, UIKitTheme::ksBodySmall().withWeight(500), Qt::black, this);
        m_caption->setAlignment(Qt::AlignRight);
        m_label->setAlignment(Qt::AlignRight);
        m_caption->setWordWrap(false);
        m_label->setWordWrap(false);
        m_column->addWidget(m_caption);
        m_column->addWidget(m_label);
        row->addLayout(m_column);
        m_arrow = new QWidget(this);
        m_arrow->setFixedSize(kArrowSize, kArrowSize);
        row->addWidget(m_arrow);
        applyColors();
    }

    // Keeps each text on one line while it fits in `width` beside the arrow; a longer one
    // wraps, right-aligned, within that room instead of running past the link's left edge.
    void fitWidth(int width)
    {
        const int textRoom = std::max(0, width - kArrowSize - kArrowGap);
        for (QLabel *label : {m_caption, m_label}) {
            const QMargins margins = label->contentsMargins();
            const int oneLine = label->fontMetrics()
                                    .boundingRect(QRect(), Qt::TextSingleLine, label->text())
                                    .width() +
                                margins.left() + margins.right();
            const bool wrap = oneLine > textRoom;
            label->setWordWrap(wrap);
            if (wrap) {
                label->setFixedWidth(textRoom);
            } else {
                label->setMinimumWidth(0);
                label->setMaximumWidth(QWIDGETSIZE_MAX);
            }
        }
        // Before the first showing the labels do not pass the change on to their layouts.
        m_column->invalidate();
        layout()->invalidate();
        updateGeometry();
    }

    void applyColors()
    {
        colorSplitScreenLabel(m_caption, UIKitColor::getForeground3(this));
        colorSplitScreenLabel(m_label, UIKitColor::getTextColor(this));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        UIKitIcon::solid(0xF061).paint(painter, QRectF(m_arrow->geometry()), 14,
                                       UIKitColor::getForeground3(this));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    QVBoxLayout *m_column;
    QLabel *m_caption;
    QLabel *m_label;
    QWidget *m_arrow;
};

class BrandMark final : public QLabel
{
public:
    BrandMark(std::function<void()> onTap, QWidget *parent)
        : QLabel(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("hv-login-brand"));
        setCursor(Qt::PointingHandCursor);
        const QImage mark = UIKitShapes::getShape(
            QStringLiteral("assets/marks/horizontalWhite.svg"), std::nullopt, 32);
        if (!mark.isNull()) {
            QImage faded(mark.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter painter(&faded);
            painter.setOpacity(0.9);
            painter.drawImage(0, 0, mark);
            painter.end();
            setPixmap(QPixmap::fromImage(faded));
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

LoginSplitScreenColors LoginSplitScreenColors::forType(LoginType type)
{
    if (type == LoginType::coworker)
        return {QColor::fromRgba(0xFF0D3B4C), QColor::fromRgba(0xFF6FC1E0),
                QColor::fromRgba(0xFF1A5568)};
    return {QColor::fromRgba(0xFF411854), QColor::fromRgba(0xFFA422E1),
            QColor::fromRgba(0xFF2D1B4E)};
}

std::vector<LoginHeadlineSpan> LoginSplitScreen::headlineSpans(const QString &title,
                                                               const QString &highlight)
{
    if (highlight.isEmpty() || !title.contains(highlight))
        return {{title, false}};
    const qsizetype first = title.indexOf(highlight);
    const qsizetype last = title.lastIndexOf(highlight);
    std::vector<LoginHeadlineSpan> spans;
    const QString before = title.left(first);
    if (!before.isEmpty())
        spans.push_back({before, false});
    spans.push_back({highlight, true});
    const QString after = title.mid(last + highlight.size());
    if (!after.isEmpty())
        spans.push_back({after, false});
    return spans;
}

std::pair<int, int> LoginSplitScreen::flexFor(int width)
{
    if (!isWide(width))
        return {0, 1};
    return width >= 1280 ? std::pair{3, 2} : std::pair{1, 1};
}

LoginSplitScreen::LoginSplitScreen(LoginSplitScreenOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-login-split-screen"));
    const LoginSplitScreenColors colors = LoginSplitScreenColors::forType(m_options.loginType);

    // Hero panel.
    m_hero = new HeroPanel(colors, this);
    auto *branding = new QVBoxLayout(m_hero);
    branding->setContentsMargins(48, 48, 48, 48);
    branding->setSpacing(0);
    branding->addWidget(new BrandMark(m_options.onBrandTapped, m_hero), 0, Qt::AlignLeft);
    branding->addStretch(1);
    m_headline = new QLabel(m_hero);
    m_headline->setObjectName(QStringLiteral("hv-login-headline"));
    m_headline->setTextFormat(Qt::RichText);
    m_headline->setWordWrap(true);
    m_headline->setMaximumWidth(kHeroTextMaxWidth);
    QFont headlineFont = UIKitTheme::ksHeading1().withWeight(600).font;
    headlineFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    m_headline->setFont(headlineFont);
    QString html;
    for (const LoginHeadlineSpan &span :
         headlineSpans(m_options.heroTitle, m_options.heroTitleHighlight)) {
        const QString color = span.highlighted ? colors.accent.name() : QStringLiteral("#ffffff");
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(color, span.text.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    }
    m_headline->setText(QStringLiteral("<div style=\"line-height:110%\">%1</div>").arg(html));
    branding->addWidget(m_headline);
    branding->addSpacing(16);
    auto *subtitle =
        makeLabel(m_options.heroSubtitle, UIKitTheme::ksBodyExtraLarge().withWeight(400),
                  UIKitColor::withOpacity(Qt::white, 0.7), m_hero);
    subtitle->setMaximumWidth(kHeroTextMaxWidth);
    branding->addWidget(subtitle);
    branding->addStretch(1);
    branding->addWidget(makeLabel(m_options.footerText, UIKitTheme::ksBodySmall().withWeight(500),
                                  UIKitColor::withOpacity(Qt::white, 0.6), m_hero));

    // Form panel: the form centred, padded and scrolling; the bottom row at its foot.
    m_form = new FormPanel(this);
    m_form->setObjectName(QStringLiteral("hv-login-form-panel"));
    auto *scroll = new QScrollArea(m_form);
    scroll->setObjectName(QStringLiteral("hv-login-form-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *centre = new QWidget;
    centre->setAutoFillBackground(false);
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(kPad, kPad, kPad, kPad);
    centreLayout->addStretch(1);
    m_formBox = m_options.content ? m_options.content : new QWidget;
    m_formBox->setParent(centre);
    centreLayout->addWidget(m_formBox, 0, Qt::AlignHCenter);
    centreLayout->addStretch(1);
    scroll->setWidget(centre);
    centre->setAutoFillBackground(false); // setWidget turned it on
    m_bottomRow = new QWidget(m_form);
    auto *bottom = new QHBoxLayout(m_bottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(kBottomRowGap);
    if (m_options.languageSelector) {
        m_options.languageSelector->setParent(m_bottomRow);
        bottom->addWidget(m_options.languageSelector, 0, Qt::AlignVCenter);
    }
    bottom->addStretch(1);
    m_switch = new SwitchLink(m_options.switchCaption, m_options.switchLabel,
                              m_options.onSwitchLoginType, m_bottomRow);
    bottom->addWidget(m_switch);
    layoutPanels();
}

void LoginSplitScreen::layoutPanels()
{
    const auto [heroFlex, formFlex] = flexFor(width());
    const int heroWidth = heroFlex == 0 ? 0 : width() * heroFlex / (heroFlex + formFlex);
    m_hero->setVisible(heroFlex > 0);
    m_hero->setGeometry(0, 0, heroWidth, height());
    m_form->setGeometry(heroWidth, 0, width() - heroWidth, height());
    // The form fills the padded width, at most 448 on the wide layout; the narrow one sets no
    // limit.
    const int available = std::max(0, m_form->width() - 2 * kPad);
    m_formBox->setFixedWidth(heroFlex > 0 ? std::min(kFormMaxWidth, available) : available);
    // The switch link gets the row less the selector; its texts wrap when that is too little,
    // and the row grows to their height.
    const int rowWidth = std::max(0, m_form->width() - 2 * kPad);
    int switchRoom = rowWidth;
    if (QWidget *selector = m_options.languageSelector) {
        const int selectorWidth =
            std::min(selector->maximumWidth(),
                     std::max(selector->minimumWidth(), selector->sizeHint().width()));
        switchRoom -= selectorWidth + kBottomRowGap;
    }
    static_cast<SwitchLink *>(m_switch)->fitWidth(std::max(0, switchRoom));
    QLayout *bottom = m_bottomRow->layout();
    bottom->invalidate();
    const int rowHeight = bottom->hasHeightForWidth() ? bottom->totalHeightForWidth(rowWidth)
                                                      : bottom->totalSizeHint().height();
    m_bottomRow->setGeometry(kPad, m_form->height() - kPad - rowHeight, rowWidth, rowHeight);
    if (auto *scroll = m_form->findChild<QScrollArea *>(QStringLiteral("hv-login-form-scroll")))
        scroll->setGeometry(0, 0, m_form->width(),
                            std::max(0, m_form->height() - 2 * kPad - rowHeight));
}

void LoginSplitScreen::resizeEvent(QResizeEvent *event)
{
    layoutPanels();
    QWidget::resizeEvent(event);
}

void LoginSplitScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        static_cast<SwitchLink *>(m_switch)->applyColors();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
