#include "halvane/datasets/sequences/view/widgets/sequence_navigation_tips_dialog.h"

#include "halvane/i18n/s.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h>
#include <kestrum_ui_kit/icons/ui_kit_icon.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::sequences {

namespace {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

constexpr int kNavTipsKeyCapSize = 35;
constexpr int kNavTipsWideKeyCapWidth = 70;
constexpr int kNavTipsGroupGap = 32;

// Font Awesome code points of the caps.
constexpr char32_t kNavTipsPlus = 0xF067;
constexpr char32_t kNavTipsMinus = 0xF068;
constexpr char32_t kNavTipsChevronLeft = 0xF053;
constexpr char32_t kNavTipsChevronRight = 0xF054;
constexpr char32_t kNavTipsBracketLeft = 0x5B;
constexpr char32_t kNavTipsBracketRight = 0x5D;
constexpr char32_t kNavTipsArrowUp = 0xF062;
constexpr char32_t kNavTipsArrowDown = 0xF063;
constexpr char32_t kNavTipsArrowLeft = 0xF060;
constexpr char32_t kNavTipsArrowRight = 0xF061;

NavigationTipKey navTipsIcon(char32_t glyph)
{
    return {QString(), glyph};
}

NavigationTipKey navTipsText(QString text)
{
    return {std::move(text), 0};
}

QLabel *navTipsLabel(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font);
    return label;
}

// The whole-window layer of the dialog: the box in its centre; a click beside it closes.
class NavTipsLayer final : public QWidget
{
public:
    NavTipsLayer(kestrum::ui_kit::KsDialogRoute &route, QWidget *box) : m_route(&route), m_box(box)
    {
        setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips-layer"));
        box->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int width = std::min(SequenceNavigationTipsView::kWidth, this->width());
        const int height = std::min(SequenceNavigationTipsView::kHeight, this->height());
        m_box->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width,
                           height);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_box->geometry().contains(event->position().toPoint()) && m_route)
            m_route->close();
    }

private:
    QPointer<kestrum::ui_kit::KsDialogRoute> m_route;
    QWidget *m_box;
};

} // namespace

std::vector<NavigationTip> sequenceNavigationTips(const S &texts)
{
    const auto shift = navTipsText(texts.sequenceViewer_navTips_shiftKey());
    return {
        {texts.sequenceViewer_navTips_increasePointSize(), {{navTipsIcon(kNavTipsPlus)}}, false},
        {texts.sequenceViewer_navTips_reducePointSize(), {{navTipsIcon(kNavTipsMinus)}}, true},
        {texts.sequenceViewer_navTips_previousFrame(), {{navTipsIcon(kNavTipsChevronLeft)}}, false},
        {texts.sequenceViewer_navTips_nextFrame(), {{navTipsIcon(kNavTipsChevronRight)}}, true},
        {texts.sequenceViewer_navTips_firstFrame(),
         {{shift, navTipsIcon(kNavTipsChevronLeft)}},
         false},
        {texts.sequenceViewer_navTips_lastFrame(),
         {{shift, navTipsIcon(kNavTipsChevronRight)}},
         true},
        {texts.sequenceViewer_navTips_increaseMovementSpeed(), {{shift}}, true},
        {texts.sequenceViewer_navTips_cameraRotation(),
         {{navTipsIcon(kNavTipsBracketLeft), navTipsIcon(kNavTipsArrowUp),
           navTipsIcon(kNavTipsBracketRight)},
          {navTipsIcon(kNavTipsArrowLeft), navTipsIcon(kNavTipsArrowDown),
           navTipsIcon(kNavTipsArrowRight)}},
         true},
        {texts.sequenceViewer_navTips_cameraMovement(),
         {{navTipsText(QStringLiteral("Q")), navTipsText(QStringLiteral("W")),
           navTipsText(QStringLiteral("E"))},
          {navTipsText(QStringLiteral("A")), navTipsText(QStringLiteral("S")),
           navTipsText(QStringLiteral("D"))}},
         false},
    };
}

SequenceNavigationTipKeyCap::SequenceNavigationTipKeyCap(NavigationTipKey key, QWidget *parent)
    : QWidget(parent), m_key(std::move(key))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips-key"));
    setFixedSize(sizeHint());
}

QSize SequenceNavigationTipKeyCap::sizeHint() const
{
    const bool wide = m_key.glyph == 0 && m_key.text.size() > 7;
    return {wide ? kNavTipsWideKeyCapWidth : kNavTipsKeyCapSize, kNavTipsKeyCapSize};
}

void SequenceNavigationTipKeyCap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.drawPath(path);
    const QColor text = UIKitColor::getTextColor(this);
    if (m_key.glyph != 0) {
        kestrum::ui_kit::UIKitIcon::light(m_key.glyph).paint(painter, box, 14, text);
        return;
    }
    painter.setFont(UIKitTheme::ksLabelMedium().font);
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, m_key.text);
}

SequenceNavigationTipsView::SequenceNavigationTipsView(const S &texts, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto heading = UIKitTheme::ksHeading4();
    heading.font.setBold(true);
    auto *title = navTipsLabel(texts.common_keyboardShortcuts(), heading, this);
    title->setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips-title"));
    column->addWidget(title);
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    column->addWidget(m_divider);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips-list"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget(scroll);
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (const auto &tip : sequenceNavigationTips(texts)) {
        auto *row = new QHBoxLayout;
        row->addWidget(navTipsLabel(tip.text, UIKitTheme::ksBodyRegular(), list), 1,
                       Qt::AlignVCenter);
        auto *caps = new QVBoxLayout;
        caps->setSpacing(4);
        for (const auto &line : tip.lines) {
            auto *capsLine = new QHBoxLayout;
            capsLine->setSpacing(4);
            capsLine->addStretch(1);
            for (const auto &key : line)
                capsLine->addWidget(new SequenceNavigationTipKeyCap(key, list));
            caps->addLayout(capsLine);
        }
        row->addLayout(caps);
        rows->addLayout(row);
        if (tip.gapAfter)
            rows->addSpacing(kNavTipsGroupGap);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    // The box's surface shows through the list.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

void SequenceNavigationTipsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QColor text = UIKitColor::getTextColor(this);
    for (auto *label : findChildren<QLabel *>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::Window, UIKitColor::getWebBorderColor(this));
    m_divider->setPalette(dividerPalette);
}

kestrum::ui_kit::KsDialogRoute *showSequenceNavigationTips(const QWidget *context)
{
    if (!context)
        return nullptr;
    const auto texts = S::maybeOf(context).value_or(S::current());
    kestrum::ui_kit::KsDialogOptions options;
    options.framed = false;
    auto *route = kestrum::ui_kit::showKsDialog(
        [texts](kestrum::ui_kit::KsDialogRoute &opened) -> QWidget * {
            kestrum::ui_kit::UIKitWebModalBoxOptions boxOptions;
            boxOptions.animationStyle = kestrum::ui_kit::UIKitWebModalBoxAnimationStyle::none;
            auto *box = new kestrum::ui_kit::UIKitWebModalBox(new SequenceNavigationTipsView(texts),
                                                              boxOptions);
            box->setObjectName(QStringLiteral("hv-datasets-sequences-navigation-tips-box"));
            return new NavTipsLayer(opened, box);
        },
        context, kestrum::ui_kit::KsDialogSize::md, options);
    if (route)
        route->setObjectName(QStringLiteral("SequenceNavigationTips"));
    return route;
}

} // namespace halvane::sequences
