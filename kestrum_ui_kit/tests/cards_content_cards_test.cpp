#include "kit_test_support.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/cards/card_wave_shader.h"
#include "kestrum_ui_kit/cards/my_card_builder.h"
#include "kestrum_ui_kit/cards/my_learning_card_builder.h"
#include "kestrum_ui_kit/cards/ui_home_task_card.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_info_card.h"
#include "kestrum_ui_kit/cards/ui_kit_rich_text.h"
#include "kestrum_ui_kit/cards/ui_kit_large_primary_card.h"
#include "kestrum_ui_kit/cards/ui_kit_lesson_card.h"
#include "kestrum_ui_kit/cards/ui_kit_small_primary_card.h"
#include "kestrum_ui_kit/cards/ui_kit_stat_row.h"
#include "kestrum_ui_kit/cards/ui_kit_tool_card.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/lists/ui_kit_list_item_with_child.h"
#include "kestrum_ui_kit/lists/ui_kit_switch_list_tile.h"
#include "kestrum_ui_kit/lists/ui_kit_web_toggle_items_list.h"

#include "testing/test_helpers.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QScrollArea>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

TEST(ToggleItemsList, ShowsFiveUntilAskedAndTheLinkFromFiveItems)
{
    struct Case
    {
        int items;
        int shownCollapsed;
        bool link;
        int shownExpanded;
    };
    for (const Case c : {Case{4, 4, false, 4}, Case{5, 5, true, 5}, Case{12, 5, true, 12}}) {
        SCOPED_TRACE(c.items);
        KitWindow host;
        WebToggleItemsListOptions o;
        for (int i = 0; i < c.items; ++i)
            o.items.append(
                {QStringLiteral("Dataset %1").arg(i), {}, new QLabel(QStringLiteral("@"))});
        o.showMoreLabel = QStringLiteral("Show more");
        o.showLessLabel = QStringLiteral("Show less");
        auto *list = new UIKitWebToggleItemsList(o, host.window.get());
        EXPECT_EQ(list->shownCount(), c.shownCollapsed);
        EXPECT_EQ(list->linkLabel(), c.link ? QStringLiteral("Show more") : QString());
        if (!c.link)
            continue;
        list->toggle();
        testing_support::processEvents();
        EXPECT_EQ(list->shownCount(), c.shownExpanded);
        EXPECT_EQ(list->linkLabel(), QStringLiteral("Show less"));
        list->toggle();
        testing_support::processEvents();
        EXPECT_EQ(list->shownCount(), c.shownCollapsed);
    }
}

TEST(SettingsRow, FallbackSwitchShowsTheValueAndCannotBeSwitched)
{
    KitWindow host;
    auto *row = new UIKitListItemWithChild(QStringLiteral("Billing"), QStringLiteral("On"), nullptr,
                                           true, host.window.get());
    ASSERT_NE(row->fallbackSwitch(), nullptr);
    EXPECT_TRUE(row->fallbackSwitch()->value());
    row->show();
    press(row->fallbackSwitch());
    release(row->fallbackSwitch());
    EXPECT_TRUE(row->fallbackSwitch()->value());
    EXPECT_LT(row->fallbackSwitch()->width(), row->fallbackSwitch()->sizeHint().width());
}

TEST(SettingsRow, SwitchRowReportsTheNegatedValue)
{
    KitWindow host;
    std::vector<bool> reports;
    auto *tile = new UIKitSwitchListTile(
        new QLabel(QStringLiteral("Snap to ground")), nullptr, false,
        [&](bool v) { reports.push_back(v); }, host.window.get());
    tile->setGeometry(0, 0, 300, 50);
    tile->show();
    QApplication::processEvents();
    press(tile->toggle());
    release(tile->toggle());
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST(AutoSizeText, ShrinksBeforeCuttingAndStopsAtTheMinimum)
{
    KitWindow host;
    const TextStyle style = UIKitTheme::ksHeading3();
    auto *fits =
        new UIKitAutoSizeText(QStringLiteral("Short"), style, Qt::black, 2, 12, host.window.get());
    EXPECT_EQ(fits->fittedSize(300), style.pixelSize());
    const QString longTitle =
        QStringLiteral("A section header title that is far too long for two lines");
    auto *shrinks = new UIKitAutoSizeText(longTitle, style, Qt::black, 2, 12, host.window.get());
    const int size = shrinks->fittedSize(300);
    EXPECT_LT(size, style.pixelSize());
    EXPECT_GE(size, 12);
    EXPECT_LE(shrinks->linesAt(300).size(), 2);
    auto *cut = new UIKitAutoSizeText(longTitle + longTitle + longTitle, style, Qt::black, 1, 12,
                                      host.window.get());
    EXPECT_EQ(cut->fittedSize(120), 12);
    EXPECT_TRUE(cut->linesAt(120).last().endsWith(QChar(0x2026)));
}

TEST(StatRow, SizedTileShrinksItsValueToEightPixels)
{
    KitWindow host;
    UIKitStatRow *row = UIKitStatRow::sized(
        UIKitIcon::solid(0xF017), QStringLiteral("time"),
        QStringLiteral("1234567890123456789012345678901234567890"), host.window.get());
    EXPECT_EQ(row->size(), QSize(93, 62));
    EXPECT_EQ(row->valueText()->fittedSize(85), 8);
}

TEST(ToolCard, SquareShadesRepeatEveryFour)
{
    const QColor orange = QColor::fromRgba(0xFFFF5C00);
    EXPECT_EQ(UIKitToolCard::paleColor(orange).rgba(), 0xFFFFCEB3u);
    EXPECT_EQ(UIKitToolCard::squareColor(orange, 0).rgba(), 0xFFFF8D4Du);
    EXPECT_EQ(UIKitToolCard::squareColor(orange, 1).rgba(), 0xFFFF5C00u);
    EXPECT_EQ(UIKitToolCard::squareColor(orange, 2).rgba(), 0xFFB34000u);
    EXPECT_EQ(UIKitToolCard::squareColor(orange, 3).rgba(), 0xFF662500u);
    EXPECT_EQ(UIKitToolCard::squareColor(orange, 4), UIKitToolCard::squareColor(orange, 0));
}

TEST(InfoCard, LongTextIsCutAfterFourLines)
{
    KitWindow host;
    std::vector<UIKitTextSpan> spans;
    for (int i = 0; i < 40; ++i)
        spans.push_back(i % 2 ? UIKitTextSpan::bold(QStringLiteral("paid out every week. "))
                              : UIKitTextSpan(QStringLiteral("Your balance is ")));
    auto *card = new UIKitInfoCard(UIKitIcon::light(0xF05A), spans, {}, host.window.get());
    card->setGeometry(0, 0, 400, 200);
    card->show();
    QApplication::processEvents();
    const QStringList lines = card->shownLines();
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
}

TEST(InfoCard, SpansKeepTheirOwnStyles)
{
    KitWindow host;
    UIKitTextSpan linked(QStringLiteral("history"));
    linked.color = QColor(0xFF, 0x5C, 0x00);
    linked.underline = true;
    auto *card = new UIKitInfoCard(UIKitIcon::light(0xF05A),
                                   {UIKitTextSpan(QStringLiteral("See ")),
                                    UIKitTextSpan::bold(QStringLiteral("all")),
                                    UIKitTextSpan(QStringLiteral(" in ")), linked},
                                   {}, host.window.get());
    card->setGeometry(0, 0, 400, 100);
    card->show();
    QApplication::processEvents();
    auto *text = card->findChild<UIKitRichText *>(QStringLiteral("infoCardText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(card->shownLines(), QStringList{QStringLiteral("See all in history")});
    EXPECT_FALSE(text->formatAt(0).hasProperty(QTextFormat::FontWeight));
    EXPECT_EQ(text->formatAt(4).fontWeight(), 700);
    EXPECT_FALSE(text->formatAt(8).hasProperty(QTextFormat::FontWeight));
    EXPECT_EQ(text->formatAt(11).foreground().color(), QColor(0xFF, 0x5C, 0x00));
    EXPECT_TRUE(text->formatAt(11).fontUnderline());
}

TEST(LessonCards, RowsBecomeToDoCompletedOrLockedLessons)
{
    KitWindow host;
    int opened = 0;
    MyContent todo;
    todo.title = QStringLiteral("Cuboids");
    todo.onTap = [&] { ++opened; };
    MyContent done = todo;
    done.trailing = [](QWidget *parent) { return new QLabel(QStringLiteral("ok"), parent); };
    done.duration = QStringLiteral("12");
    MyContent locked = todo;
    locked.disabled = true;
    auto *builder = new MyLearningCardBuilder({todo, done, locked}, host.window.get());
    const auto cards = builder->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->state(), LessonState::toDo);
    EXPECT_EQ(cards[0]->statusGlyph(), char32_t(0xF061));
    EXPECT_EQ(cards[0]->progress(), 0.0);
    EXPECT_EQ(cards[0]->durationText(), QStringLiteral("--"));
    EXPECT_EQ(cards[1]->state(), LessonState::completed);
    EXPECT_EQ(cards[1]->statusFill().alpha(), 0);
    EXPECT_EQ(cards[1]->progress(), 1.0);
    EXPECT_EQ(cards[1]->durationText(), QStringLiteral("12"));
    EXPECT_EQ(cards[2]->state(), LessonState::locked);
    EXPECT_EQ(cards[2]->statusGlyph(), char32_t(0xF023));
    auto *dim = qobject_cast<QGraphicsOpacityEffect *>(cards[2]->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.3);
}

TEST(CardBuilder, SingleRowRoundsAllCornersAndDisabledRowsAreInert)
{
    KitWindow host;
    int taps = 0;
    MyContent row;
    row.title = QStringLiteral("Payout");
    row.onTap = [&] { ++taps; };
    auto *single = new MyCardBuilder({std::nullopt, {row}}, host.window.get());
    EXPECT_EQ(single->roundedCorners(0), std::make_pair(true, true));
    EXPECT_EQ(single->hairlineCount(), 0);
    MyContent off = row;
    off.disabled = true;
    auto *three =
        new MyCardBuilder({QStringLiteral("History"), {row, off, row}}, host.window.get());
    EXPECT_EQ(three->hairlineCount(), 2);
    EXPECT_EQ(three->roundedCorners(1), std::make_pair(false, false));
    three->setGeometry(0, 0, 400, 300);
    three->show();
    QApplication::processEvents();
    QWidget *disabled = three->rows()[1];
    press(disabled, QPoint(10, 5));
    release(disabled, QPoint(10, 5));
    EXPECT_EQ(taps, 0);
    QWidget *active = three->rows()[0];
    press(active, QPoint(10, 5));
    release(active, QPoint(10, 5));
    EXPECT_EQ(taps, 1);
}

TEST(LearningList, ColumnIsAtMost500WideAndCentred)
{
    KitWindow host(false, QSize(900, 600));
    MyCard card;
    MyContent lesson;
    lesson.title = QStringLiteral("Intro");
    lesson.tileColor = Qt::red;
    card.contents = {lesson};
    QScrollArea *list = buildLearningCardsList({card}, host.window.get());
    list->setGeometry(0, 0, 900, 600);
    list->show();
    QApplication::processEvents();
    QWidget *column = list->findChild<QWidget *>(QStringLiteral("learningCardsColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->width(), 500);
    const int left = column->mapTo(list->viewport(), QPoint()).x();
    const int right = list->viewport()->width() - left - column->width();
    EXPECT_LE(std::abs(left - right), 2);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QScrollArea *empty = buildLearningCardsList({}, host.window.get());
    EXPECT_TRUE(empty->findChildren<UIKitLessonCard *>().isEmpty());
}

TEST(PrimaryCards, FactsAndButtonsFollowTheirConfiguration)
{
    KitWindow host;
    LargePrimaryCardOptions large;
    large.title = QStringLiteral("Cuboids");
    large.duration = QStringLiteral("15");
    large.surfaceColor = UIKitColor::getAppCardColor(host.window.get());
    auto *bare = new UIKitLargePrimaryCard(large, host.window.get());
    EXPECT_EQ(bare->factUnits(), QStringList{QStringLiteral("minutes")});
    EXPECT_EQ(bare->buttonWidth(), 0);
    large.taskCount = QStringLiteral("20");
    large.hoursRemaining = QStringLiteral("3");
    large.buttonConfig = {QStringLiteral("Start"), false};
    auto *full = new UIKitLargePrimaryCard(large, host.window.get());
    EXPECT_EQ(full->factUnits(),
              (QStringList{QStringLiteral("minutes"), QStringLiteral("tasks or less"),
                           QStringLiteral("hours remaining")}));
    EXPECT_EQ(full->buttonWidth(), 96);
    large.buttonConfig = {std::nullopt, true};
    EXPECT_EQ((new UIKitLargePrimaryCard(large, host.window.get()))->buttonWidth(), 48);

    SmallPrimaryCardOptions small;
    small.payRate = QStringLiteral("12.50");
    small.taskCount = QStringLiteral("40");
    auto *session = new UIKitSmallPrimaryCard(small, host.window.get());
    EXPECT_EQ(session->factTexts(),
              (QStringList{QStringLiteral("$12.50 per hour"), QStringLiteral("40 tasks")}));
}

TEST(PrimaryCards, TapAnywhereRunsTheActionOnce)
{
    KitWindow host;
    int taps = 0;
    LargePrimaryCardOptions large;
    large.onTap = [&] { ++taps; };
    large.buttonConfig = {QStringLiteral("Go"), false};
    large.surfaceColor = Qt::white;
    auto *card = new UIKitLargePrimaryCard(large, host.window.get());
    card->setGeometry(0, 0, 300, 400);
    card->show();
    QApplication::processEvents();
    auto *zoom = card->findChild<UIKitZoomAnimator *>();
    QWidget *button = card->findChild<QWidget *>(QStringLiteral("primaryCardButton"));
    ASSERT_NE(button, nullptr);
    const QPoint at = button->mapTo(zoom->child(), button->rect().center());
    press(zoom->child(), at);
    release(zoom->child(), at);
    host.advance(400ms);
    EXPECT_EQ(taps, 1);
}

TEST(TaskCard, PaletteAndPhaseAreStablePerIdentifier)
{
    const QString uid = QStringLiteral("session-42");
    EXPECT_EQ(TaskPalette::forUid(uid).primary, TaskPalette::forUid(uid).primary);
    EXPECT_DOUBLE_EQ(TaskPalette::timeForUid(uid), TaskPalette::timeForUid(uid));
    EXPECT_GE(TaskPalette::timeForUid(uid), 0.0);
    EXPECT_LT(TaskPalette::timeForUid(uid), 1000.0);
    QSet<QRgb> seen;
    for (int i = 0; i < 64; ++i)
        seen.insert(TaskPalette::forUid(QStringLiteral("task-%1").arg(i)).secondary.rgba());
    EXPECT_GT(seen.size(), 3);
    const auto u = CardWaveShader::uniforms(QColor(255, 0, 51), QColor(0, 255, 0),
                                            std::numeric_limits<double>::infinity(), 100, 1.5);
    EXPECT_TRUE(std::isinf(u[0]));
    EXPECT_FLOAT_EQ(u[1], 100);
    EXPECT_FLOAT_EQ(u[2], 1.5);
    EXPECT_FLOAT_EQ(u[3], 1.0f);
    EXPECT_FLOAT_EQ(u[5], 0.2f);
    EXPECT_FLOAT_EQ(u[7], 1.0f);
}

TEST(TaskCard, WithoutIdentifierOrActionItIsFlatAndInert)
{
    KitWindow host(false, QSize(400, 400));
    HomeTaskCardOptions o;
    o.title = QStringLiteral("Work Unit");
    o.tag = QStringLiteral("In Progress");
    o.buttonText = QStringLiteral("Continue");
    o.uid = QString();
    auto *flat = new UiHomeTaskCard(o, host.window.get());
    EXPECT_FALSE(flat->showsWave());
    EXPECT_FALSE(qobject_cast<UIKitPushButton *>(flat->button())->isInteractive());
    o.uid = QStringLiteral("abc");
    auto *wave = new UiHomeTaskCard(o, host.window.get());
    EXPECT_TRUE(wave->showsWave());
    EXPECT_EQ(wave->size(), QSize(300, 350));
}

} // namespace
