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
//   +----+---------------------------------+------+
//   |    | header (its height)             |      |
//   | L  +---------------------+-----------+  R   |
//   | 51 | body (scrolls)      | panel     |  51  |
//   |    |                     | panelWidth|      |
//   +----+---------------------+-----------+------+
//   | footer                                      |
//   +---------------------------------------------+
//
// The header spans the body and the panel. A header that ignores scrolling stays put; one
// that reacts to scrolling moves up with the body as it scrolls down until it is gone, and
// comes back whole on the first scroll towards the top. The panel stays in view at full
// height beside the scrolling body, below the part of the header that has not scrolled away.
// The body scrolls under the kit's scroll bar.
//
// When the right panel brings a cubit the frame uses it; otherwise the frame creates one,
// once it knows its width, with limits from that width (a page without a panel gets one too).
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
    // Null until the frame has a width when it creates its own (also for a page without a
    // panel: then it is open with width 0).
    [[nodiscard]] RightPanelCubit *rightPanelCubit() const { return m_panelCubit; }
    // The panel state holder of the nearest page frame around the widget; null outside one.
    [[nodiscard]] static RightPanelCubit *rightPanelCubitOf(const QWidget *widget);
    [[nodiscard]] QWidget *rightPanelColumn() const { return m_panelColumn; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scrollArea; }
    // Whether any of the header is in view now (a header that reacts to scrolling leaves
    // while the body scrolls down).
    [[nodiscard]] bool isHeaderShown() const;
    // How much of the header has scrolled away (0 .. its height).
    [[nodiscard]] int headerScrolledAway() const { return m_headerHidden; }
    [[nodiscard]] QWidget *bodyColumn() const { return m_bodyColumn; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupHeader();
    void setupMiddle();
    void setupFooter();
    void attachPanelCubit(RightPanelCubit *cubit);
    void renderPanel(const RightPanelCubitState &state);
    void onBodyScrolled(int value);
    void placeHeader();
    void placeBody();
    [[nodiscard]] int headerHeight() const;

    Body m_body;
    Parts m_parts;
    QString m_routeKey;
    QVBoxLayout *m_layout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_bodyColumn = nullptr;
    QWidget *m_panelColumn = nullptr;
    QPointer<RightPanelCubit> m_panelCubit;
    int m_lastScrollValue = 0;
    int m_headerHidden = 0;
    bool m_placingBody = false;
};

} // namespace halvane
