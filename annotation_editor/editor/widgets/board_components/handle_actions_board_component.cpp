#include "annotation_editor/editor/widgets/board_components/handle_actions_board_component.h"

#include "annotation_editor/editor/chrome/non_canvas_elements_widgets_resolver.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/tools/common/handles_2d.h"

#include <board/bloc/board_bloc.h>
#include <kestrum_common/utils/tree_provider.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace annotation_editor {

RadialWidgetsList::RadialWidgetsList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-handle-actions-ring"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void RadialWidgetsList::setChildren(std::vector<QWidget *> children)
{
    m_children.clear();
    for (QWidget *child : children) {
        child->setParent(this);
        child->show();
        m_children.emplace_back(child);
    }
    layoutChildren();
}

QPointF RadialWidgetsList::childOffset(int index, int count)
{
    const double stepDegrees = std::min(360.0 / count, kLargestStepDegrees);
    const double angle = (kStartDegrees + index * stepDegrees) * std::numbers::pi / 180.0;
    return {std::cos(angle) * kRadius, std::sin(angle) * kRadius};
}

void RadialWidgetsList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void RadialWidgetsList::layoutChildren()
{
    const int count = static_cast<int>(m_children.size());
    const QPointF centre = QRectF(rect()).center();
    for (int index = 0; index < count; ++index) {
        QWidget *child = m_children[index];
        if (!child)
            continue;
        const QSize size = child->sizeHint();
        child->resize(size);
        const QPointF at =
            centre + childOffset(index, count) - QPointF(size.width() / 2.0, size.height() / 2.0);
        child->move(at.toPoint());
    }
}

HandleActionsBoardComponent::HandleActionsBoardComponent(
    AnnotationEditorTheme theme, HandlePtr handle,
    std::shared_ptr<const DefaultHandleActionToPresentationMapper> mapper, QPointF position,
    board::BoardBloc &bloc, std::shared_ptr<EditorReportSink> reports)
    : BoardComponent(board::kBoardHandleActionsLayer), m_theme(std::move(theme)),
      m_handle(std::move(handle)), m_mapper(std::move(mapper)), m_position(position), m_bloc(&bloc),
      m_reports(reports ? std::move(reports) : telemetryReportSink())
{
    const auto *withActions = dynamic_cast<const HasActions *>(m_handle.get());
    if (!withActions || withActions->actions().empty())
        m_reports->reportMessage(QStringLiteral("Handle must have actions. Handle: ") +
                                 handleText(m_handle));
}

HandleActionsBoardComponent::~HandleActionsBoardComponent()
{
    if (m_ring)
        m_ring->deleteLater();
}

bool HandleActionsBoardComponent::equals(const board::BoardComponent &other) const
{
    if (!BoardComponent::equals(other))
        return false;
    const auto &ring = static_cast<const HandleActionsBoardComponent &>(other);
    return ring.m_position == m_position && ring.m_handle == m_handle;
}

QWidget *HandleActionsBoardComponent::placedWidget() const
{
    if (m_ring)
        return m_ring;
    auto *ring = new RadialWidgetsList();
    std::vector<QWidget *> buttons;
    const auto *withActions = dynamic_cast<const HasActions *>(m_handle.get());
    const std::vector<HandleActionPtr> actions =
        withActions ? withActions->actions() : std::vector<HandleActionPtr>{};
    for (const HandleActionPtr &action : actions) {
        const PresentationPtr presentation = m_mapper ? m_mapper->getPresentation(action) : nullptr;
        if (!presentation) {
            m_reports->reportMessage(QStringLiteral("No presentation for handle action ") +
                                     action->toText() + QStringLiteral(". Handle: ") +
                                     handleText(m_handle));
            continue;
        }
        QPointer<RadialWidgetsList> guard(ring);
        const HandlePtr handle = m_handle;
        auto callback = [guard, handle, action] {
            if (!guard)
                return;
            auto *editor = kestrum::common::findProvided<EditorCubit>(guard->parentWidget());
            if (editor && !editor->isClosed())
                editor->onHandleActionSelected(handle, action);
        };
        QWidget *button = ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
            m_theme, std::move(callback), presentation, m_reports, ring);
        button->setContentsMargins(0, 0, 4, 0);
        buttons.push_back(button);
    }
    ring->setChildren(std::move(buttons));
    m_ring = ring;
    return ring;
}

QRectF HandleActionsBoardComponent::placedWidgetRect() const
{
    const board::BoardTransformation *transformation =
        m_bloc ? board::transformationOf(m_bloc->state()) : nullptr;
    if (!transformation)
        return QRectF(m_position, QSizeF(0, 0));
    const double side = transformation->screenNumVectorToBoard(kRingScreenSize);
    return QRectF(m_position.x() - side / 2, m_position.y() - side / 2, side, side);
}

} // namespace annotation_editor
