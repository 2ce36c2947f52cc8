#include "kestrum_common/unified_timeline/frame_jump_dialog.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrum::common {

namespace {

constexpr int kJumpCardWidth = 200;
constexpr QRgb kJumpIdleOutline = 0xFF9C9FA6;
constexpr QRgb kJumpErrorColour = 0xFFBC2929;

// The field's outline: grey while idle, the accent while focused.
class FrameJumpFieldFrame final : public QWidget
{
public:
    using QWidget::QWidget;
    QLineEdit *field = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = field && field->hasFocus();
        painter.setPen(QPen(QColor::fromRgba(focused ? kTimelineAccentRgba : kJumpIdleOutline),
                            focused ? 2 : 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

// The go button: a white arrow on the accent.
class FrameJumpGoButton final : public QWidget
{
public:
    explicit FrameJumpGoButton(std::function<void()> action) : m_action(std::move(action))
    {
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("hv-timeline-frame-jump-go"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kTimelineAccentRgba));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        ui_kit::UIKitIcon::solid(timeline_glyph::arrowRight)
            .paint(painter, QRectF(rect()), 14, Qt::white);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

} // namespace

std::optional<int> parseFrameJumpNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok, 10); // false on overflow
    if (!ok)
        return std::nullopt;
    return number;
}

FrameJumpDialog::FrameJumpDialog(const QString &initialText, Validate validate,
                                 ui_kit::KsDialogRoute &route, QWidget *parent)
    : QWidget(parent), m_validate(std::move(validate)), m_route(route)
{
    setObjectName(QStringLiteral("hv-timeline-frame-jump-dialog"));
    m_card = new TimelineFilledBox(&ui_kit::UIKitColor::getAppToolbarColor, 1.0, 8, this);
    m_card->setFixedWidth(kJumpCardWidth);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *title =
        new TimelineLabel(TimelineTexts::goToFrame(), ui_kit::UIKitTheme::ksLabelSmall().font,
                          &ui_kit::UIKitColor::getTextColor);
    column->addWidget(title);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *frame = new FrameJumpFieldFrame;
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(6, 2, 6, 2);
    m_field = new QLineEdit(initialText);
    m_field->setObjectName(QStringLiteral("hv-timeline-frame-jump-field"));
    m_field->setFrame(false);
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->installEventFilter(this);
    frame->field = m_field;
    frameLayout->addWidget(m_field);
    m_fieldFrame = frame;
    row->addWidget(frame, 1);
    m_go = new FrameJumpGoButton([this] { submit(); });
    row->addWidget(m_go);
    column->addLayout(row);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("hv-timeline-frame-jump-error"));
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, QColor::fromRgba(kJumpErrorColour));
    m_error->setPalette(errorPalette);
    m_error->setFont(ui_kit::UIKitTheme::ksBodySmall().font);
    m_error->hide();
    column->addWidget(m_error);

    connect(m_field, &QLineEdit::returnPressed, this, &FrameJumpDialog::submit);
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (!m_error->isHidden())
            setError(std::nullopt);
    });
    m_field->selectAll();
    // The field takes the keyboard focus once the dialog has been drawn.
    QPointer<QLineEdit> field(m_field);
    QTimer::singleShot(0, m_field, [field] {
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    });
}

QString FrameJumpDialog::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void FrameJumpDialog::setError(std::optional<QString> error)
{
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_card->adjustSize();
    resizeEvent(nullptr);
}

void FrameJumpDialog::submit()
{
    const auto number = parseFrameJumpNumber(m_field->text());
    if (!number)
        return;
    const auto error = m_validate ? m_validate(*number) : std::nullopt;
    if (!error) {
        m_route.close(*number);
        return;
    }
    setError(error);
    m_field->selectAll();
    m_field->setFocus(Qt::OtherFocusReason);
}

void FrameJumpDialog::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void FrameJumpDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_card->geometry().contains(event->position().toPoint()))
        m_route.close();
}

bool FrameJumpDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_fieldFrame->update();
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_route.close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ui_kit::KsDialogRoute *openFrameJumpDialog(const QWidget *context, const QString &initialText,
                                           FrameJumpDialog::Validate validate,
                                           std::function<void(std::optional<int>)> onClosed)
{
    ui_kit::KsDialogOptions options;
    options.framed = false;
    options.barrierDismissible = true;
    auto *route = ui_kit::showKsDialog(
        [initialText, validate = std::move(validate)](ui_kit::KsDialogRoute &route) -> QWidget * {
            return new FrameJumpDialog(initialText, validate, route);
        },
        context, ui_kit::KsDialogSize::sm, options);
    if (!route)
        return nullptr;
    route->onClosed([onClosed = std::move(onClosed)](const std::optional<QVariant> &value) {
        if (!onClosed)
            return;
        onClosed(value ? std::optional<int>(value->toInt()) : std::nullopt);
    });
    return route;
}

} // namespace kestrum::common
