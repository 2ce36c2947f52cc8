#include "halvane/datasets/sequences/view/popups/popup_close_button.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QVBoxLayout>

namespace halvane::sequences {

QWidget *createSequencePopupCloseButton(const QString &objectName, std::function<void()> close,
                                        QWidget *parent)
{
    kestrum::ui_kit::ToolbarIconButtonOptions options;
    options.icon = kestrum::ui_kit::UIKitIcon::light(0xF00D);
    options.width = 48;
    options.height = 48;
    options.onPressed = [close = std::move(close)] {
        if (close)
            close();
    };
    auto *button = new kestrum::ui_kit::UIKitWebToolbarIconButton(options, parent);
    button->setObjectName(objectName);
    return button;
}

QVBoxLayout *createSequencePopupColumn(QWidget &popup, const QString &closeName,
                                       std::function<void()> close)
{
    auto *column = new QVBoxLayout(&popup);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(createSequencePopupCloseButton(closeName, std::move(close), &popup), 0,
                      Qt::AlignRight);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body, 1);
    return body;
}

void clearSequencePopupBody(QVBoxLayout &body)
{
    while (QLayoutItem *item = body.takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace halvane::sequences
