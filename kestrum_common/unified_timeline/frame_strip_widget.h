#pragma once

#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include <QWidget>

#include <optional>

class QScrollArea;

namespace kestrum::ui_kit {
class UIKitAnimationController;
class UIKitPopup;
class UIKitScrollbar;
} // namespace kestrum::ui_kit

namespace kestrum::common {

class FrameStripContent;

struct FrameStripCallbacks
{
    std::function<void(int)> onFrameTap;
    std::function<void(int)> onIsolateFrame;
    std::function<void(int)> onFocusFrameCamera;
    std::function<void(int)> onCuboidIndicatorTap;
    std::function<void(int)> onRetryFrame; // absent: no retry offered
};

// The scrolling row of frame cells (16 px apart), coloured by selection and visibility, with
// the label written upwards, a hover popup with per-frame actions and load errors, and
// optionally a cuboid marker under each cell. Only the visible cells are painted. When the
// current frame changes it scrolls that frame to the middle in 200 ms.
class FrameStripWidget final : public QWidget
{
    Q_OBJECT

public:
    FrameStripWidget(FrameStripCallbacks callbacks, QWidget *parent = nullptr);
    ~FrameStripWidget() override;

    void setFrames(std::vector<TimelineFrameData> frames, int currentFrameIndex,
                   const UnifiedTimelineConfig &config, bool has3dData);

    [[nodiscard]] QScrollArea *scrollArea() const;
    [[nodiscard]] FrameStripContent *content() const { return m_content; }
    // The cell rectangle of a frame in content coordinates.
    [[nodiscard]] static QRect cellRect(int index);

private:
    void scrollToCurrent();

    FrameStripCallbacks m_callbacks;
    ui_kit::UIKitScrollbar *m_scroll;
    FrameStripContent *m_content;
    ui_kit::UIKitAnimationController *m_scrollAnimation;
    std::optional<int> m_shownIndex;
    int m_scrollFrom = 0;
    int m_scrollTo = 0;
};

// The painted cells; public for tests that hover and tap them.
class FrameStripContent final : public QWidget
{
    Q_OBJECT

public:
    explicit FrameStripContent(const FrameStripCallbacks &callbacks, QWidget *parent = nullptr);

    void setFrames(std::vector<TimelineFrameData> frames, const UnifiedTimelineConfig &config,
                   bool has3dData);
    [[nodiscard]] const std::vector<TimelineFrameData> &frames() const { return m_frames; }
    [[nodiscard]] std::optional<int> hoveredIndex() const { return m_hovered; }
    // How many cells the last paint drew.
    [[nodiscard]] int lastPaintedCells() const { return m_lastPainted; }
    [[nodiscard]] QWidget *hoverTarget() const { return m_hoverTarget; }
    [[nodiscard]] ui_kit::UIKitPopup *popup() const { return m_popup; }

    // Fill and label colour of a cell as drawn now.
    [[nodiscard]] QColor cellFill(int index) const;
    [[nodiscard]] double cellOpacity(int index) const;
    [[nodiscard]] bool labelShown(int index) const;

    void hoverCell(std::optional<int> index);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] std::optional<int> cellAt(const QPoint &point) const;
    [[nodiscard]] std::optional<int> markerAt(const QPoint &point) const;
    QWidget *buildPopup(QWidget *parent, int index);

    const FrameStripCallbacks &m_callbacks;
    std::vector<TimelineFrameData> m_frames;
    UnifiedTimelineConfig m_config;
    bool m_has3dData = false;
    std::optional<int> m_hovered;
    int m_lastPainted = 0;
    QWidget *m_hoverTarget;
    ui_kit::UIKitPopup *m_popup;
};

} // namespace kestrum::common
