#include "halvane/shell/app_window.h"

#include <gtest/gtest.h>

TEST(AppWindow, OpensAt10x10With1280x720LogicalPixels)
{
    halvane::AppWindow window;
    window.show();
    EXPECT_EQ(window.geometry().size(), QSize(1280, 720));
    EXPECT_EQ(window.geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(window.objectName(), QStringLiteral("hv-app-window"));
}
