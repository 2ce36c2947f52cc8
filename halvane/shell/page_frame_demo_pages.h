#pragma once

#include "halvane/shell/route_page_content.h"

#include <QWidget>

namespace halvane {

class RightPanelCubit;

// Draws nothing and prints to the debug console when it is created and destroyed, so that
// one can watch page states being kept or dropped while navigating.
class LifecyclePrintingWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit LifecyclePrintingWidget(QWidget *parent = nullptr);
    ~LifecyclePrintingWidget() override;
};

// The button that opens a closed right panel; hidden while the panel is open.
class RightPanelOpenButton final : public QWidget
{
    Q_OBJECT
public:
    RightPanelOpenButton(RightPanelCubit &cubit, const QString &text, const QString &key,
                         QWidget *parent = nullptr);

private:
    void refresh();

    RightPanelCubit &m_cubit;
};

// Page makers of the two page-frame demo pages (a fixed and a scrolling page layout inside
// the frame); the path must be of the page's path class.
[[nodiscard]] RoutePageContentPtr makeNonScrollablePageFrameDemoPage(const RoutePathPtr &path);
[[nodiscard]] RoutePageContentPtr makeScrollablePageFrameDemoPage(const RoutePathPtr &path);

} // namespace halvane
