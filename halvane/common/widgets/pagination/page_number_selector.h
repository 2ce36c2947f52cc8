#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace halvane::common {

// The floating pagination bar of paged lists. It keeps no paging state: the current page comes
// from the caller and every request goes out through onPageChanged.
class PageNumberSelector final : public QWidget
{
    Q_OBJECT

public:
    // One element of the page button row: a page button, a gap mark or an arrow.
    struct Entry
    {
        enum class Kind { previous, page, gap, next };
        Kind kind;
        int page = 0; // the page reported on a tap (pages and arrows)
        bool enabled = true;
        bool selected = false;
        bool operator==(const Entry &) const = default;
    };

    static constexpr int kWideFrom = 800;
    static constexpr int kHeight = 55;

    PageNumberSelector(int countPerPage, int pageCount, int currentPage,
                       std::function<void(int)> onPageChanged, QWidget *parent = nullptr);

    // The row of arrows, page buttons and gap marks for a page count and current page.
    [[nodiscard]] static std::vector<Entry> entries(int pageCount, int currentPage);
    // The page a go-to text asks for, or nothing when it is to be ignored.
    [[nodiscard]] static std::optional<int> goToPage(const QString &text, int pageCount,
                                                     int currentPage);

    // Shows the label and the go-to box from 800 logical pixels of window width up.
    void setMediaWidth(int width);
    [[nodiscard]] bool isWideLayout() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void submitGoTo();

    std::vector<QWidget *> m_wideParts;
    QPointer<QWidget> m_watchedWindow;

    int m_pageCount;
    int m_currentPage;
    std::function<void(int)> m_onPageChanged;
    QLineEdit *m_goTo = nullptr;
};

} // namespace halvane::common
