#include "kestrum_ui_kit/inputs/search_text_field.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace kestrum::ui_kit {

namespace {
constexpr char32_t kMagnifier = 0xF002;
constexpr char32_t kXMark = 0xF00D;
} // namespace

SearchTextField::SearchTextField(SearchTextFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    m_input = new QLineEdit(this);
    m_input->setFrame(false);
    m_input->installEventFilter(this);
    m_input->setText(m_options.initialText);
    m_hasText = !m_input->text().isEmpty();
    connect(m_input, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_options.searchOnChange && m_options.onSearch)
            m_options.onSearch(text);
        m_hasText = !text.isEmpty();
        m_clear->setVisible(m_hasText);
        layoutChildren();
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSearch)
            m_options.onSearch(m_input->text());
    });
    IconButtonOptions clearOptions;
    clearOptions.icon = UIKitIcon::light(kXMark);
    clearOptions.size = m_options.iconSize;
    clearOptions.onPressed = [this] { clear(); };
    m_clear = new UIKitIconButton(clearOptions, this);
    m_clear->setVisible(m_hasText);
    if (m_options.focusNode) {
        m_focusNode = m_options.focusNode;
    } else {
        m_focusNode = new KsFocusNode(this);
        m_ownsFocusNode = true;
    }
    connect(m_focusNode, &KsFocusNode::focusChanged, this, &SearchTextField::setFocused);
    m_focusNode->attach(m_input);
    m_focused = m_focusNode->hasFocus();
    applyStyle();
    setFixedHeight(qRound(m_options.height));
}

SearchTextField::~SearchTextField()
{
    // A caller's node outlives the field: unbind it so it reports no focus and can be reused.
    if (m_focusNode && !m_ownsFocusNode) {
        disconnect(m_focusNode, nullptr, this, nullptr);
        m_focusNode->detach(m_input);
    }
}

void SearchTextField::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    update();
}

void SearchTextField::setOptions(SearchTextFieldOptions options)
{
    const bool newText = options.initialText != m_options.initialText;
    m_options = std::move(options);
    setFixedHeight(qRound(m_options.height));
    applyStyle();
    if (newText)
        m_input->setText(m_options.initialText);
    layoutChildren();
}

void SearchTextField::clear()
{
    m_input->clear();
    if (m_options.onSearch)
        m_options.onSearch(QString());
}

QColor SearchTextField::searchIconColor() const
{
    if (m_options.iconColor)
        return *m_options.iconColor;
    if (m_focused)
        return UIKitColor::getTextColor(this);
    return UIKitTheme::isDarkMode(this) ? QColor(Qt::white) : QColor::fromRgba(0xFF292C33);
}

void SearchTextField::applyStyle()
{
    const bool dark = UIKitTheme::isDarkMode(this);
    const TextStyle text = m_options.textStyle.value_or(UIKitTheme::ksBodyRegular());
    m_input->setFont(text.font);
    m_input->setPlaceholderText(m_options.hintText.value_or(QStringLiteral("Search")));
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Text, text.color.value_or(UIKitColor::getTextColor(this)));
    const TextStyle hint = m_options.hintStyle.value_or(
        UIKitTheme::ksBodySmall().withColor(QColor::fromRgba(dark ? 0xFF9C9FA6 : 0xFFB8BABF)));
    palette.setColor(QPalette::PlaceholderText, hint.color.value_or(QColor::fromRgba(0xFFB8BABF)));
    palette.setColor(QPalette::Base, Qt::transparent);
    m_input->setPalette(palette);
    if (m_options.contentPadding)
        m_input->setTextMargins(*m_options.contentPadding);
    IconButtonOptions clearOptions;
    clearOptions.icon = UIKitIcon::light(kXMark);
    clearOptions.size = m_options.iconSize;
    clearOptions.color = dark ? QColor(Qt::white) : QColor::fromRgba(0xFF292C33);
    clearOptions.onPressed = [this] { clear(); };
    m_clear->setOptions(clearOptions);
}

QSize SearchTextField::sizeHint() const
{
    return {240, qRound(m_options.height)};
}

void SearchTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void SearchTextField::layoutChildren()
{
    const int side = qRound(m_options.height);
    const int clearWidth = m_hasText ? side : 0;
    m_input->setGeometry(side, 1, std::max(0, width() - side - clearWidth - side / 4),
                         height() - 2);
    m_clear->setGeometry(width() - side, 0, side, side);
}

void SearchTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.setBrush(UIKitColor::getAppToolbarColor(this));
    painter.drawRoundedRect(box, radius, radius);
    // The input area's fill, tinted while hovered.
    QColor fill = m_options.fillColor.value_or(
        UIKitTheme::isDarkMode(this) ? QColor::fromRgba(0xFF121212) : QColor(Qt::white));
    QPainterPath clip;
    clip.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(box);
    if (m_hovered && m_options.hoverColor) {
        painter.setBrush(*m_options.hoverColor);
        painter.drawRect(box);
    }
    painter.setClipping(false);
    const double side = m_options.height;
    UIKitIcon::light(kMagnifier)
        .paint(painter, QRectF(0, 0, side, side), m_options.iconSize, searchIconColor());
}

bool SearchTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input) {
        switch (event->type()) {
        case QEvent::Enter:
            m_hovered = true;
            update();
            break;
        case QEvent::Leave:
            m_hovered = false;
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
