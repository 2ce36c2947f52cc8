#pragma once

#include "halvane/common/widgets/page_content/page_frame_parts.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvane {

class RightPanelCubit;
struct RightPanelCubitState;

// The frame of every page: optional header, the scrolling body, the right panel beside it
// while open (its column limited to the panel width), left and right toolbar strips 51 wide
// and an optional footer.
//
//   +---------------------------------------------+
//   | header (its height)                         |
//   +----+---------------------+-----------+------+
//   | L  | body (scrolls)      | panel     |  R   |
//   | 51 |                     | panelWidth|  51  |
//   +----+---------------------+-----------+------+
//   | footer                                      |
//   +---------------------------------------------+
//
// When the right panel brings a cubit the frame uses it; otherwise the frame creates one,
// once it knows its width, with limits from that width.
class PageContentView final : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        std::optional<Header> header;
        std::optional<RightPanel> rightPanel;
        std::optional<LeftToolbar> leftToolbar;
        std::optional<RightToolbar> rightToolbar;
        std::optional<Footer> footer;
    };

    static constexpr int kToolbarStripWidth = 51;

    PageContentView(Body body, Parts parts, QWidget *parent = nullptr);

    // The frame of a routed page: no toolbars, keyed by the route's global key so that the
    // page keeps its frame exactly as long as its address identity stays the same.
    [[nodiscard]] static PageContentView *
    forRoute(Body body, const QString &routeGlobalKey, std::optional<Header> header = std::nullopt,
             std::optional<RightPanel> rightPanel = std::nullopt,
             std::optional<Footer> footer = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] QString routeKey() const { return m_routeKey; }
    // Null until the frame has a width when it creates its own.
    [[nodiscard]] RightPanelCubit *rightPanelCubit() const { return m_panelCubit; }
    [[nodiscard]] QWidget *rightPanelColumn() const { return m_panelColumn; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scrollArea; }
    // Whether the header is shown now (a header that reacts to scrolling hides while the
    // body scrolls down).
    [[nodiscard]] bool isHeaderShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupHeader();
    void setupMiddle();
    void setupFooter();
    void attachPanelCubit(RightPanelCubit *cubit);
    void renderPanel(const RightPanelCubitState &state);
    void onBodyScrolled(int value);

    Body m_body;
    Parts m_parts;
    QString m_routeKey;
    QVBoxLayout *m_layout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_panelColumn = nullptr;
    QPointer<RightPanelCubit> m_panelCubit;
    int m_lastScrollValue = 0;
};

} // namespace halvane
