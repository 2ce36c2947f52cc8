#include "kestrum_ui_kit/dialogs/confirm_dialog.h"

#include "kestrum_ui_kit/buttons/ui_kit_theme_colors.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/my_dialog.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr int kTitleLines = 2;
constexpr int kTitleGap = 16;
constexpr int kConfirmDialogContentGap = 32;
constexpr int kButtonGap = 16;
constexpr double kConfirmDialogButtonHeight = 48;
// Room the MyDialog surface takes around the column: 40 + 24 on each side.
constexpr int kSurfaceSpace = 2 * (40 + 24);
constexpr int kMinColumnWidth = 1;
} // namespace

ConfirmDialog::ConfirmDialog(ConfirmDialogOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-confirm-dialog-legacy"));
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("hv-confirm-dialog-column"));
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("hv-confirm-dialog-content"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_options.content) {
        m_scroll->setWidget(m_options.content);
        m_options.content->setAutoFillBackground(false); // setWidget turned it on
    }
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);

    m_dialog =
        new MyDialog(m_column, m_options.backgroundColor.value_or(defaultBackgroundColor()), this);
    m_builtDark = UIKitTheme::isDarkMode(this);
    buildThemedParts();
    applySizes();
}

QColor ConfirmDialog::defaultBackgroundColor()
{
    return UIKitColor::lighten(themePrimaryColor(), 70);
}

int ConfirmDialog::columnWidth() const
{
    const int room = std::max(kMinColumnWidth, width() - kSurfaceSpace);
    const double wanted = m_options.width.value_or(double(width()));
    if (!(wanted > 0))
        return kMinColumnWidth;
    return std::min(room, int(std::lround(wanted)));
}

// The title and the buttons take colours of the mode in force, so they are made again when it
// changes (the body is usually built before it joins its window).
void ConfirmDialog::buildThemedParts()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget(); widget && widget != m_scroll) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_title = new UIKitAutoSizeText(m_options.title, UIKitTheme::ksHeading3(),
                                    UIKitColor::getTextColor(this), kTitleLines, kTitleMinSize,
                                    m_column, Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("hv-confirm-dialog-legacy-title"));
    m_layout->addWidget(m_title);
    m_layout->addSpacing(kTitleGap);
    m_layout->addWidget(m_scroll);
    m_layout->addSpacing(kConfirmDialogContentGap);

    UIKitTypedButtonOptions confirm;
    confirm.text = m_options.confirmText.toUpper();
    confirm.color = m_options.confirmColor;
    confirm.textColor = m_options.confirmTextColor;
    confirm.progress = m_options.progress;
    confirm.height = kConfirmDialogButtonHeight;
    // Always enabled: a dialog without an action still shows its confirm button lit.
    const auto onConfirm = m_options.onConfirm;
    confirm.onPressed = [onConfirm] {
        if (onConfirm)
            onConfirm();
    };
    m_confirm = makeButtonTypeOne(confirm, m_column);
    m_confirm->setObjectName(QStringLiteral("hv-confirm-dialog-legacy-confirm"));
    m_layout->addSpacing(kButtonGap);
    m_layout->addWidget(m_confirm);

    m_cancel = nullptr;
    if (!m_options.hideCancel) {
        UIKitTypedButtonOptions cancel;
        cancel.text = m_options.cancelText.toUpper();
        cancel.color = QColor(Qt::transparent);
        cancel.borderColor = UIKitColor::getWebBorderColor(this);
        cancel.height = kConfirmDialogButtonHeight;
        cancel.onPressed = m_options.onCancel;
        m_cancel = makeButtonTypeOne(cancel, m_column);
        m_cancel->setObjectName(QStringLiteral("hv-confirm-dialog-legacy-cancel"));
        m_layout->addSpacing(kButtonGap);
        m_layout->addWidget(m_cancel);
    }
}

void ConfirmDialog::applySizes()
{
    const int column = columnWidth();
    m_title->setFixedSize(column, int(std::lround(kTitleBoxHeight)));
    for (UIKitPushButton *button : {m_confirm, m_cancel}) {
        if (!button)
            continue;
        PushButtonStyle style = button->buttonStyle();
        style.width = column;
        button->setStyle(style);
        button->setFixedSize(column, int(kConfirmDialogButtonHeight));
    }
    // The content scrolls inside at most half the screen's height.
    QWidget *content = m_options.content;
    int contentHeight = 0;
    if (content) {
        contentHeight = content->hasHeightForWidth()
                            ? content->heightForWidth(column)
                            : std::clamp(content->sizeHint().height(), content->minimumHeight(),
                                         content->maximumHeight());
    }
    const int maxHeight = std::max(0, height() / 2);
    m_scroll->setFixedSize(column, std::clamp(contentHeight, 0, maxHeight));
    m_dialog->setGeometry(rect());
}

void ConfirmDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void ConfirmDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::ParentChange)
        return;
    const bool dark = UIKitTheme::isDarkMode(this);
    if (dark == m_builtDark)
        return;
    m_builtDark = dark;
    buildThemedParts();
    applySizes();
}

} // namespace kestrum::ui_kit
