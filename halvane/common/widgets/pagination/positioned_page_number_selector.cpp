#include "halvane/common/widgets/pagination/positioned_page_number_selector.h"

#include "halvane/common/widgets/pagination/page_number_selector.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <limits>

namespace halvane::common {

int PositionedPageNumberSelector::pageCountFor(std::optional<qint64> totalItems)
{
    if (!totalItems || *totalItems <= kItemsPerPage)
        return 0;
    const qint64 pages = (*totalItems + kItemsPerPage - 1) / kItemsPerPage;
    return static_cast<int>(std::min<qint64>(pages, std::numeric_limits<int>::max()));
}

PositionedPageNumberSelector::PositionedPageNumberSelector(std::optional<qint64> totalItems,
                                                           int currentPage,
                                                           std::function<void(int)> onPageChanged,
                                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-common-positioned-page-number-selector"));
    const int pageCount = pageCountFor(totalItems);
    if (pageCount == 0) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_selector = new PageNumberSelector(kItemsPerPage, pageCount, currentPage,
                                        std::move(onPageChanged), this);
    row->addStretch(1);
    row->addWidget(m_selector);
    row->addStretch(1);
    setFixedHeight(PageNumberSelector::kHeight);
    if (parent)
        parent->installEventFilter(this);
    place();
}

bool PositionedPageNumberSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void PositionedPageNumberSelector::place()
{
    const QWidget *host = parentWidget();
    if (!host || !m_selector)
        return;
    setGeometry(0, host->height() - kBottomOffset - PageNumberSelector::kHeight, host->width(),
                PageNumberSelector::kHeight);
    raise();
}

} // namespace halvane::common
