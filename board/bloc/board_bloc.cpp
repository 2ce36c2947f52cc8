#include "board/bloc/board_bloc.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace board {
namespace {

constexpr double kBoardViewportMargin = 0.99;
constexpr double kBoardWheelZoomLimit = 1.3;
constexpr double kBoardWheelDeltaPerE = 100.0;

// The board images of the screen corners (0, 0) and (w, h), as they come.
QRectF boardViewportOfMatrix(const Eigen::Matrix4d &matrix, const QSizeF &hostSize)
{
    const Eigen::Matrix4d inverse = matrix.inverse();
    const Eigen::Vector4d a = inverse * coordinatesToVector4(QPointF(0, 0));
    const Eigen::Vector4d b =
        inverse * coordinatesToVector4(QPointF(hostSize.width(), hostSize.height()));
    return rectFromEdges(a.x(), a.y(), b.x(), b.y());
}

QRectF boardRectScaledFromCentre(const QRectF &rect, double factor)
{
    const QPointF centre = rect.center();
    const double width = rect.width() * factor;
    const double height = rect.height() * factor;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QString describeBoardRect(const QRectF &rect)
{
    return QStringLiteral("Rect.fromLTRB(%1, %2, %3, %4)")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right())
        .arg(rect.bottom());
}

} // namespace

BoardTransformationListenerDelegate::BoardTransformationListenerDelegate(BoardBloc &bloc,
                                                                         bool zoomSupported)
    : m_bloc(bloc), m_zoomSupported(zoomSupported)
{}

void BoardTransformationListenerDelegate::onScaleStart()
{
    m_lastScale = 1.0;
}

void BoardTransformationListenerDelegate::onScaleUpdate(const QPointF &focalPointDelta,
                                                        const QPointF &localFocalPoint,
                                                        double scale)
{
    const BoardTransformation *transformation = transformationOf(m_bloc.state());
    if (!transformation)
        return;
    ZoomPanRotateParams params;
    if (m_zoomSupported) {
        params.focalPoint = transformation->toBoardVector(coordinatesToVector4(localFocalPoint));
        params.scale = m_lastScale > 0 ? scale / m_lastScale : 1.0;
        m_lastScale = scale;
    }
    params.translation = transformation->toBoardVector(vectorToVector4(focalPointDelta));
    m_bloc.add(BoardTransform{ZoomPanRotate(params)});
}

void BoardTransformationListenerDelegate::onPointerScroll(double scrollDeltaY,
                                                          const QPointF &globalPosition)
{
    if (!m_zoomSupported)
        return;
    const BoardTransformation *transformation = transformationOf(m_bloc.state());
    if (!transformation)
        return;
    const double factor = std::clamp(std::exp(-scrollDeltaY / kBoardWheelDeltaPerE),
                                     1.0 / kBoardWheelZoomLimit, kBoardWheelZoomLimit);
    ZoomPanRotateParams params;
    params.scale = factor;
    params.focalPoint = transformation->globalOffsetToBoardReturnVector4(globalPosition);
    m_bloc.add(BoardTransform{ZoomPanRotate(params)});
}

BoardBloc::BoardBloc(BoardComponents components, ScaleConfig scaleConfig,
                     ViewportCorrection viewportCorrection, bool zoomSupported, QObject *parent)
    : Bloc(BoardWaitingForSize{components}, parent), m_components(std::move(components)),
      m_scaleConfig(scaleConfig),
      m_viewportCorrection(viewportCorrection ? std::move(viewportCorrection)
                                              : noViewportCorrection()),
      m_delegate(std::make_unique<BoardTransformationListenerDelegate>(*this, zoomSupported))
{
    on<BoardTransform>([this](const BoardTransform &e, Emit emit) { onTransform(e, emit); });
    on<BoardConfigurationObtained>([this](const BoardConfigurationObtained &e, Emit emit) {
        onConfigurationObtained(e, emit);
    });
    on<BoardHostingWidgetRectChanged>(
        [this](const BoardHostingWidgetRectChanged &e, Emit emit) { onHostRectChanged(e, emit); });
    on<BoardUpdated>([this](const BoardUpdated &e, Emit emit) { onUpdated(e, emit); });
    on<BoardReInit>([this](const BoardReInit &e, Emit emit) { onReInit(e, emit); });
    on<BoardViewportChangeRequested>([this](const BoardViewportChangeRequested &e, Emit emit) {
        onViewportChangeRequested(e, emit);
    });
}

BoardBloc::~BoardBloc() = default;

std::optional<BoardTransformation> BoardBloc::transformationForViewport(const QRectF &rect) const
{
    const QSizeF host = m_widgetAndWindowSize.widgetRect.size();
    double scale = 1.0;
    const bool zeroRect = rect.x() == 0 && rect.y() == 0 && rect.width() == 0 && rect.height() == 0;
    if (!zeroRect) {
        // A side of zero (or less) would give an infinite or negative scale and a NaN matrix.
        if (!(rect.width() > 0 && rect.height() > 0 && std::isfinite(rect.width()) &&
              std::isfinite(rect.height()))) {
            kestrum::telemetry::debugPrintException(
                QStringLiteral("Board viewport with an empty side ignored: ") +
                describeBoardRect(rect));
            return std::nullopt;
        }
        scale = std::min(host.width() / rect.width(), host.height() / rect.height()) *
                kBoardViewportMargin;
    }
    ZoomPanRotateParams params;
    params.scale = scale;
    params.translation = vectorToVector4(QPointF(host.width() / scale / 2 - rect.center().x(),
                                                 host.height() / scale / 2 - rect.center().y()));
    return BoardTransformation{
        applyTransformation(Eigen::Matrix4d::Identity(), ZoomPanRotate(params)),
        m_widgetAndWindowSize};
}

QRectF BoardBloc::initialViewportRect(const InitialViewPort &initial) const
{
    if (const auto *viewport = std::get_if<BoardViewport>(&initial))
        return viewport->rect;
    const auto &wrap = std::get<WrapInitialComponentsViewport>(initial);
    if (m_components.empty())
        throw std::logic_error(
            "Initial components must be set if WrapInitialComponentsViewport is used");
    std::optional<QRectF> united;
    for (const BoardComponentPtr &component : m_components) {
        if (!component)
            continue;
        const auto rect = wrappingRectOf(*component);
        if (!rect)
            continue;
        if (!united) {
            united = *rect;
            continue;
        }
        united = rectFromEdges(
            std::min(united->left(), rect->left()), std::min(united->top(), rect->top()),
            std::max(united->right(), rect->right()), std::max(united->bottom(), rect->bottom()));
    }
    return boardRectScaledFromCentre(united.value_or(QRectF()), wrap.factor);
}

Eigen::Matrix4d BoardBloc::fixScale(const Eigen::Matrix4d &matrix, const ZoomPanRotate &step) const
{
    const QRectF viewport = boardViewportOfMatrix(matrix, m_widgetAndWindowSize.widgetRect.size());
    const double width = viewport.width();
    const double height = viewport.height();
    const QSizeF &min = m_scaleConfig.minViewportSize;
    const QSizeF &max = m_scaleConfig.maxViewportSize;
    double factor = 1.0;
    if (width < min.width() && height < min.height())
        factor = std::max(width / min.width(), height / min.height());
    else if (width > max.width() && height > max.height())
        factor = std::min(width / max.width(), height / max.height());
    if (factor == 1.0)
        return matrix;
    ZoomPanRotateParams params;
    params.scale = factor;
    params.focalPoint = step.focalPoint();
    return applyTransformation(matrix, ZoomPanRotate(params));
}

void BoardBloc::onTransform(const BoardTransform &event, Emit emit)
{
    const auto *ready = std::get_if<BoardReady>(&state());
    if (!ready)
        return;
    const Eigen::Matrix4d zoomed = applyTransformation(ready->transformation.matrix, event.step);
    const Eigen::Matrix4d limited = fixScale(zoomed, event.step);
    const QPointF correction = m_viewportCorrection(
        BoardViewport{boardViewportOfMatrix(limited, m_widgetAndWindowSize.widgetRect.size())});
    Eigen::Matrix4d corrected = limited;
    if (!correction.isNull()) {
        ZoomPanRotateParams params;
        params.translation = vectorToVector4(correction);
        corrected = applyTransformation(limited, ZoomPanRotate(params));
    }
    emit(BoardReady{ready->components, BoardTransformation{corrected, m_widgetAndWindowSize}});
}

void BoardBloc::onConfigurationObtained(const BoardConfigurationObtained &event, Emit emit)
{
    m_widgetAndWindowSize = event.widgetAndWindowSize;
    const std::optional<BoardViewport> pending = std::exchange(m_pendingViewport, std::nullopt);
    std::optional<BoardTransformation> transformation;
    if (pending)
        transformation = transformationForViewport(pending->rect);
    if (!transformation)
        transformation = transformationForViewport(initialViewportRect(event.initialViewPort));
    // An initial viewport that cannot be shown falls back to the board origin at scale 1.
    if (!transformation)
        transformation = transformationForViewport(QRectF());
    emit(BoardReady{m_components, *transformation});
}

void BoardBloc::onHostRectChanged(const BoardHostingWidgetRectChanged &event, Emit emit)
{
    const auto *ready = std::get_if<BoardReady>(&state());
    if (!ready)
        return;
    const WidgetAndWindowSize sizes{event.rect, event.windowSize};
    if (sizes == m_widgetAndWindowSize)
        return;
    m_widgetAndWindowSize = sizes;
    emit(BoardReady{ready->components, BoardTransformation{ready->transformation.matrix, sizes}});
}

void BoardBloc::onUpdated(const BoardUpdated &event, Emit emit)
{
    m_components = event.components;
    const auto *ready = std::get_if<BoardReady>(&state());
    if (!ready)
        return;
    std::optional<BoardTransformation> transformation;
    if (event.viewport)
        transformation = transformationForViewport(event.viewport->rect);
    emit(BoardReady{m_components, transformation.value_or(ready->transformation)});
}

void BoardBloc::onReInit(const BoardReInit &event, Emit emit)
{
    m_components = event.components;
    if (event.scaleConfig)
        m_scaleConfig = *event.scaleConfig;
    if (event.viewportCorrection && *event.viewportCorrection)
        m_viewportCorrection = *event.viewportCorrection;
    add(BoardUpdated{event.components, event.viewport});
}

void BoardBloc::onViewportChangeRequested(const BoardViewportChangeRequested &event, Emit emit)
{
    const auto *ready = std::get_if<BoardReady>(&state());
    if (!ready) {
        m_pendingViewport = event.viewport;
        return;
    }
    if (auto transformation = transformationForViewport(event.viewport.rect))
        emit(BoardReady{ready->components, *transformation});
}

} // namespace board
