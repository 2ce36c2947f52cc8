#pragma once

#include "halvane/services/layout/form_factor.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace halvane::services {

// Shows what the builder makes for the form factor of its own width. The builder is called
// with (parent for the content, form factor, size) when the widget is first laid out and
// again whenever the form factor changes; the old content is deleted then.
class ResponsiveBuilder final : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent, FormFactor formFactor, QSize size)>;

    explicit ResponsiveBuilder(Builder builder, QWidget *parent = nullptr);

    [[nodiscard]] std::optional<FormFactor> formFactor() const { return m_formFactor; }
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Builder m_builder;
    QPointer<QWidget> m_content;
    std::optional<FormFactor> m_formFactor;
};

// Shows its child as it is below 600 wide; from 600 on, centred and at most 720 wide.
class ResponsiveContentConstraint final : public QWidget
{
    Q_OBJECT
public:
    explicit ResponsiveContentConstraint(QWidget *child, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChild();

    QPointer<QWidget> m_child;
};

} // namespace halvane::services
