#include "halvane/shared_widgets/animated_loading_indicator.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace halvane {

namespace {

// A quarter-to-three-quarter arc turning once a second.
class SpinningArc final : public QWidget
{
public:
    explicit SpinningArc(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("loadingAnimation"));
        setFixedSize(AnimatedLoadingIndicator::kSize, AnimatedLoadingIndicator::kSize);
        auto *timer = new QTimer(this);
        timer->setInterval(33);
        connect(timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 12) % 360;
            update();
        });
        timer->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0xFFA422E1), 3, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.drawArc(box, -m_angle * 16, 270 * 16);
    }

private:
    int m_angle = 0;
};

} // namespace

AnimatedLoadingIndicator::AnimatedLoadingIndicator(const std::optional<QString> &text,
                                                   QWidget *parent)
    : QWidget(parent), m_animation(new SpinningArc(this))
{
    setObjectName(QStringLiteral("animatedLoadingIndicator"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    if (text) {
        m_text = new QLabel(*text, this);
        m_text->setObjectName(QStringLiteral("loadingText"));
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
