#include "halvane/login/signup_text_field.h"

#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QPainter>

namespace halvane::login {

namespace {

constexpr int kHeight = 48;
constexpr qreal kRadius = 4;

} // namespace

SignupTextField::SignupTextField(const QString &key, const QString &hint, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(key);
    setPlaceholderText(hint);
    setFrame(false);
    setTextMargins(kPadding, 0, kPadding, 0);
    setMinimumHeight(kHeight);
    applyColours();
}

void SignupTextField::setHasError(bool hasError)
{
    if (m_hasError == hasError)
        return;
    m_hasError = hasError;
    update();
}

void SignupTextField::setSuffix(QWidget *suffix, int width)
{
    m_suffix = suffix;
    m_suffixWidth = width;
    suffix->setParent(this);
    setTextMargins(kPadding, 0, width, 0);
    suffix->setGeometry(this->width() - width, 0, width, height());
    suffix->show();
}

QSize SignupTextField::sizeHint() const
{
    return {QLineEdit::sizeHint().width(), kHeight};
}

void SignupTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (m_suffix)
        m_suffix->setGeometry(width() - m_suffixWidth, 0, m_suffixWidth, height());
}

void SignupTextField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColours();
}

void SignupTextField::applyColours()
{
    QPalette palette = this->palette();
    const QColor card = kestrum::ui_kit::UIKitColor::getAppCardColor(this);
    const QColor muted = kestrum::ui_kit::UIKitColor::getTextColorL600D400(this);
    if (palette.color(QPalette::Base) == card && palette.color(QPalette::PlaceholderText) == muted)
        return;
    palette.setColor(QPalette::Base, card);
    palette.setColor(QPalette::PlaceholderText, muted);
    setPalette(palette);
}

void SignupTextField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }
    QLineEdit::paintEvent(event);
    const bool focused = hasFocus() && !m_hasError;
    if (!m_hasError && !focused)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_hasError ? LoginFormUiKit::kErrorRed : LoginFormUiKit::kAccent, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
}

} // namespace halvane::login
