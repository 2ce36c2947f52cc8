#include "kestrum_ui_kit/inputs/ks_text_field.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/inputs/ks_text_editing_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
const QColor kTextFieldRed = QColor::fromRgba(0xFFD93636);
const QColor kTextFieldGrey = QColor::fromRgba(0xFFB8BABF);
constexpr int kAffixMinWidth = 36;

// The outlined, filled box of the field; the field tells it its look.
class FieldBox final : public QWidget
{
public:
    using QWidget::QWidget;
    KsTextFieldLook look;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double inset = look.outlineWidth / 2.0;
        painter.setPen(QPen(look.outline, look.outlineWidth));
        painter.setBrush(look.fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
    }
};

Qt::InputMethodHints hintsFor(KsTextInputType type)
{
    switch (type) {
    case KsTextInputType::number:
        return Qt::ImhFormattedNumbersOnly;
    case KsTextInputType::phone:
        return Qt::ImhDialableCharactersOnly;
    case KsTextInputType::emailAddress:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case KsTextInputType::url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    case KsTextInputType::datetime:
        return Qt::ImhDate | Qt::ImhTime;
    case KsTextInputType::multiline:
        return Qt::ImhMultiLine;
    case KsTextInputType::name:
    case KsTextInputType::text:
        break;
    }
    return Qt::ImhNone;
}

void setTextColor(QWidget *widget, const QColor &color, const QColor &placeholder = {})
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::WindowText, color);
    if (placeholder.isValid())
        palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Base, Qt::transparent);
    widget->setPalette(palette);
}
} // namespace

KsTextField::KsTextField(KsTextFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    if (m_options.controller) {
        m_controller = m_options.controller;
    } else {
        m_controller =
            new KsTextEditingController(m_options.initialValue.value_or(QString()), this);
        m_ownsController = true;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    buildBox();
    column->addWidget(m_box);
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText); // helper and error texts, often a server message
    m_message->setWordWrap(true);
    m_message->setFont(UIKitTheme::ksBodyExtraSmall().font);
    column->addWidget(m_message);
    m_opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacity);

    if (m_input)
        connect(m_input, &QLineEdit::textEdited, this, &KsTextField::editorTextEdited);
    if (m_multiInput)
        connect(m_multiInput, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_multiInput->toPlainText();
            if (m_controller && text != m_controller->text())
                editorTextEdited(text);
        });
    connect(m_controller, &KsTextEditingController::textChanged, this,
            &KsTextField::showControllerText);
    showControllerText(m_controller->text());

    if (m_options.focusNode) {
        m_focusNode = m_options.focusNode;
    } else {
        m_focusNode = new KsFocusNode(this);
        m_ownsFocusNode = true;
    }
    connect(m_focusNode, &KsFocusNode::focusChanged, this, &KsTextField::setFocused);
    m_focusNode->attach(editor());
    m_focused = m_focusNode->hasFocus();
    applyLook();
}

KsTextField::~KsTextField()
{
    if (m_controller && !m_ownsController)
        disconnect(m_controller, nullptr, this, nullptr);
    if (m_focusNode && !m_ownsFocusNode) {
        disconnect(m_focusNode, nullptr, this, nullptr);
        m_focusNode->detach(editor());
    }
}

QWidget *KsTextField::editor() const
{
    return m_input ? static_cast<QWidget *>(m_input) : static_cast<QWidget *>(m_multiInput);
}

void KsTextField::editorTextEdited(const QString &text)
{
    if (m_controller)
        m_controller->setText(text);
    if (m_options.onChanged)
        m_options.onChanged(text);
}

void KsTextField::showControllerText(const QString &text)
{
    if (m_input && m_input->text() != text)
        m_input->setText(text);
    if (m_multiInput && m_multiInput->toPlainText() != text)
        m_multiInput->setPlainText(text);
}

void KsTextField::buildBox()
{
    const KsTextFieldMetrics metrics = KsTextFieldMetrics::of(m_options.size);
    auto *box = new FieldBox(this);
    m_box = box;
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(metrics.horizontalPadding, metrics.verticalPadding,
                              metrics.horizontalPadding, metrics.verticalPadding);
    inner->setSpacing(2);
    const bool hasLabel = m_options.label && !m_options.label->isEmpty();
    if (hasLabel) {
        m_label = new QLabel(*m_options.label, box);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(KsTextFieldMetrics::labelStyle(m_options.size).font);
        inner->addWidget(m_label);
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_options.prefixIcon) {
        m_options.prefixIcon->setParent(box);
        m_options.prefixIcon->setMinimumWidth(kAffixMinWidth);
        row->addWidget(m_options.prefixIcon);
    }
    if (m_options.prefixText) {
        m_prefixText = new QLabel(*m_options.prefixText, box);
        m_prefixText->setTextFormat(Qt::PlainText);
        m_prefixText->setFont(KsTextFieldMetrics::textStyle(m_options.size).font);
        row->addWidget(m_prefixText);
    }
    const QFont font = KsTextFieldMetrics::textStyle(m_options.size).font;
    const bool multiLine = m_options.maxLines > 1;
    QWidget *editor = nullptr;
    if (multiLine) {
        m_multiInput = new QPlainTextEdit(box);
        m_multiInput->setFrameShape(QFrame::NoFrame);
        m_multiInput->setFont(font);
        m_multiInput->document()->setDocumentMargin(0);
        m_multiInput->setTabChangesFocus(true);
        m_multiInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QFontMetrics metrics(font);
        m_multiInput->setFixedHeight(metrics.lineSpacing() * m_options.maxLines + 2);
        editor = m_multiInput;
    } else {
        m_input = new QLineEdit(box);
        m_input->setFrame(false);
        m_input->setFont(font);
        m_input->setTextMargins(0, 0, 0, 0);
        editor = m_input;
    }
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->setInputMethodHints(
        hintsFor(multiLine ? KsTextInputType::multiline : m_options.keyboardType));
    editor->installEventFilter(this);
    row->addWidget(editor, 1);
    if (m_options.suffix) {
        m_options.suffix->setParent(box);
        m_options.suffix->setMinimumWidth(kAffixMinWidth);
        row->addWidget(m_options.suffix);
    }
    inner->addLayout(row);
    if (!hasLabel && !multiLine) {
        // A field without a label has the height of the kit's control of its size.
        box->setFixedHeight(metrics.compactHeight);
        inner->setContentsMargins(metrics.horizontalPadding, 0, metrics.horizontalPadding, 0);
    }
}

void KsTextField::setOptions(KsTextFieldOptions options)
{
    // Prefix, suffix, label and size are fixed at creation; the rest follows the owner.
    const bool ownText = m_ownsController && options.initialValue != m_options.initialValue;
    m_options.initialValue = options.initialValue;
    m_options.hintText = options.hintText;
    m_options.errorText = options.errorText;
    m_options.helperText = options.helperText;
    m_options.enabled = options.enabled;
    m_options.readOnly = options.readOnly;
    m_options.onChanged = std::move(options.onChanged);
    m_options.obscureText = options.obscureText;
    if (ownText) {
        const QString wanted = m_options.initialValue.value_or(QString());
        if (m_controller->text() != wanted)
            m_controller->setText(wanted);
    }
    applyLook();
}

KsTextFieldLook KsTextField::look() const
{
    return KsTextFieldLook::of(m_options.enabled, m_options.readOnly,
                               m_options.errorText.has_value(), m_focused,
                               UIKitTheme::isDarkMode(this));
}

QColor KsTextField::inputTextColor() const
{
    return m_options.enabled ? UIKitColor::getForeground1(this) : kTextFieldGrey;
}

QColor KsTextField::labelColor() const
{
    return m_options.errorText ? kTextFieldRed : UIKitColor::getTextColorL600D400(this);
}

void KsTextField::applyLook()
{
    const KsTextFieldLook current = look();
    static_cast<FieldBox *>(m_box)->look = current;
    m_box->update();
    m_opacity->setOpacity(current.opacity);
    m_opacity->setEnabled(current.opacity < 1);
    QWidget *input = editor();
    input->setEnabled(current.editable);
    input->setFocusPolicy(current.editable ? Qt::StrongFocus : Qt::NoFocus);
    if (m_input) {
        m_input->setReadOnly(m_options.readOnly);
        m_input->setEchoMode(m_options.obscureText ? QLineEdit::Password : QLineEdit::Normal);
        m_input->setPlaceholderText(m_options.hintText.value_or(QString()));
    } else {
        // A multi-line editor never hides its text.
        m_multiInput->setReadOnly(m_options.readOnly);
        m_multiInput->setPlaceholderText(m_options.hintText.value_or(QString()));
    }
    setTextColor(input, inputTextColor(), kTextFieldGrey);
    if (m_prefixText)
        setTextColor(m_prefixText, UIKitColor::getForeground1(this));
    if (m_label)
        setTextColor(m_label, labelColor());
    if (m_options.errorText) {
        m_message->setText(*m_options.errorText);
        setTextColor(m_message, kTextFieldRed);
        m_message->show();
    } else if (m_options.helperText) {
        m_message->setText(*m_options.helperText);
        setTextColor(m_message, UIKitColor::getTextColorL600D400(this));
        m_message->show();
    } else {
        m_message->clear();
        m_message->hide();
    }
}

void KsTextField::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    applyLook();
}

bool KsTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Focus reaches the field through its focus node (which watches the editor).
    return QWidget::eventFilter(watched, event);
}

void KsTextField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && m_message && !m_applying) {
        m_applying = true;
        applyLook();
        m_applying = false;
    }
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
