#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace halvane::common {

class PageNumberSelector;

// The pagination bar of a page that knows only its total item count and shows 20 items per
// page. Placed over a stack (its parent), it spans the parent's width and sits centred 16 px
// above the parent's bottom edge. Nothing is shown for an absent total or one of 20 or less.
class PositionedPageNumberSelector final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kItemsPerPage = 20;
    static constexpr int kBottomOffset = 16;

    PositionedPageNumberSelector(std::optional<qint64> totalItems, int currentPage,
                                 std::function<void(int)> onPageChanged, QWidget *parent = nullptr);

    // The page count for a total, or 0 when no bar is shown.
    [[nodiscard]] static int pageCountFor(std::optional<qint64> totalItems);
    [[nodiscard]] PageNumberSelector *selector() const { return m_selector; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    PageNumberSelector *m_selector = nullptr;
};

} // namespace halvane::common
