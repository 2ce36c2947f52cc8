#include "halvane/shared_widgets/animated_loading_indicator.h"

#include "halvane/common/widgets/progress/turning_arc.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace halvane {

namespace {

common::TurningArc *spinningArc(QWidget *parent)
{
    auto *arc =
        new common::TurningArc(AnimatedLoadingIndicator::kSize, 3, 3, QColor(0xFFA422E1), parent);
    arc->setObjectName(QStringLiteral("loadingAnimation"));
    return arc;
}

} // namespace

AnimatedLoadingIndicator::AnimatedLoadingIndicator(const std::optional<QString> &text,
                                                   QWidget *parent)
    : QWidget(parent), m_animation(spinningArc(this))
{
    setObjectName(QStringLiteral("animatedLoadingIndicator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    if (text) {
        m_text = new QLabel(*text, this);
        m_text->setObjectName(QStringLiteral("loadingText"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(m_text);
    }
}

QWidget *
ProductSpecificWidgetsBuilderHv::animatedLoadingIndicator(const std::optional<QString> &text,
                                                          QWidget *parent) const
{
    return new AnimatedLoadingIndicator(text, parent);
}

QWidget *loadingIndicatorFor(const QObject *context, const std::optional<QString> &text,
                             QWidget *parent)
{
    if (const auto *builder =
            kestrum::common::findProvided<kestrum::common::ProductSpecificWidgetsBuilder>(
                context)) {
        return builder->animatedLoadingIndicator(text, parent);
    }
    return new AnimatedLoadingIndicator(text, parent);
}

} // namespace halvane
