#include "halvane/services/layout/responsive_builder.h"

#include <QResizeEvent>

namespace halvane::services {

ResponsiveBuilder::ResponsiveBuilder(Builder builder, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder))
{}

void ResponsiveBuilder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const FormFactor formFactor = formFactorForWidth(width());
    if (m_formFactor != formFactor || !m_content) {
        m_formFactor = formFactor;
        delete m_content;
        m_content = m_builder ? m_builder(this, formFactor, size()) : nullptr;
        if (m_content)
            m_content->show();
    }
    if (m_content)
        m_content->setGeometry(rect());
}

ResponsiveContentConstraint::ResponsiveContentConstraint(QWidget *child, QWidget *parent)
    : QWidget(parent), m_child(child)
{
    if (m_child)
        m_child->setParent(this);
}

void ResponsiveContentConstraint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChild();
}

void ResponsiveContentConstraint::layoutChild()
{
    if (!m_child)
        return;
    if (width() < kMediumBreakpoint) {
        m_child->setGeometry(rect());
        return;
    }
    const int childWidth = std::min(width(), kContentMaxWidth);
    m_child->setGeometry((width() - childWidth) / 2, 0, childWidth, height());
}

} // namespace halvane::services
