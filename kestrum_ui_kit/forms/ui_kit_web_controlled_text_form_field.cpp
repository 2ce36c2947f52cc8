#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
const QColor kControlledTextFormFieldRed = QColor::fromRgba(0xFFD93636);
constexpr int kControlledTextFormFieldPadding = 12;
} // namespace

ControlledTextFormFieldLook ControlledTextFormFieldLook::of(const std::optional<QColor> &accent,
                                                            bool hasError, bool dark)
{
    ControlledTextFormFieldLook look;
    // The resting outline is the theme's, whatever the accent.
    look.restingOutline = QColor::fromRgba(dark ? 0xFF2A2A2A : 0xFFE8E8E8);
    look.focusedOutline = accent.value_or(QColor::fromRgba(0xFFA422E1));
    look.cursor = look.focusedOutline;
    look.errorText = dark ? kControlledTextFormFieldRed : QColor::fromRgba(0xFF540404);
    if (hasError) {
        look.restingOutline = kControlledTextFormFieldRed;
        look.focusedOutline = kControlledTextFormFieldRed;
    }
    return look;
}

UIKitWebControlledTextFromField::UIKitWebControlledTextFromField(
    ControlledTextFormFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kControlledTextFormFieldPadding, 4, kControlledTextFormFieldPadding, 4);
    const QFont font = [] {
        QFont f;
        f.setPixelSize(UIKitTheme::ksBodySmall().pixelSize());
        return f;
    }();
    const QString initial = m_options.initialValue.value_or(QString());
    if (m_options.obscureText) {
        m_single = new QLineEdit(initial, this);
        m_single->setEchoMode(QLineEdit::Password);
        m_single->setFrame(false);
        m_single->setFont(font);
        m_single->setPlaceholderText(m_options.hintText.value_or(QString()));
        if (m_options.inputFormatter) {
            m_options.inputFormatter->setParent(m_single);
            m_single->setValidator(m_options.inputFormatter);
        }
        connect(m_single, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (m_options.onChanged)
                m_options.onChanged(text);
        });
        row->addWidget(m_single, 1);
    } else {
        m_multi = new QPlainTextEdit(initial, this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setFont(font);
        m_multi->setPlaceholderText(m_options.hintText.value_or(QString()));
        m_multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        if (m_options.inputFormatter)
            m_options.inputFormatter->setParent(m_multi);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_options.inputFormatter) {
                // Reject edits the formatter does not accept by restoring the last good text.
                QString candidate = m_multi->toPlainText();
                int position = 0;
                if (m_options.inputFormatter->validate(candidate, position) ==
                    QValidator::Invalid) {
                    const QSignalBlocker block(m_multi);
                    m_multi->setPlainText(property("lastGood").toString());
                    m_multi->moveCursor(QTextCursor::End);
                    return;
                }
            }
            setProperty("lastGood", m_multi->toPlainText());
            fitHeight();
            if (m_options.onChanged)
                m_options.onChanged(m_multi->toPlainText());
        });
        setProperty("lastGood", initial);
        row->addWidget(m_multi, 1);
    }
    editor()->setEnabled(m_options.enabled);
    editor()->installEventFilter(this);
    if (m_options.suffixIcon) {
        m_options.suffixIcon->setParent(this);
        row->addWidget(m_options.suffixIcon);
    }
    column->addLayout(row);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(UIKitTheme::ksBodyExtraSmall().font);
    const auto look = ControlledTextFormFieldLook::of(
        m_options.accentColor, m_options.errorText.has_value(), UIKitTheme::isDarkMode(parent));
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, look.errorText);
    m_error->setPalette(palette);
    m_error->setText(m_options.errorText.value_or(QString()));
    m_error->setVisible(m_options.errorText.has_value());
    m_error->setContentsMargins(kControlledTextFormFieldPadding, 0, 0, 0);
    column->addWidget(m_error);
    fitHeight();
}

QString UIKitWebControlledTextFromField::text() const
{
    return m_single ? m_single->text() : m_multi->toPlainText();
}

QWidget *UIKitWebControlledTextFromField::editor() const
{
    return m_single ? static_cast<QWidget *>(m_single) : m_multi;
}

QColor UIKitWebControlledTextFromField::outlineColor() const
{
    const auto look = ControlledTextFormFieldLook::of(
        m_options.accentColor, m_options.errorText.has_value(), UIKitTheme::isDarkMode(this));
    return m_focused ? look.focusedOutline : look.restingOutline;
}

void UIKitWebControlledTextFromField::fitHeight()
{
    if (!m_multi)
        return;
    // The field grows with its text: one line per laid-out line, no scrolling.
    const int lines = std::max(1, m_multi->document()->lineCount());
    const QFontMetrics metrics(m_multi->font());
    m_multi->setFixedHeight(lines * metrics.lineSpacing() +
                            2 * static_cast<int>(m_multi->document()->documentMargin()) + 2);
}

bool UIKitWebControlledTextFromField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void UIKitWebControlledTextFromField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box =
        QRectF(editor()->geometry())
            .adjusted(-kControlledTextFormFieldPadding, -4, kControlledTextFormFieldPadding, 4);
    box.setLeft(0.5);
    box.setRight(width() - 0.5);
    painter.setPen(QPen(outlineColor(), 1));
    painter.setBrush(UIKitTheme::isDarkMode(this) ? QColor::fromRgba(0xFF121212)
                                                  : QColor(Qt::white));
    painter.drawRoundedRect(box, 4, 4);
}

} // namespace kestrum::ui_kit
