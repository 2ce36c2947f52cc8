#include "halvane/common/widgets/pagination/page_number_selector.h"

#include "halvane/common/widgets/pagination/page_navigation_button.h"

#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace halvane::common {

using namespace kestrum::ui_kit;

std::vector<PageNumberSelector::Entry> PageNumberSelector::entries(int pageCount, int currentPage)
{
    std::vector<Entry> row;
    if (pageCount <= 0)
        return row;
    // A current page outside 1..pageCount (a stale total, a hand-edited address) is drawn as
    // the nearest real page, so no button or arrow ever reports a page that does not exist.
    currentPage = std::clamp(currentPage, 1, pageCount);
    int first = 1;
    int last = pageCount;
    if (pageCount > 5) {
        if (currentPage - 2 < 1) {
            last = 5;
        } else if (currentPage + 2 > pageCount) {
            first = pageCount - 4;
        } else {
            first = currentPage - 2;
            last = currentPage + 2;
        }
    }
    row.push_back({Entry::Kind::previous, currentPage - 1, currentPage != 1, false});
    if (first > 1) {
        row.push_back({Entry::Kind::page, 1, true, currentPage == 1});
        if (first > 2)
            row.push_back({Entry::Kind::gap, 0, false, false});
    }
    for (int page = first; page <= last; ++page)
        row.push_back({Entry::Kind::page, page, true, page == currentPage});
    if (last < pageCount) {
        if (last < pageCount - 1)
            row.push_back({Entry::Kind::gap, 0, false, false});
        row.push_back({Entry::Kind::page, pageCount, true, currentPage == pageCount});
    }
    row.push_back({Entry::Kind::next, currentPage + 1, currentPage != pageCount, false});
    return row;
}

std::optional<int> PageNumberSelector::goToPage(const QString &text, int pageCount, int currentPage)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (!ok || page < 1 || page > pageCount || page == currentPage)
        return std::nullopt;
    return page;
}

PageNumberSelector::PageNumberSelector(int countPerPage, int pageCount, int currentPage,
                                       std::function<void(int)> onPageChanged, QWidget *parent)
    : QWidget(parent), m_pageCount(pageCount), m_currentPage(currentPage),
      m_onPageChanged(std::move(onPageChanged))
{
    if (pageCount > 0)
        m_currentPage = std::clamp(currentPage, 1, pageCount);
    setObjectName(QStringLiteral("hv-common-page-number-selector"));
    if (pageCount <= 0) {
        setFixedSize(0, 0);
        return;
    }
    setFixedHeight(kHeight);
    const QFont font = UIKitTheme::ksLabelSmall().withWeight(400).font;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    // The label and the go-to box belong to the wide layout: built always, shown by the width of
    // the window (until shown, by the width of the screen).
    const auto wideGap = [this] {
        auto *gap = new QWidget(this);
        gap->setFixedSize(40, 1);
        m_wideParts.push_back(gap);
        return gap;
    };
    auto *label = new QLabel(
        halvane::textsFor(this).pagination_countPerPage(QString::number(countPerPage)), this);
    label->setObjectName(QStringLiteral("hv-common-page-count-per-page"));
    label->setFont(font);
    m_wideParts.push_back(label);
    row->addWidget(label);
    row->addWidget(wideGap());
    for (const Entry &entry : entries(pageCount, m_currentPage)) {
        if (entry.kind == Entry::Kind::gap) {
            auto *gap = new QLabel(QStringLiteral("..."), this);
            gap->setObjectName(QStringLiteral("hv-common-page-gap"));
            gap->setFont(font);
            row->addWidget(gap);
            continue;
        }
        QString text = QString::number(entry.page);
        QString key = QStringLiteral("hv-common-page-%1").arg(entry.page);
        QFont contentFont = font;
        if (entry.kind != Entry::Kind::page) {
            const bool previous = entry.kind == Entry::Kind::previous;
            const UIKitIcon chevron = UIKitIcon::solid(previous ? 0xF053 : 0xF054);
            text = chevron.text();
            contentFont = chevron.font(11.2);
            key = previous ? QStringLiteral("hv-common-page-previous")
                           : QStringLiteral("hv-common-page-next");
        }
        auto *content = new QLabel(text);
        content->setFont(contentFont);
        content->setAlignment(Qt::AlignCenter);
        if (entry.selected) {
            QPalette palette = content->palette();
            palette.setColor(QPalette::WindowText, kestrum::ui_kit::UIKitColor::getWhite(this));
            content->setPalette(palette);
        }
        const int page = entry.page;
        auto *button = new PageNavigationButton(
            entry.enabled, entry.selected,
            [this, page] {
                if (m_onPageChanged)
                    m_onPageChanged(page);
            },
            content, this);
        button->setObjectName(key);
        row->addWidget(button);
    }
    row->addWidget(wideGap());
    m_goTo = new QLineEdit(this);
    m_goTo->setObjectName(QStringLiteral("hv-common-page-go-to"));
    m_goTo->setFixedSize(60, 35);
    m_goTo->setFont(font);
    m_goTo->setPlaceholderText(halvane::textsFor(this).pagination_goTo());
    QPalette hint = m_goTo->palette();
    QColor hintColor = UIKitColor::getTextColor(this);
    hintColor.setAlphaF(0.5);
    hint.setColor(QPalette::PlaceholderText, hintColor);
    m_goTo->setPalette(hint);
    m_goTo->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_goTo, &QLineEdit::returnPressed, this, &PageNumberSelector::submitGoTo);
    row->addWidget(m_goTo);
    m_wideParts.push_back(m_goTo);
    const QScreen *screen = this->screen();
    setMediaWidth(screen ? screen->availableGeometry().width() : kWideFrom);
}

void PageNumberSelector::setMediaWidth(int width)
{
    const bool wide = width >= kWideFrom;
    for (QWidget *part : m_wideParts)
        part->setVisible(wide);
}

bool PageNumberSelector::isWideLayout() const
{
    return m_goTo && !m_goTo->isHidden();
}

void PageNumberSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_pageCount <= 0)
        return;
    if (QWidget *top = window(); top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    setMediaWidth(window()->width());
}

bool PageNumberSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        setMediaWidth(m_watchedWindow->width());
    return QWidget::eventFilter(watched, event);
}

void PageNumberSelector::submitGoTo()
{
    if (!m_goTo || m_goTo->isHidden())
        return;
    const std::optional<int> page = goToPage(m_goTo->text(), m_pageCount, m_currentPage);
    if (page && m_onPageChanged)
        m_onPageChanged(*page);
}

void PageNumberSelector::paintEvent(QPaintEvent *)
{
    if (m_pageCount <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = UIKitColor::getAppCanvasColor(this);
    fill.setAlphaF(0.5);
    QPainterPath pill;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Frosted glass under the half-transparent fill.
    UIKitBlur::paintBackdrop(painter, this, box, 10, box.height() / 2);
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, fill);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.drawPath(pill);
}

} // namespace halvane::common
