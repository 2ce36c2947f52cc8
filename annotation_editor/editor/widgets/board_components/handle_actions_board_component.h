#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"
#include "annotation_editor/editor/widgets/board_components/editor_board_component.h"
#include "annotation_editor/tools/common/handle.h"

#include "board/components/board_component.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace board {
class BoardBloc;
}

namespace annotation_editor {

class EditorReportSink;

// Places its children on a circle of radius 48 around its centre: child i at the angle
// 180 degrees + i times min(360 / n, 70) degrees (the first on the left, then clockwise).
class RadialWidgetsList final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 48;
    static constexpr double kLargestStepDegrees = 70;
    static constexpr double kStartDegrees = 180;

    explicit RadialWidgetsList(QWidget *parent = nullptr);

    void setChildren(std::vector<QWidget *> children);
    [[nodiscard]] const std::vector<QPointer<QWidget>> &children() const { return m_children; }
    // The offset of child `index` of `count` from the centre.
    [[nodiscard]] static QPointF childOffset(int index, int count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    std::vector<QPointer<QWidget>> m_children;
};

// The ring of a selected vertex's action buttons, centred on the vertex and 144 screen pixels
// wide at every zoom. A button press tells the editor provided above the board which action
// was chosen. An action without a presentation is left out and reported.
class HandleActionsBoardComponent final : public board::BoardComponent,
                                          public board::PlacesWidgetOnBoard,
                                          public EditorBoardComponent
{
public:
    static constexpr double kRingScreenSize = 144;

    HandleActionsBoardComponent(
        AnnotationEditorTheme theme, HandlePtr handle,
        std::shared_ptr<const DefaultHandleActionToPresentationMapper> mapper, QPointF position,
        board::BoardBloc &bloc, std::shared_ptr<EditorReportSink> reports);
    ~HandleActionsBoardComponent() override;

    [[nodiscard]] bool equals(const board::BoardComponent &other) const override;
    [[nodiscard]] QWidget *placedWidget() const override;
    [[nodiscard]] QRectF placedWidgetRect() const override;

private:
    AnnotationEditorTheme m_theme;
    HandlePtr m_handle;
    std::shared_ptr<const DefaultHandleActionToPresentationMapper> m_mapper;
    QPointF m_position;
    QPointer<board::BoardBloc> m_bloc;
    std::shared_ptr<EditorReportSink> m_reports;
    mutable QPointer<RadialWidgetsList> m_ring;
};

} // namespace annotation_editor
