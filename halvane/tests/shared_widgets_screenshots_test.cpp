#include "halvane/common/widgets/pagination/page_number_selector.h"
#include "halvane/shared_widgets/datasets_data_table.h"
#include "halvane/shared_widgets/distribution_table.h"
#include "halvane/shared_widgets/issue_cells.h"
#include "halvane/shared_widgets/result_counts.h"
#include "halvane/shared_widgets/s3_auth_method_fields.h"
#include "halvane/shared_widgets/trajectory_chart.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace halvane {
namespace {

using kestrum::ui_kit::UIKitTheme;

std::vector<kestrum::api::Dataset> screenshotDatasets()
{
    std::vector<kestrum::api::Dataset> datasets(4);
    const char *names[] = {"Street scenes", "Warehouse robots", "Aerial fields", "New capture"};
    for (int i = 0; i < 4; ++i) {
        auto &d = datasets[static_cast<std::size_t>(i)];
        d.uid = QStringLiteral("uid-%1").arg(i);
        d.slug = QStringLiteral("slug-%1").arg(i);
        d.name = QString::fromLatin1(names[i]);
        d.ownerName = i == 2 ? std::optional<QString>() : std::optional<QString>("jane");
        d.itemCount = 1200 * (i + 1);
        d.sizeBytes = 1536LL * 1024 * 1024 * (i + 1);
        d.licenseName = QStringLiteral("CC BY 4.0");
        d.liked = i == 0;
        d.visibility = i == 1 ? kestrum::api::DatasetVisibility::private_
                              : kestrum::api::DatasetVisibility::public_;
        if (i == 3)
            d.status = QStringLiteral("creating");
    }
    return datasets;
}

QImage renderSharedViews(bool dark)
{
    kestrum::ui_kit::UIKitFonts::ensureLoaded();
    QWidget window;
    UIKitTheme::install(&window, dark ? UIKitTheme::getDarkTheme() : UIKitTheme::getLightTheme());
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kestrum::ui_kit::UIKitColor::getAppCanvasColor(&window));
    window.setPalette(palette);
    window.resize(1400, 1100);
    auto *column = new QVBoxLayout(&window);
    auto *table = new DatasetsDataTable(screenshotDatasets(), {}, &window);
    table->setFixedHeight(260);
    column->addWidget(table);

    auto *row = new QHBoxLayout;
    row->addWidget(new DistributionTable(
        "Issues by kind", {{"Wrong class", 5}, {"Missing box", 3}, {"Loose fit", 1}},
        [](const DistributionInputItem &item) {
            return item.label.startsWith('W') ? QColor(0xD93636) : QColor(0x6FC1E0);
        },
        &window));
    auto *cells = new QVBoxLayout;
    cells->addWidget(IssueIconTextCell::priority("High", &window));
    cells->addWidget(IssueIconTextCell::status("In Review", &window));
    cells->addWidget(new IssueDescriptionCell(QString("A box is cut at the image edge"), &window));
    const ResultCounts counts = {
        {ResultStatus::accepted, 12}, {ResultStatus::pending, 3}, {ResultStatus::rejected, 2}};
    cells->addWidget(new ResultCountDots(counts, &window));
    cells->addWidget(new ResultCountBarWithLegend(counts, &window));
    row->addLayout(cells);
    column->addLayout(row);

    TrajectoryData::Samples samples;
    for (int i = 0; i < 200; ++i)
        samples.push_back({std::sin(i / 20.0), std::cos(i / 30.0), i / 200.0});
    auto *chart = new TrajectoryChart(samples, "Cartesian position", nullptr, &window);
    chart->setFixedHeight(180);
    chart->setProgress(0.4);
    column->addWidget(chart);

    S3AuthMethodFieldsValues s3;
    s3.authMethod = "iam_role";
    s3.setupInfoLoaded = true;
    s3.externalId = "ext-1234";
    column->addWidget(new S3AuthMethodFields(s3, &window));
    column->addWidget(new common::PageNumberSelector(20, 10, 5, nullptr, &window), 0,
                      Qt::AlignHCenter);
    window.show();
    testing_support::processEvents(10);
    return window.grab().toImage();
}

TEST(SharedViewsScreenshots, TablesChartsAndPagerInLightAndDark)
{
    const QImage light = renderSharedViews(false);
    const QImage dark = renderSharedViews(true);
    ASSERT_FALSE(light.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + "/shared_views_screenshots";
    QDir().mkpath(folder);
    ASSERT_TRUE(light.save(folder + "/shared_views_light.png"));
    ASSERT_TRUE(dark.save(folder + "/shared_views_dark.png"));
    EXPECT_NE(light.pixelColor(5, 5), dark.pixelColor(5, 5));
}

} // namespace
} // namespace halvane
