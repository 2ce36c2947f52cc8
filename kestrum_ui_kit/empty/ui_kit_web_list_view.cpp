#include "kestrum_ui_kit/empty/ui_kit_web_list_view.h"

#include <QVBoxLayout>

#include <cmath>

namespace kestrum::ui_kit {

UIKitWebListView::UIKitWebListView(QList<QWidget *> children, std::optional<double> itemExtent,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *child : children) {
        if (itemExtent)
            child->setFixedHeight(static_cast<int>(std::lround(std::max(0.0, *itemExtent))));
        column->addWidget(child);
    }
    column->addStretch(1);
}

} // namespace kestrum::ui_kit
