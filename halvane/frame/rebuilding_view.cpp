#include "halvane/frame/rebuilding_view.h"

#include <QVBoxLayout>

namespace halvane::frame {

RebuildingView::RebuildingView(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void RebuildingView::setBuilder(Builder builder)
{
    m_builder = std::move(builder);
    rebuild();
}

void RebuildingView::rebuild()
{
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    ++m_buildCount;
    if (m_builder)
        m_content = m_builder(this);
    if (m_content) {
        m_layout->addWidget(m_content);
        m_content->show();
    }
    // An empty view takes no space.
    if (m_content)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setMaximumSize(0, 0);
    updateGeometry();
}

void showLayoutWidgets(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widget->show();
        else if (QLayout *nested = item->layout())
            showLayoutWidgets(nested);
    }
}

void clearLayoutWidgets(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace halvane::frame
