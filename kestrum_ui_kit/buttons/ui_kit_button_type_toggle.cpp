#include "kestrum_ui_kit/buttons/ui_kit_button_type_toggle.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kButtonTypeTogglePadding = 16;
constexpr int kMark = 20;
constexpr int kButtonTypeToggleGap = 16;
const QColor kButtonTypeToggleOrange = QColor::fromRgba(0xFFFF5C00);
constexpr char32_t kCircleCheck = 0xF058;

// The lines of the text wrapped at the width, at most maxLines, the last one elided.
QStringList wrapped(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int consumed = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty()) {
        const QFontMetricsF metrics(font);
        lines.back() = metrics.elidedText(lines.back() + text.mid(consumed), Qt::ElideRight, width);
    }
    return lines;
}
} // namespace

UIKitButtonTypeToggle::UIKitButtonTypeToggle(std::function<void()> onPressed, QString text,
                                             bool isSelected, QWidget *child, QWidget *parent)
    : QWidget(parent), m_onPressed(std::move(onPressed)), m_text(std::move(text)),
      m_selected(isSelected), m_child(child)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (m_child && m_text.isEmpty()) {
        m_child->setParent(this);
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_child->show();
    } else if (m_child) {
        m_child->hide();
    }
}

void UIKitButtonTypeToggle::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QColor UIKitButtonTypeToggle::borderColor() const
{
    if (m_pressed)
        return UIKitColor::getTextColor(this);
    return m_selected ? kButtonTypeToggleOrange : UIKitColor::getWebBorderColor(this);
}

QColor UIKitButtonTypeToggle::markColor() const
{
    if (m_pressed)
        return UIKitColor::getTextColor(this);
    return m_selected ? kButtonTypeToggleOrange : UIKitColor::getWebBorderColor(this);
}

QRectF UIKitButtonTypeToggle::labelRect(int width) const
{
    return QRectF(kButtonTypeTogglePadding, kButtonTypeTogglePadding,
                  std::max(1, width - 2 * kButtonTypeTogglePadding - kButtonTypeToggleGap - kMark),
                  0);
}

int UIKitButtonTypeToggle::heightForWidth(int width) const
{
    if (m_text.isEmpty())
        return 2 * kButtonTypeTogglePadding + (m_child ? m_child->sizeHint().height() : 0);
    const TextStyle &style = UIKitTheme::ksButton();
    const auto lines = wrapped(m_text, style.font, labelRect(width).width(), kMaxLines);
    const double textHeight = lines.size() * QFontMetricsF(style.font).lineSpacing();
    return 2 * kButtonTypeTogglePadding +
           static_cast<int>(std::ceil(std::max<double>(textHeight, kMark)));
}

QSize UIKitButtonTypeToggle::sizeHint() const
{
    const int width = 500;
    return {width, heightForWidth(width)};
}

void UIKitButtonTypeToggle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child && m_text.isEmpty())
        m_child->setGeometry(rect().adjusted(kButtonTypeTogglePadding, kButtonTypeTogglePadding,
                                             -kButtonTypeTogglePadding, -kButtonTypeTogglePadding));
}

void UIKitButtonTypeToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(Qt::NoBrush);
    const double radius = std::min(box.height(), box.width()) / 2;
    painter.drawRoundedRect(box, radius, radius);
    if (m_text.isEmpty())
        return;
    const TextStyle &style = UIKitTheme::ksButton();
    const QColor text = UIKitColor::getTextColor(this);
    painter.setFont(style.font);
    painter.setPen(text);
    const QRectF label = labelRect(width());
    const double spacing = QFontMetricsF(style.font).lineSpacing();
    const auto lines = wrapped(m_text, style.font, label.width(), kMaxLines);
    const double top = (height() - lines.size() * spacing) / 2;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(label.left(), top + i * spacing, label.width(), spacing),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    const QRectF mark(width() - kButtonTypeTogglePadding - kMark, (height() - kMark) / 2.0, kMark,
                      kMark);
    if (m_selected) {
        UIKitIcon::solid(kCircleCheck).paint(painter, mark, kMark, markColor());
    } else {
        painter.setPen(QPen(markColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void UIKitButtonTypeToggle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void UIKitButtonTypeToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    if (inside && m_onPressed)
        m_onPressed();
    // A release outside is a cancelled tap.
    m_pressed = false;
    update();
}

void UIKitButtonTypeToggle::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_onPressed) {
        m_onPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kestrum::ui_kit
