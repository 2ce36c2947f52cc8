#include "board/view/board_view.h"

#include "board/bloc/board_bloc.h"

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace board {
namespace {

QTransform boardMatrixAsQTransform(const Eigen::Matrix4d &m)
{
    return QTransform(m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3));
}

} // namespace

BoardView::BoardView(BoardViewOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)),
      m_bloc(new BoardBloc(m_options.components, m_options.scaleConfig, noViewportCorrection(),
                           m_options.zoomSupported, this)),
      m_ownsBloc(true)
{
    initialise();
}

BoardView::BoardView(BoardBloc &bloc, BoardViewOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_bloc(&bloc)
{
    m_options.zoomSupported = bloc.zoomSupported();
    initialise();
}

BoardView::~BoardView()
{
    if (m_imageColorsSubscription)
        m_imageColorsSubscription->cancel();
    if (m_ownsBloc)
        m_bloc->close();
}

void BoardView::initialise()
{
    setObjectName(QStringLiteral("BoardGesturesListenerView: ") + m_options.label);
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::WheelFocus);
    updateCursor(QPointF(-1, -1));
    render(m_bloc->state());
    m_bloc->listen(this, [this](const BoardState &state) { render(state); });
}

void BoardView::setComponents(BoardComponents components)
{
    if (m_ownsBloc)
        m_bloc->add(BoardUpdated{std::move(components), std::nullopt});
}

void BoardView::render(const BoardState &state)
{
    const BoardTransformation *transformation = transformationOf(state);
    std::optional<BoardTransformation> next;
    if (transformation)
        next = *transformation;
    const BoardComponents &components = componentsOf(state);
    const bool componentsChanged = !sameBoardComponents(components, m_components);
    if (!componentsChanged && next == m_transformation)
        return;
    const bool moved = next != m_transformation;
    if (moved) {
        m_stablePrefix = 0;
        dropPaintedPrefix();
    }
    m_transformation = next;
    if (componentsChanged) {
        for (const BoardComponentPtr &component : m_components) {
            if (component && component->changeNotifier())
                disconnect(component->changeNotifier(), nullptr, this, nullptr);
        }
        m_components = components;
        BoardComponents sorted = sortedByLayer(components);
        std::size_t stable = 0;
        while (stable < sorted.size() && stable < m_sortedComponents.size() &&
               (sorted[stable] == m_sortedComponents[stable] ||
                sorted[stable]->equals(*m_sortedComponents[stable])))
            ++stable;
        m_stablePrefix = moved ? 0 : stable;
        if (m_paintedPrefix && m_paintedPrefix->count > stable)
            dropPaintedPrefix();
        m_sortedComponents = std::move(sorted);
        std::set<BoardComponentChangeNotifier *> notifiers;
        for (const BoardComponentPtr &component : m_sortedComponents) {
            if (auto *notifier = component->changeNotifier())
                notifiers.insert(notifier);
        }
        for (BoardComponentChangeNotifier *notifier : notifiers)
            connect(notifier, &BoardComponentChangeNotifier::changed, this, [this] {
                dropPaintedPrefix();
                update();
            });
    }
    placeWidgets();
    update();
}

void BoardView::placeWidgets()
{
    std::vector<QPointer<QWidget>> placed;
    if (m_transformation) {
        const QTransform toView = boardMatrixAsQTransform(m_transformation->matrix);
        for (const BoardComponentPtr &component : m_sortedComponents) {
            const auto *places = dynamic_cast<const PlacesWidgetOnBoard *>(component.get());
            QWidget *widget = places ? places->placedWidget() : nullptr;
            if (!widget)
                continue;
            if (widget->parentWidget() != this)
                widget->setParent(this);
            widget->setGeometry(toView.mapRect(places->placedWidgetRect()).toAlignedRect());
            widget->show();
            // Higher layers end on top.
            widget->raise();
            placed.emplace_back(widget);
        }
    }
    for (const QPointer<QWidget> &previous : m_placedWidgets) {
        if (previous && std::find(placed.begin(), placed.end(), previous) == placed.end())
            previous->hide();
    }
    m_placedWidgets = std::move(placed);
}

void BoardView::followImageColors()
{
    auto *provided =
        kestrum::common::findProvided<kestrum::common::ImageColorTransformationCubit>(parent());
    if (provided == m_imageColors)
        return;
    if (m_imageColorsSubscription)
        m_imageColorsSubscription->cancel();
    m_imageColorsSubscription.reset();
    m_imageColors = provided;
    m_imageColorMatrix.reset();
    if (provided) {
        m_imageColorMatrix = provided->state().rowMajorMatrix();
        m_imageColorsSubscription = std::make_unique<kestrum::core::Subscription>(provided->listen(
            this, [this](const kestrum::common::ImageColorTransformationCubitState &state) {
                m_imageColorMatrix = state.rowMajorMatrix();
                // Gamma, shadows and highlights leave the matrix as it was.
                dropPaintedPrefix();
                update();
            }));
    }
    update();
}

WidgetAndWindowSize BoardView::measuredHost() const
{
    const QWidget *top = window();
    const QPointF topLeft = top == this ? QPointF(0, 0) : QPointF(mapTo(top, QPoint(0, 0)));
    return {QRectF(topLeft, QSizeF(size())), QSizeF(top->size())};
}

void BoardView::reportHostRect()
{
    // A side of zero would give a board scale of zero: wait for a real size.
    if (!isVisible() || width() <= 0 || height() <= 0)
        return;
    const WidgetAndWindowSize host = measuredHost();
    if (std::holds_alternative<BoardWaitingForSize>(m_bloc->state()))
        m_bloc->add(BoardConfigurationObtained{host, m_options.initialViewPort});
    else
        m_bloc->add(BoardHostingWidgetRectChanged{host.widgetRect, host.windowSize});
}

void BoardView::paintEvent(QPaintEvent *)
{
    if (!m_transformation)
        return;
    const qreal ratio = devicePixelRatioF();
    const bool prefixValid =
        m_paintedPrefix && m_paintedPrefix->matrix == m_transformation->matrix &&
        m_paintedPrefix->imageColorMatrix == m_imageColorMatrix &&
        m_paintedPrefix->image.size() == size() * ratio && m_paintedPrefix->count == m_stablePrefix;
    if (!prefixValid && m_stablePrefix > 0) {
        PaintedPrefix prefix{QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied),
                             m_stablePrefix, m_transformation->matrix, m_imageColorMatrix};
        prefix.image.setDevicePixelRatio(ratio);
        prefix.image.fill(Qt::transparent);
        QPainter prefixPainter(&prefix.image);
        paintComponents(prefixPainter, 0, prefix.count);
        prefixPainter.end();
        m_paintedPrefix = std::move(prefix);
    } else if (!prefixValid) {
        m_paintedPrefix.reset();
    }
    QPainter painter(this);
    std::size_t from = 0;
    if (m_paintedPrefix) {
        painter.drawImage(QPointF(0, 0), m_paintedPrefix->image);
        from = m_paintedPrefix->count;
    }
    paintComponents(painter, from, m_sortedComponents.size());
}

void BoardView::paintComponents(QPainter &painter, std::size_t from, std::size_t to) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.setTransform(boardMatrixAsQTransform(m_transformation->matrix));
    const BoardPaintContext context{*m_transformation, QSizeF(size()), this,
                                    m_imageColorMatrix ? &*m_imageColorMatrix : nullptr};
    for (std::size_t index = from; index < to; ++index) {
        painter.save();
        m_sortedComponents[index]->paint(painter, context);
        painter.restore();
    }
}

void BoardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reportHostRect();
}

void BoardView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    reportHostRect();
}

void BoardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    if (top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    followImageColors();
    reportHostRect();
}

bool BoardView::eventFilter(QObject *watched, QEvent *event)
{
    // The window's size is part of the measurement.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        reportHostRect();
    return QWidget::eventFilter(watched, event);
}

void BoardView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Theme colours (the grid's) follow the palette.
    if (event->type() == QEvent::PaletteChange) {
        dropPaintedPrefix();
        update();
    }
}

} // namespace board
