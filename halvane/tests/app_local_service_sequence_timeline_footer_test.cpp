// The sequence viewer's timeline footer in the running app against the local service: with the
// right panel open it gives way (the speed label goes, then speed and loop fold into a menu)
// instead of drawing its controls cut in the 1280 x 720 window; its strategy items carry their
// tooltips.

#include "app_local_service_fixture.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_timeline_footer.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/otp_login_form_base.h"
#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_common/unified_timeline/timeline_feature_bar.h"
#include "kestrum_common/unified_timeline/unified_timeline_controls.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>

namespace {

using halvane::sequences::SequenceViewerWidget;
using kestrum::common::TimelineFeatureBarCompact;
using testing_support::waitUntil;

// The footer's controls that are drawn cut: outside their parent, narrower than they need, or a
// label or value text wider than its box. The frame strip's scrolled cells are left out.
QStringList footerCutControls(QWidget *footer)
{
    QStringList cut;
    for (QWidget *widget : footer->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(footer))
            continue;
        bool scrolled = false;
        for (QWidget *up = widget->parentWidget(); up && up != footer; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up) != nullptr;
        if (scrolled)
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        if (!widget->parentWidget()->rect().contains(widget->geometry()))
            cut << name + QStringLiteral(" outside its parent");
        const QSize least = widget->minimumSizeHint();
        if (least.isValid() && widget->width() < least.width())
            cut << name + QStringLiteral(" squeezed");
        if (const auto *label = qobject_cast<QLabel *>(widget);
            label &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << name + QStringLiteral(" text cut: ") + label->text();
        if (const auto *dropdown = qobject_cast<kestrum::ui_kit::KsDropdown *>(widget);
            dropdown && !dropdown->showsWholeValue())
            cut << name + QStringLiteral(" value cut: ") + dropdown->shownValue().value_or("");
    }
    return cut;
}

class AppLocalServiceTimelineFooterTest : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        // The viewer's 3D canvas needs a GL view, which offscreen runs cannot show.
        config.sequenceViewer3dCanvas =
            QGuiApplication::platformName() != QLatin1String("offscreen");
    }
    // The sample's viewer once its footer shows the frames.
    SequenceViewerWidget *openSample()
    {
        if (!signInThroughLoginPage())
            return nullptr;
        SequenceViewerWidget *viewer = nullptr;
        const bool shown = waitUntil(
            [&] {
                viewer = view->findChild<SequenceViewerWidget *>();
                return viewer && viewer->isVisible() && viewer->componentsCreated() &&
                       viewer->timelineFooter() && viewer->timelineFooter()->isVisible() &&
                       !viewer->timelineFooter()->currentInputs().state.frames.empty();
            },
            30000);
        if (!shown)
            return nullptr;
        // Settled: every frame loaded, so the footer stops changing.
        auto *loader = halvane::sequences::sequenceViewerPart<
            halvane::sequences::LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
        if (!loader ||
            !waitUntil([&] { return loader->state().allFramesLoaded() && !loader->isLoading(); },
                       30000))
            return nullptr;
        testing_support::processEvents(10);
        return viewer;
    }
    void grabIn(const QString &name) const
    {
        const QByteArray folder = qgetenv("HALVANE_SHELL_PNG_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        view->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name +
                          QStringLiteral(".png"));
    }
};

TEST_F(AppLocalServiceTimelineFooterTest, FooterGivesWayInsteadOfCuttingItsControls)
{
    SequenceViewerWidget *viewer = openSample();
    ASSERT_NE(viewer, nullptr);
    auto *footer = viewer->timelineFooter();
    auto *panel = view->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-right-panel"));
    ASSERT_NE(panel, nullptr);
    // The right toolbar's tabs open the panel.
    ASSERT_TRUE(viewer->options().regions && viewer->options().regions->rightPanel);
    viewer->options().regions->rightPanel->onOpened();
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); })) << "the right panel opens";

    const auto expectWhole = [&](const char *name, int windowWidth) {
        SCOPED_TRACE(name);
        view->resize(windowWidth, 720);
        testing_support::processEvents(10);
        ASSERT_TRUE(panel->isVisible());
        const QRect inWindow(footer->mapTo(view.get(), QPoint()), footer->size());
        EXPECT_TRUE(view->rect().contains(inWindow));
        EXPECT_GE(footer->width(), footer->minimumSizeHint().width());
        EXPECT_EQ(footerCutControls(footer), QStringList());
        grabIn(QStringLiteral("timeline_footer_") + QString::fromLatin1(name));
    };
    // The window opens at 1280 x 720, where the open panel leaves the footer short: it gives way.
    expectWhole("1280", 1280);
    auto *compact = footer->controls()->speedAndLoop();
    ASSERT_NE(compact, nullptr);
    EXPECT_NE(compact->form(), TimelineFeatureBarCompact::Form::full);
    // A wider window brings the label back.
    expectWhole("1920", 1920);
    EXPECT_EQ(footer->controls()->speedAndLoop()->form(), TimelineFeatureBarCompact::Form::full);
    root->get<halvane::services::ThemeBloc>().add(
        halvane::services::ThemeChanged{halvane::services::ThemeMode::dark});
    clock.advance(std::chrono::seconds(1));
    testing_support::processEvents(10);
    expectWhole("1280_dark", 1280);
}

TEST_F(AppLocalServiceTimelineFooterTest, StrategyItemsCarryTheirTooltips)
{
    SequenceViewerWidget *viewer = openSample();
    ASSERT_NE(viewer, nullptr);
    auto *strategy = viewer->timelineFooter()->findChild<kestrum::ui_kit::KsDropdown *>(
        QStringLiteral("hv-timeline-navigation-strategy"));
    ASSERT_NE(strategy, nullptr);
    click(strategy->field());
    ASSERT_TRUE(waitUntil([&] { return strategy->controller()->menuIsShowing(); }));
    kestrum::ui_kit::UIKitDropdownMenuBody *menu = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = view->findChild<kestrum::ui_kit::UIKitDropdownMenuBody *>()); }));
    QStringList rows;
    for (const auto &entry : menu->items())
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(&entry.value))
            rows << item->label + QStringLiteral(" | ") + item->tooltip.value_or(QString());
    EXPECT_EQ(rows,
              (QStringList{"Nav: reset | When switching frames: hide non-selected frames",
                           "Nav: rel. | When switching frames: switch other visible frames while "
                           "navigating",
                           "Nav: abs. | When switching frames: keep showing visible frames"}));

    // Resting the pointer on a row shows its tooltip after 400 ms.
    const auto anchors =
        menu->findChildren<QWidget *>(QStringLiteral("hv-dropdown-menu-row-tooltip"));
    ASSERT_EQ(anchors.size(), 3);
    QWidget *relative = anchors[1];
    auto *tooltip = relative->findChild<kestrum::ui_kit::UIKitTooltip *>();
    ASSERT_NE(tooltip, nullptr);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), relative->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(relative, &enter);
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(waitUntil([&] { return tooltip->isShown(); }));
    EXPECT_EQ(
        tooltip->message(),
        QStringLiteral("When switching frames: switch other visible frames while navigating"));
}

} // namespace
