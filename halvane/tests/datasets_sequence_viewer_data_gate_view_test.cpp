#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_view.h"

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using Gate = AnnotationDataGateViewState;

TEST(AnnotationDataGateView, SwitchesViewsWithAFadeAndBuildsTheContentOnce)
{
    int contentsMade = 0;
    AnnotationDataGateView gate([](QWidget *parent) { return new QWidget(parent); },
                                [&contentsMade](QWidget *parent) {
                                    ++contentsMade;
                                    return new QWidget(parent);
                                });
    gate.resize(300, 200);
    gate.show();
    EXPECT_EQ(gate.currentView()->objectName(), "skeleton");

    gate.setViewState(Gate::error, "Failed to load label data: x");
    EXPECT_EQ(gate.currentView()->objectName(), "error");
    EXPECT_EQ(static_cast<ErrorLoadingPlaceholder *>(gate.currentView())->message(),
              "Failed to load label data: x");
    EXPECT_TRUE(gate.fading());

    gate.setViewState(Gate::ready);
    gate.setViewState(Gate::loading);
    gate.setViewState(Gate::ready);
    EXPECT_EQ(gate.currentView()->objectName(), "content");
    EXPECT_EQ(contentsMade, 1);
}

} // namespace
} // namespace halvane::sequences
