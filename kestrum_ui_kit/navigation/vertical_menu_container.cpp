#include "kestrum_ui_kit/navigation/vertical_menu_container.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

VerticalMenuContainer::VerticalMenuContainer(const QList<QWidget *> &children, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("verticalMenu"));
    setFixedWidth(kWidth);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(viewport());
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);
    for (QWidget *child : children)
        column->addWidget(child);
    column->addStretch(1);
    setWidget(content);
}

} // namespace kestrum::ui_kit
