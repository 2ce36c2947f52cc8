#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_view.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace halvane::sequences {

namespace {

constexpr int kDataGateFadeMs = 500;
constexpr int kDataGatePlaceholderWidth = 280;

// Paints the view that was left, fading out over the new one.
class DataGateFadeCover final : public QWidget
{
public:
    explicit DataGateFadeCover(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void start(QPixmap previous)
    {
        m_previous = std::move(previous);
        m_opacity = 1.0;
        show();
        raise();
        update();
    }
    void setOpacity(double opacity)
    {
        m_opacity = opacity;
        update();
    }
    void finish()
    {
        m_previous = {};
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_previous.isNull())
            return;
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_previous);
    }

private:
    QPixmap m_previous;
    double m_opacity = 1.0;
};

QLabel *dataGateCentredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMaximumWidth(kDataGatePlaceholderWidth);
    return label;
}

} // namespace

ErrorLoadingPlaceholder::ErrorLoadingPlaceholder(const QString &message, QWidget *parent)
    : QWidget(parent), m_message(message)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-error-placeholder"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(dataGateCentredLabel(QStringLiteral("\u26A0"), this), 0, Qt::AlignCenter);
    layout->addWidget(dataGateCentredLabel(message, this), 0, Qt::AlignCenter);
    layout->addStretch();
}

InlineLoadingPlaceholder::InlineLoadingPlaceholder(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-inline-loading"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(dataGateCentredLabel(QStringLiteral("\u231B"), this), 0, Qt::AlignCenter);
    if (!text.isEmpty())
        layout->addWidget(dataGateCentredLabel(text, this), 0, Qt::AlignCenter);
    layout->addStretch();
}

AnnotationDataGateView::AnnotationDataGateView(Builder skeleton, Builder content, QWidget *parent)
    : QWidget(parent), m_skeletonBuilder(std::move(skeleton)), m_contentBuilder(std::move(content))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_skeleton = m_skeletonBuilder ? m_skeletonBuilder(m_stack) : new QWidget(m_stack);
    m_skeleton->setObjectName(QStringLiteral("skeleton"));
    m_stack->addWidget(m_skeleton);

    auto *cover = new DataGateFadeCover(this);
    m_fadeCover = cover;
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kDataGateFadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setEasingCurve(QEasingCurve::InCubic);
    connect(m_fade, &QVariantAnimation::valueChanged, cover,
            [cover](const QVariant &value) { cover->setOpacity(value.toDouble()); });
    connect(m_fade, &QVariantAnimation::finished, cover, [cover] { cover->finish(); });
}

void AnnotationDataGateView::setViewState(AnnotationDataGateViewState state,
                                          const QString &errorMessage)
{
    if (state == m_state &&
        (state != AnnotationDataGateViewState::error ||
         (m_error && static_cast<ErrorLoadingPlaceholder *>(m_error)->message() == errorMessage)))
        return;
    QPixmap previous = isVisible() ? m_stack->currentWidget()->grab() : QPixmap();
    m_state = state;
    switch (state) {
    case AnnotationDataGateViewState::loading:
        m_stack->setCurrentWidget(m_skeleton);
        break;
    case AnnotationDataGateViewState::error:
        if (m_error) {
            m_stack->removeWidget(m_error);
            m_error->deleteLater();
        }
        m_error = new ErrorLoadingPlaceholder(errorMessage, m_stack);
        m_error->setObjectName(QStringLiteral("error"));
        m_stack->addWidget(m_error);
        m_stack->setCurrentWidget(m_error);
        break;
    case AnnotationDataGateViewState::ready:
        if (!m_content) {
            m_content = m_contentBuilder ? m_contentBuilder(m_stack) : new QWidget(m_stack);
            m_content->setObjectName(QStringLiteral("content"));
            m_stack->addWidget(m_content);
        }
        m_stack->setCurrentWidget(m_content);
        break;
    }
    if (!previous.isNull()) {
        static_cast<DataGateFadeCover *>(m_fadeCover)->start(std::move(previous));
        m_fade->stop();
        m_fade->start();
    }
}

QWidget *AnnotationDataGateView::currentView() const
{
    return m_stack->currentWidget();
}

bool AnnotationDataGateView::fading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void AnnotationDataGateView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_fadeCover->setGeometry(rect());
}

} // namespace halvane::sequences
