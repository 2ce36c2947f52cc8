// Screens that show outside text (server messages, error texts, names) must show it literally:
// a text that looks like markup stays text and never loads images or restyles the screen.
#include "halvane/common/views/small_shared_views.h"
#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/shared_widgets/animated_loading_indicator.h"
#include "halvane/shared_widgets/dashboard_ui_kit.h"

#include <QLabel>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

const QString kMarkup = QStringLiteral("<b>x</b><img src=x>");

struct PlainCase
{
    const char *name;
    std::function<QWidget *()> build;
};

const PlainCase kCases[] = {
    {"error text", [] { return new halvane::ErrorTextView(kMarkup, false); }},
    {"error details for staff",
     [] { return new halvane::ErrorTextView(QStringLiteral("Failed"), true, kMarkup); }},
    {"loading indicator text", [] { return new halvane::AnimatedLoadingIndicator(kMarkup); }},
    {"progress indicator text",
     [] {
         return new halvane::common::HvProgressIndicator(
             32, QStringLiteral("assets/rive/progress_indicator_circle_primary.riv"), kMarkup);
     }},
    {"dashboard window title",
     [] { return new halvane::DashboardWindowFrame(kMarkup, QStringLiteral("w"), new QWidget); }},
};

} // namespace

TEST(PlainOutsideText, ScreensShowMarkupLookingOutsideTextLiterally)
{
    for (const PlainCase &c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> widget(c.build());
        widget->show();
        int shown = 0;
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (!label->text().contains(kMarkup))
                continue;
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        EXPECT_GE(shown, 1) << "the outside text is not on any label";
    }
}
