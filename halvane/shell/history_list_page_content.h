#pragma once

#include "halvane/routing/route_paths.h"
#include "halvane/shell/route_page_content.h"

#include "kestrum_api/models/user.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace halvane {

// What the task history page shows of other areas, registered once by the app: the loader of
// the profile's user (the builder's view once loaded, a progress indicator meanwhile, the
// not-found view when it fails), the profile header of a profile route path, and a
// coworker's task history. A missing loader counts as a failed load; a missing header or
// history leaves its place empty.
struct HistoryListPageParts
{
    using Builder = std::function<QWidget *(QWidget *parent, const kestrum::api::User &user)>;

    std::function<QWidget *(const RoutePath &path, Builder builder, QWidget *parent)> profileUser;
    std::function<QWidget *(const RoutePath &path, QWidget *parent)> profileHeader;
    std::function<QWidget *(const kestrum::api::User &user, QWidget *parent)> taskHistory;
};

// The parts every task history page uses from now on; null clears them. Not owned.
void setHistoryListPageParts(const HistoryListPageParts *parts);
[[nodiscard]] const HistoryListPageParts *historyListPageParts();

// A scroll view with a bar over its top that slides away while the content scrolls down and
// comes back whole as soon as it scrolls up.
class FloatingTopBarScrollView final : public QWidget
{
    Q_OBJECT
public:
    FloatingTopBarScrollView(QWidget *topBar, QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *topBar() const { return m_topBar; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    // How far the bar is pushed up out of view, 0 (whole) to its height (gone).
    [[nodiscard]] int barOffset() const { return m_offset; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onScrolled(int value);
    void placeBar();

    QWidget *m_topBar;
    QScrollArea *m_scroll;
    QWidget *m_spacer = nullptr;
    int m_lastValue = 0;
    int m_offset = 0;
};

// The coworker's task history page: the profile's user loaded, then the profile header in a
// floating top bar above the user's task history shown inside the mock phone frame. Its
// toolbar has the standard buttons only.
class HistoryListPageContent final : public TypedRoutePageContent<TaskHistoryPath>
{
public:
    explicit HistoryListPageContent(std::shared_ptr<const TaskHistoryPath> path);

    [[nodiscard]] RoutePageContentState *createState() const override;
    // The frame configuration of the page: present left and right builders of nothing.
    [[nodiscard]] static RoutePageFrameConfig frameConfig();
};

// Page maker of the page table; the path must be a TaskHistoryPath.
[[nodiscard]] RoutePageContentPtr makeHistoryListPage(const RoutePathPtr &path);

} // namespace halvane
