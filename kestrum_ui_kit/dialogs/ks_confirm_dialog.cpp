#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_theme_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
const QColor kConfirmDialogWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kConfirmDialogRed = QColor::fromRgba(0xFFD93636);
const QColor kConfirmDialogGrey = QColor::fromRgba(0xFF9E9E9E);

QLabel *textLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // titles and messages may carry outside text
    label->setWordWrap(true);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

PushButtonContent buttonLabel(const QString &text, const QColor &color)
{
    PushButtonContent content;
    content.text = text;
    content.color = color;
    content.textStyle = UIKitTheme::ksButton().withColor(color);
    return content;
}
} // namespace

KsConfirmDialog::KsConfirmDialog(KsDialogRoute &route, KsConfirmDialogOptions options,
                                 QWidget *parent)
    : QWidget(parent), m_route(route), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-confirm-dialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    m_title = textLabel(m_options.title, UIKitTheme::ksHeading3().withWeight(600),
                        UIKitColor::getTextColor(this), this);
    m_title->setObjectName(QStringLiteral("hv-confirm-dialog-title"));
    column->addWidget(m_title);
    column->addSpacing(16);
    m_message = textLabel(m_options.message, UIKitTheme::ksBodySmall(),
                          UIKitColor::getTextColorL600D400(this), this);
    m_message->setObjectName(QStringLiteral("hv-confirm-dialog-message"));
    column->addWidget(m_message);
    if (m_options.allowComment) {
        column->addSpacing(16);
        m_comment = new QPlainTextEdit(this);
        m_comment->setObjectName(QStringLiteral("hv-confirm-dialog-comment"));
        QFont font = UIKitTheme::ksBodySmall().font;
        font.setPixelSize(13);
        m_comment->setFont(font);
        m_comment->setPlaceholderText(
            m_options.commentHint.value_or(QStringLiteral("Leave a comment")));
        m_comment->setFixedHeight(QFontMetrics(font).lineSpacing() * 4 + 16);
        connect(m_comment, &QPlainTextEdit::textChanged, this,
                [this] { setCanSubmit(!m_comment->toPlainText().trimmed().isEmpty()); });
        column->addWidget(m_comment);
    }
    column->addSpacing(24);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    PushButtonStyle cancelStyle;
    cancelStyle.color = UIKitColor::getAppCardColor(this);
    cancelStyle.width = 100;
    cancelStyle.height = 35;
    m_cancel =
        new UIKitPushButton(this, cancelStyle,
                            buttonLabel(m_options.cancelText.value_or(QStringLiteral("Cancel")),
                                        UIKitColor::getTextColor(this)));
    m_cancel->setObjectName(QStringLiteral("hv-confirm-dialog-cancel"));
    m_cancel->setOnPressed([this] { m_route.close(); });
    m_confirm = new UIKitPushButton(this, PushButtonStyle{}, PushButtonContent{});
    m_confirm->setObjectName(QStringLiteral("hv-confirm-dialog-confirm"));
    row->addWidget(m_cancel);
    row->addWidget(m_confirm);
    column->addLayout(row);
    m_canSubmit = !m_options.allowComment;
    applyConfirmState();
}

void KsConfirmDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyThemeColors();
    QWidget::changeEvent(event);
}

void KsConfirmDialog::showEvent(QShowEvent *event)
{
    applyThemeColors();
    QWidget::showEvent(event);
}

// The content is built before it joins its window, so the mode-dependent colours are applied
// again whenever the theme in force may have changed.
void KsConfirmDialog::applyThemeColors()
{
    const auto recolor = [](QWidget *widget, QPalette::ColorRole role, const QColor &color) {
        QPalette palette = widget->palette();
        palette.setColor(role, color);
        widget->setPalette(palette);
    };
    recolor(m_title, QPalette::WindowText, UIKitColor::getTextColor(this));
    recolor(m_message, QPalette::WindowText, UIKitColor::getTextColorL600D400(this));
    if (m_comment) {
        QPalette palette = m_comment->palette();
        palette.setColor(QPalette::Base, UIKitColor::getAppCanvasColor(this));
        palette.setColor(QPalette::Text, UIKitColor::getTextColor(this));
        palette.setColor(QPalette::PlaceholderText,
                         UIKitColor::withOpacity(UIKitColor::getTextColorL600D400(this), 0.5));
        m_comment->setPalette(palette);
    }
    PushButtonStyle cancelStyle = m_cancel->buttonStyle();
    cancelStyle.color = UIKitColor::getAppCardColor(this);
    m_cancel->setStyle(cancelStyle);
    PushButtonContent cancelContent = m_cancel->content();
    cancelContent.color = UIKitColor::getTextColor(this);
    cancelContent.textStyle = cancelContent.textStyle.withColor(cancelContent.color);
    m_cancel->setContent(cancelContent);
    applyConfirmState();
}

void KsConfirmDialog::setCanSubmit(bool canSubmit)
{
    if (m_canSubmit == canSubmit)
        return;
    m_canSubmit = canSubmit;
    applyConfirmState();
}

void KsConfirmDialog::applyConfirmState()
{
    const bool canSubmit = m_canSubmit;
    PushButtonStyle style;
    style.width = 120;
    style.height = 35;
    style.color = canSubmit ? (m_options.destructive ? kConfirmDialogRed : themePrimaryColor())
                            : themeDisabledColor(this);
    m_confirm->setStyle(style);
    m_confirm->setContent(
        buttonLabel(m_options.confirmText, canSubmit ? kConfirmDialogWhite : kConfirmDialogGrey));
    m_confirm->setOnPressed(canSubmit ? std::function<void()>([this] { confirm(); })
                                      : std::function<void()>());
}

void KsConfirmDialog::confirm()
{
    std::optional<QString> comment;
    if (m_options.allowComment)
        comment = m_comment->toPlainText().trimmed();
    const auto onConfirm = m_options.onConfirm;
    m_route.close();
    if (onConfirm)
        onConfirm(comment);
}

} // namespace kestrum::ui_kit
