#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/inputs/search_text_field.h"

#include "kit_test_support.h"

#include <QLineEdit>
#include <QTest>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
struct SearchFixture : ::testing::Test
{
    KitWindow host;
    std::vector<QString> reported;
    SearchTextField *field = nullptr;

    void build(bool searchOnChange, QString initial = {})
    {
        SearchTextFieldOptions options;
        options.initialText = initial;
        options.searchOnChange = searchOnChange;
        options.onSearch = [this](const QString &query) { reported.push_back(query); };
        field = new SearchTextField(options, host.window.get());
        field->resize(240, 40);
        field->show();
        field->input()->setFocus();
        QApplication::processEvents();
    }

    void pressClear()
    {
        press(field->clearButton());
        release(field->clearButton());
    }
};
} // namespace

TEST_F(SearchFixture, ReportingOnChangeAndClearTwice)
{
    build(true);
    QTest::keyClicks(field->input(), "ab");
    EXPECT_EQ(reported, (std::vector<QString>{"a", "ab"}));
    EXPECT_TRUE(field->clearButton()->isVisible());
    reported.clear();
    pressClear();
    EXPECT_EQ(reported, (std::vector<QString>{"", ""}));
    EXPECT_FALSE(field->hasText());
    EXPECT_FALSE(field->clearButton()->isVisible());
}

TEST_F(SearchFixture, WithoutSearchOnChangeOnlyEnterAndClearReport)
{
    build(false);
    QTest::keyClicks(field->input(), "abc");
    EXPECT_TRUE(reported.empty());
    QTest::keyClick(field->input(), Qt::Key_Return);
    EXPECT_EQ(reported, (std::vector<QString>{"abc"}));
    pressClear();
    EXPECT_EQ(reported, (std::vector<QString>{"abc", ""}));
}

TEST_F(SearchFixture, OwnerReplacingTheTextTogglesTheClearButton)
{
    build(false, QStringLiteral("lidar"));
    EXPECT_TRUE(field->hasText());
    SearchTextFieldOptions options;
    options.initialText = QString();
    field->setOptions(options);
    EXPECT_FALSE(field->hasText());
    EXPECT_FALSE(field->clearButton()->isVisible());
    EXPECT_EQ(field->input()->placeholderText(), QStringLiteral("Search"));
}
