#include "kestrum_ui_kit/dialogs/ks_alert_dialog.h"

#include "kestrum_ui_kit/banners/ui_kit_feedback_style.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kAlertDialogGlyphSize = 20;

class GlyphView final : public QWidget
{
public:
    GlyphView(UIKitIcon icon, QColor color, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_color(color)
    {
        setFixedSize(kAlertDialogGlyphSize, kAlertDialogGlyphSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(painter, QRectF(rect()), kAlertDialogGlyphSize, m_color);
    }

private:
    UIKitIcon m_icon;
    QColor m_color;
};

void colorAlertLabel(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
} // namespace

KsAlertDialog::KsAlertDialog(KsAlertDialogOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-alert-dialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(16);
    if (!glyph().isNull()) {
        m_glyph = new GlyphView(glyph(), glyphColor(), this);
        m_glyph->setObjectName(QStringLiteral("hv-alert-dialog-glyph"));
        header->addWidget(m_glyph, 0, Qt::AlignVCenter);
    }
    m_title = new QLabel(m_options.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(UIKitTheme::ksHeading4().font);
    header->addWidget(m_title, 1);
    column->addLayout(header);

    m_message = new QLabel(m_options.message);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setFont(UIKitTheme::ksBodyRegular().font);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_message);
    m_message->setAutoFillBackground(false); // setWidget turned it on
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    column->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    actions->addStretch(1);
    for (QWidget *action : m_options.actions)
        if (action)
            actions->addWidget(action);
    column->addLayout(actions);
    applyColors();
}

UIKitIcon KsAlertDialog::glyph() const
{
    if (!m_options.icon.isNull())
        return m_options.icon;
    return m_options.variant ? feedbackIcon(*m_options.variant) : UIKitIcon{};
}

QColor KsAlertDialog::glyphColor() const
{
    return m_options.variant ? feedbackColor(*m_options.variant) : QColor::fromRgba(0xFFD93636);
}

void KsAlertDialog::applyColors()
{
    colorAlertLabel(m_title, UIKitColor::getTextColor(this));
    colorAlertLabel(m_message, UIKitColor::getTextColor(this));
}

void KsAlertDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange ||
        (event->type() == QEvent::PaletteChange && m_title &&
         m_title->palette().color(QPalette::WindowText) != UIKitColor::getTextColor(this)))
        applyColors();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
