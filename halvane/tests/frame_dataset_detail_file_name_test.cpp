// The file name shown in the dataset-detail toolbar centre is shortened at its start.
#include "halvane/frame/toolbar_center_dataset_detail.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using halvane::frame::ToolbarCenterDatasetDetail;

TEST(DatasetDetailFileName, RowShowsLongNamesByTheirLastEightyCharacters)
{
    // Distinct characters, so that keeping the wrong end or a wrong count shows.
    const auto name = [](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(QLatin1Char('a' + i % 26));
        return text;
    };
    struct Case
    {
        const char *label;
        QString fileName;
        QString shown;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"79 characters", name(79), name(79)},
        {"exactly 80 shown whole", name(80), name(80)},
        {"81 loses its first character", name(81), QStringLiteral("...") + name(81).mid(1)},
        {"300 keeps its end", name(300), QStringLiteral("...") + name(300).right(80)},
    };
    QWidget parent;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<QWidget> row(ToolbarCenterDatasetDetail::fileNameOrKey(
            &parent, c.fileName, std::nullopt, false, true));
        ASSERT_TRUE(row);
        auto *label = row->findChild<QLabel *>("hv-common-dataset-detail-filename");
        if (c.fileName.isEmpty()) {
            // An empty name may be left out; when shown it stays empty.
            if (label) {
                EXPECT_TRUE(label->text().isEmpty());
            }
            continue;
        }
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_LE(label->text().size(), 83);
    }
}

TEST(DatasetDetailFileName, NameThatLooksLikeMarkupIsShownAsItIs)
{
    // File names come from uploads; a label must not read them as rich text.
    QWidget parent;
    const QString fileName = QStringLiteral("<b>scan</b><img src=\"x.png\">.jpg");
    std::unique_ptr<QWidget> row(
        ToolbarCenterDatasetDetail::fileNameOrKey(&parent, fileName, std::nullopt, false, true));
    auto *label = row->findChild<QLabel *>("hv-common-dataset-detail-filename");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), fileName);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}
