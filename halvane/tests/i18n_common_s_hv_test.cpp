#include "halvane/i18n/common_s_hv.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"

#include <QLocale>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using halvane::i18n::CommonSHv;
using halvane::i18n::LocalizationScope;
using kestrum::common::CommonS;
using kestrum::common::Locale;

// A page tree with a localization scope at its root and the app's CommonS provided there.
class I18nCommonSHv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        m_scope = new LocalizationScope(&m_root);
        m_scope->setLocale(Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        CommonS::provide(&m_root, std::make_shared<CommonSHv>());
        m_page.setParent(&m_root);
    }
    void TearDown() override
    {
        m_page.setParent(nullptr);
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        QLocale::setDefault(m_defaultLocale);
    }

    const CommonS &texts() { return *CommonS::of(&m_page); }

    const QLocale m_defaultLocale;
    QObject m_root;
    QObject m_page;
    LocalizationScope *m_scope = nullptr;
};

TEST_F(I18nCommonSHv, CountsChooseTheSingularKeyOnlyForOne)
{
    EXPECT_EQ(texts().taskHistoryPage_numSessions(&m_page, 1), QStringLiteral("1 sessions"));
    EXPECT_EQ(texts().taskHistoryPage_numSessions(&m_page, 0), QStringLiteral("0 sessions"));
    EXPECT_EQ(texts().taskHistoryPage_numSessions(&m_page, 12), QStringLiteral("12 sessions"));
    EXPECT_EQ(texts().taskHistoryPage_numTasks(&m_page, 1), QStringLiteral("1 tasks"));
    EXPECT_EQ(texts().taskHistoryPage_numTasks(&m_page, 3), QStringLiteral("3 tasks"));
}

TEST_F(I18nCommonSHv, TimeWorkedShowsHoursOnlyFromOneHour)
{
    struct Case
    {
        qint64 milliseconds;
        const char *expected;
    };
    const Case cases[] = {
        {0, "Time worked - 00:00"},         {59'999, "Time worked - 00:59"},
        {3'599'999, "Time worked - 59:59"}, {3'723'000, "Time worked - 01:02:03"},
        {-5'000, "Time worked - 00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(texts().sessionPausedDialog_timeWorked(&m_page, c.milliseconds),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(I18nCommonSHv, MembersMapToTheirCatalogueKeys)
{
    const CommonS &t = texts();
    EXPECT_EQ(
        t.common_duration_secondsWithFraction(&m_page, QStringLiteral("25"), QStringLiteral("3")),
        QStringLiteral("3.25s"));
    EXPECT_EQ(t.task_name_boxReview(&m_page), QStringLiteral("Review Box"));
    EXPECT_EQ(t.session_title_reviewPrefix(&m_page), QStringLiteral("Review "));
    EXPECT_EQ(t.sessionPausedDialog_finishButtonText(&m_page), QStringLiteral("FINISH SESSION"));
    EXPECT_EQ(t.sessionConfirmationDialog_resumeSessionButtonText(&m_page),
              QStringLiteral("NEVERMIND"));
    EXPECT_EQ(t.sessionConfirmationDialog_description(&m_page, 0),
              QString::fromUtf8(
                  "You\u2019ve submitted 0 tasks during this session! Any progress on your current "
                  "task will be lost."));
    EXPECT_EQ(t.taskHistoryPage_historyLoadingError(&m_page),
              QStringLiteral("Unable to load history, try again"));
    EXPECT_EQ(t.common_errors_retry(&m_page), QStringLiteral("Something went wrong. Try again"));
    EXPECT_EQ(t.wallet_currentPeriod_from(&m_page, QStringLiteral("Mar 4")),
              QStringLiteral("Since Mar 4"));
    EXPECT_NE(t.wallet_noInternet(&m_page), t.wallet_noPayouts(&m_page));
    EXPECT_EQ(t.sessionWhileGone_message(&m_page),
              QString::fromUtf8(
                  "We had to send that last task off to another coworker in your absence.\n\n"
                  "Don\u2019t worry, once you\u2019re ready, we\u2019ll get you another task!"));
}

TEST_F(I18nCommonSHv, SessionGoalPiecesOfBoxCropAndCuboidAreEmptyInEveryLocale)
{
    for (const char *language : {"en", "de", "ht", "zh"}) {
        SCOPED_TRACE(language);
        m_scope->setLocale(Locale{QString::fromLatin1(language), std::nullopt, std::nullopt});
        EXPECT_TRUE(texts().derodovGuide_sessionGoal_box_part1(&m_page).isEmpty());
        EXPECT_TRUE(texts().derodovGuide_sessionGoal_cropReview_part4(&m_page).isEmpty());
        EXPECT_TRUE(texts().derodovGuide_sessionGoal_cuboidReview_part5(&m_page).isEmpty());
        EXPECT_EQ(texts().derodovGuide_sessionGoal_classification_part1(&m_page),
                  QStringLiteral("Classify"));
    }
}

TEST_F(I18nCommonSHv, NeedsAProviderAndAScopeAboveTheCaller)
{
    QObject orphan;
    EXPECT_THROW((void)CommonS::of(&orphan), std::logic_error);
    CommonS::provide(&orphan, std::make_shared<CommonSHv>());
    EXPECT_THROW((void)CommonS::of(&orphan)->wallet_past(&orphan), std::logic_error);
}

} // namespace
