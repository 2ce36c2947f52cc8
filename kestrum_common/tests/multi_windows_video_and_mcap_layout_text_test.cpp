// The window-layout texts of the video item page and the MCAP episode page.

#include "kestrum_common/multi_windows/mcap_windows_layout_param_serializer.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/video_dataset_windows_layout_param_serializer.h"
#include "multi_windows_test_support.h"

#include <gtest/gtest.h>

using namespace kestrum::common;
using namespace multi_windows_test;

namespace {

template <typename T> std::vector<T> windowContents(const MultiWindowLayoutDefinitionElement<T> &e)
{
    if (const auto *w = std::get_if<MultiWindowLayoutDefinitionWindow<T>>(&e.value))
        return {w->contentType};
    std::vector<T> out;
    for (const auto &child : std::get<MultiWindowLayoutDefinitionContainer<T>>(e.value).children)
        for (const auto &content : windowContents(child))
            out.push_back(content);
    return out;
}

} // namespace

TEST(VideoLayoutText, ReadsItsIdentifiersAndDropsUnknownOnes)
{
    PrintedLines printed;
    const auto read = VideoDatasetWindowsLayoutParamSerializer::fromParamStringFailSafe(
        QStringLiteral("[c[r[w|vid_front|0.50][w|vid_rear]0.60][r[w|meta|0.50][w|traj]]]"));
    ASSERT_TRUE(read.has_value());
    const std::vector<VideoDatasetMultiWindowLayoutContentType> expected{
        VideoDatasetContentTypeVideo{QStringLiteral("front")},
        VideoDatasetContentTypeVideo{QStringLiteral("rear")}, VideoDatasetContentTypeMetadata{},
        VideoDatasetContentTypeTrajectory{}};
    EXPECT_EQ(windowContents(*read), expected);
    const auto &root = std::get<1>(read->value);
    EXPECT_NEAR(root.children[1].rate(), 0.4, 1e-9);

    const auto dropped = VideoDatasetWindowsLayoutParamSerializer::fromParamStringFailSafe(
        QStringLiteral("[r[w|vid_a|0.50][w|foo]]"));
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(windowContents(*dropped), (std::vector<VideoDatasetMultiWindowLayoutContentType>{
                                            VideoDatasetContentTypeVideo{QStringLiteral("a")}}));
    EXPECT_TRUE(printed.contains(QStringLiteral("Unknown content type: foo")));

    EXPECT_FALSE(
        VideoDatasetWindowsLayoutParamSerializer::fromParamStringFailSafe(QStringLiteral("[c]"))
            .has_value());
    EXPECT_TRUE(printed.contains(
        QStringLiteral("No child closing bracket found in container element. Does it have children "
                       "definitions? c")));
    EXPECT_FALSE(VideoDatasetWindowsLayoutParamSerializer::fromParamStringFailSafe(
                     QStringLiteral("[r[w|vid_a|nan][w|traj]]"))
                     .has_value());
    EXPECT_EQ(toString(WindowSplitterMode::horizontal),
              QStringLiteral("WindowSplitterMode.horizontal"));
    EXPECT_EQ(windowSplitterModeFromName(QStringLiteral("vertical")), WindowSplitterMode::vertical);
}

TEST(VideoLayoutText, WritesTheControllersLayout)
{
    MultiWindowLayoutControllerCubit controller(
        box(kColumn, 1,
            {box(kRow, 0.6, {window("video_front", 0.5), window("video_rear", 0.5)}),
             box(kRow, 0.4, {window("metadata", 0.5), window("trajectory", 0.5)})}));
    EXPECT_EQ(VideoDatasetWindowsLayoutParamSerializer::toParamString(controller.state()),
              QStringLiteral("[c[r[w|vid_front|0.50][w|vid_rear]0.60][r[w|meta|0.50][w|traj]]]"));

    PrintedLines printed;
    MultiWindowLayoutControllerCubit unknown(
        box(kRow, 1, {window("image_a", 0.5), window("lidar", 0.5)}));
    EXPECT_FALSE(VideoDatasetWindowsLayoutParamSerializer::toParamString(unknown.state()));
    EXPECT_TRUE(printed.contains(QStringLiteral("Unknown elementId: lidar")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Was not able to parse child node: lidar")));
}

TEST(McapLayoutText, ReadsTopicsAndPersonasAndRefusesRatesNotAboveZero)
{
    const auto read = McapWindowsLayoutParamSerializer::fromParamStringFailSafe(
        QStringLiteral("[r[w|t|/camera/front|0.6000][c[w|p|Driver|0.5000][w|t|/imu]]]"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(windowContents(*read), (std::vector<McapMultiWindowLayoutContentType>{
                                         McapContentTypeTopic{QStringLiteral("/camera/front")},
                                         McapContentTypePersona{QStringLiteral("Driver")},
                                         McapContentTypeTopic{QStringLiteral("/imu")}}));

    struct Case
    {
        const char *text;
        bool valid;
        const char *printed;
    };
    const Case cases[] = {
        {"[r[w|t|/a|0.0000][w|t|/b]]", false, "Window rate must be > 0, got 0: w|t|/a|0.0000"},
        {"[c[r[w|t|/a]0][w|t|/b]]", false, "Container rate must be > 0, got 0: r[w|t|/a]0"},
        {"[r[w|x|/a|0.5][w|t|/b]]", true, "Unknown content type key: x"},
        {"[r[w|t||0.5][w|t|/b]]", true, "Empty content value in window element: w|t||0.5"},
        {"[c]", false, "No child closing bracket found in container element: c"},
        {"[w|t]", false, "Not enough parts for window element: w|t"},
        {"[w|t|/a|0.5|1]", false, "Too many parts for window element: w|t|/a|0.5|1"},
        {"[wx|t|/a]", false, "Not a window element: wx|t|/a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PrintedLines printed;
        EXPECT_EQ(
            McapWindowsLayoutParamSerializer::fromParamStringFailSafe(QString::fromLatin1(c.text))
                .has_value(),
            c.valid);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed)))
            << printed.lines.join('\n').toStdString();
    }
}

TEST(McapLayoutText, WritesFourDigitsTrayWindowsAndEscapedNames)
{
    MultiWindowLayoutControllerCubit controller(
        box(kRow, 1,
            {window("topic_1", 0.6),
             box(kColumn, 0.4, {window("persona_Driver", 0.5), window("topic_2", 0.5)})}));
    controller.moveToTrayByElementId(textId("topic_2"));
    const auto lookup =
        [](const MultiWindowElementId &id) -> std::optional<std::pair<QChar, QString>> {
        const QString text = std::get<QString>(id);
        if (text == QLatin1String("topic_1"))
            return std::pair{QLatin1Char('t'), QStringLiteral("/camera/front")};
        if (text == QLatin1String("topic_2"))
            return std::pair{QLatin1Char('t'), QStringLiteral("/a|b[c]")};
        if (text.startsWith(QLatin1String("persona_")))
            return std::pair{QLatin1Char('p'), text.mid(8)};
        return std::nullopt;
    };
    const auto text = McapWindowsLayoutParamSerializer::toParamString(controller.state(), lookup);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text,
              QStringLiteral(
                  "[r[w|t|/camera/front|0.6000][c[w|p|Driver|0.5000][w|t|/a%7Cb%5Bc%5D|<min>]]]"));
    const auto back = McapWindowsLayoutParamSerializer::fromParamStringFailSafe(*text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(windowContents(*back).back(),
              McapMultiWindowLayoutContentType{McapContentTypeTopic{QStringLiteral("/a|b[c]")}});

    MultiWindowLayoutControllerCubit unknown(box(kRow, 1, {window("other", 1)}));
    EXPECT_FALSE(McapWindowsLayoutParamSerializer::toParamString(unknown.state(), lookup));
}
