#include "kestrum_ui_kit/dialogs/ui_kit_bottom_sheet.h"

#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kButton = 48;

class SheetCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIKitColor::getAppCardColor(this));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

class Glyph final : public QWidget
{
public:
    explicit Glyph(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(kButton, kButton);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] QSize sizeHint() const override { return QSize(kButton, kButton); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        UIKitIcon::light(kit_icons::kXmark)
            .paint(painter, QRectF(rect()), 16, UIKitColor::getTextColor(this));
    }
};
} // namespace

UIKitBottomSheet::UIKitBottomSheet(UIKitBottomSheetTitle title, QWidget *content,
                                   std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_titleText(std::move(title))
{
    setObjectName(QStringLiteral("hv-bottom-sheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 16);
    m_card = new SheetCard(this);
    outer->addWidget(m_card);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(m_card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    cardLayout->addWidget(scroll);
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *spacer = new QWidget(column);
    spacer->setFixedSize(kButton, kButton);
    row->addWidget(spacer);
    m_title = new QLabel(m_titleText.title, column);
    m_title->setObjectName(QStringLiteral("hv-bottom-sheet-title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(1);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);
    m_close = new UIKitButtonTypeIcon(new Glyph, std::move(onClose), kButton, kButton, column);
    m_close->setObjectName(QStringLiteral("hv-bottom-sheet-close"));
    row->addWidget(m_close);
    columnLayout->addLayout(row);
    if (content)
        columnLayout->addWidget(content);
    columnLayout->addStretch(1);
    scroll->setWidget(column);
    column->setAutoFillBackground(false); // setWidget turned it on
    fitTitle();
}

int UIKitBottomSheet::titlePixelSize(const QString &title, int width)
{
    QFont font = UIKitTheme::ksHeading4().font;
    for (int size = 24; size > 12; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(title) <= width)
            return size;
    }
    return 12;
}

void UIKitBottomSheet::fitTitle()
{
    const int width = std::max(1, m_title->width());
    QFont font = UIKitTheme::ksHeading4().font;
    font.setPixelSize(titlePixelSize(m_titleText.title, width));
    m_title->setFont(font);
    m_title->setText(QFontMetricsF(font).elidedText(m_titleText.title, Qt::ElideRight, width));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, UIKitColor::getTextColor(this));
    m_title->setPalette(palette);
}

void UIKitBottomSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

void UIKitBottomSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange ||
        (event->type() == QEvent::PaletteChange && m_title &&
         m_title->palette().color(QPalette::WindowText) != UIKitColor::getTextColor(this)))
        fitTitle();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
