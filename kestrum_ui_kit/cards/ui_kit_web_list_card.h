#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace kestrum::ui_kit {

class LinkedScrollController;
class UIKitTapRecognizer;

// The shared horizontal position of a list row (a controller of the list's linked group).
struct UIKitWebListCardHorizontalScrollConfig
{
    LinkedScrollController *controller = nullptr; // owned by the row from then on
};

// The columns that take the free width of a row.
struct StretchConfig
{
    QList<int> stretchedColumns;
};

struct WebListCardOptions
{
    QList<QWidget *> cells; // taken over
    // One width per cell. A cell without an entry takes its own preferred width instead of
    // breaking the row; entries beyond the cells still count in the natural width.
    QList<double> columnWidths;
    std::function<void()> onDoubleTap;
    bool highlightOnHover = true;
    std::optional<QColor> backgroundColor;
    Qt::CursorShape mouseCursor = Qt::PointingHandCursor;
    std::optional<StretchConfig> stretchConfig;
    UIKitWebListCardHorizontalScrollConfig horizontalScrollConfig;
};

// One row of the desktop list views: cells in fixed-width columns (some stretching) that scroll
// horizontally in step with every other row of the list, a highlight and a check mark while
// hovered, and an action on double tap (a single tap does nothing).
class UIKitWebListCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebListCard(WebListCardOptions options, QWidget *parent = nullptr);
    ~UIKitWebListCard() override;

    // Sum of the column widths + 16 per cell + 31.
    [[nodiscard]] double naturalWidth() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QWidget *rowContent() const { return m_content; }
    [[nodiscard]] QWidget *columnBox(int index) const { return m_columns.value(index); }
    [[nodiscard]] QWidget *leadingMark() const { return m_mark; }
    [[nodiscard]] QColor bodyFill() const;
    void onHover(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double widthOf(int index) const;

    WebListCardOptions m_options;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_mark = nullptr;
    QList<QWidget *> m_columns;
    UIKitTapRecognizer *m_taps = nullptr;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
