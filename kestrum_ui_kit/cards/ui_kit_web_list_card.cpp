#include "kestrum_ui_kit/cards/ui_kit_web_list_card.h"

#include "kestrum_ui_kit/cards/linked_scroll_group.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <numeric>

namespace kestrum::ui_kit {

namespace {
const QColor kListCardPurple = QColor::fromRgba(0xFFA422E1);
}

UIKitWebListCard::UIKitWebListCard(WebListCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("webListCard"));
    if (m_options.highlightOnHover)
        setAttribute(Qt::WA_Hover);
    setCursor(m_options.mouseCursor);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);

    m_content = new QWidget(m_scroll->viewport());
    m_content->setObjectName(QStringLiteral("listRowContent"));
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    m_mark =
        new UIKitGlyphView(UIKitIcon::light(0xE122), 20, kListCardPurple, QSize(20, 20), m_content);
    m_mark->setObjectName(QStringLiteral("listRowMark"));
    row->addWidget(m_mark);
    row->addSpacing(8);

    auto *body = new UIKitPaintLayer(
        [this](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), m_options.backgroundColor.value_or(
                                               defaultButtonBaseColor(self, ButtonStatus::idle)));
            if (m_hovered) {
                painter.fillRect(self->rect(), UIKitColor::withOpacity(kListCardPurple, 0.1));
                painter.setPen(QPen(kListCardPurple, 1));
                painter.drawRect(QRectF(self->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
            }
        },
        m_content);
    body->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    body->setObjectName(QStringLiteral("listRowBody"));
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(8, 0, 0, 0);
    columns->setSpacing(0);
    const QList<int> stretched =
        m_options.stretchConfig ? m_options.stretchConfig->stretchedColumns : QList<int>();
    for (int i = 0; i < m_options.cells.size(); ++i) {
        auto *box = new QWidget(body);
        box->setObjectName(QStringLiteral("listRowColumn"));
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 16, 0);
        boxLayout->addWidget(m_options.cells[i], 0, Qt::AlignLeft | Qt::AlignVCenter);
        const bool stretches = stretched.contains(i);
        if (stretches) {
            box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        } else {
            box->setFixedWidth(static_cast<int>(std::lround(widthOf(i) + 16)));
        }
        if (i > 0 && stretched.isEmpty())
            columns->addStretch(1);
        columns->addWidget(box, stretches ? 1 : 0);
        m_columns.append(box);
    }
    row->addWidget(body, 1);
    m_scroll->setWidget(m_content);
    m_content->setFixedHeight(m_content->sizeHint().height());
    setFixedHeight(m_content->height());
    m_scroll->setFixedHeight(m_content->height());

    if (auto *controller = m_options.horizontalScrollConfig.controller) {
        controller->setParent(this);
        controller->attach(m_scroll->horizontalScrollBar());
    }
    m_taps = new UIKitTapRecognizer(body, {}, m_options.onDoubleTap);
    onHover(false);
}

UIKitWebListCard::~UIKitWebListCard() = default;

double UIKitWebListCard::widthOf(int index) const
{
    if (index < m_options.columnWidths.size())
        return std::max(0.0, m_options.columnWidths[index]);
    return m_options.cells.value(index) ? m_options.cells[index]->sizeHint().width() : 0.0;
}

double UIKitWebListCard::naturalWidth() const
{
    double sum = std::accumulate(m_options.columnWidths.begin(), m_options.columnWidths.end(), 0.0);
    for (int i = static_cast<int>(m_options.columnWidths.size()); i < m_options.cells.size(); ++i)
        sum += widthOf(i);
    return sum + 16.0 * m_options.cells.size() + 31.0;
}

QColor UIKitWebListCard::bodyFill() const
{
    return m_hovered ? UIKitColor::withOpacity(kListCardPurple, 0.1) : QColor(Qt::transparent);
}

void UIKitWebListCard::onHover(bool hovered)
{
    if (!m_options.highlightOnHover)
        hovered = false;
    m_hovered = hovered;
    // The mark keeps its space while invisible.
    QSizePolicy policy = m_mark->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_mark->setSizePolicy(policy);
    m_mark->setVisible(hovered);
    m_content->update();
    for (QWidget *child : m_content->findChildren<QWidget *>(QStringLiteral("listRowBody")))
        child->update();
}

void UIKitWebListCard::enterEvent(QEnterEvent *)
{
    onHover(true);
}

void UIKitWebListCard::leaveEvent(QEvent *)
{
    onHover(false);
}

void UIKitWebListCard::resizeEvent(QResizeEvent *)
{
    m_scroll->setGeometry(rect());
    const int width = static_cast<int>(std::max(naturalWidth(), double(this->width())));
    m_content->setFixedWidth(width);
}

} // namespace kestrum::ui_kit
