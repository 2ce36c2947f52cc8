// The coworker's lessons dialog follows the signed-in user and the staff switch that shows
// every learning module.

#include "frame_test_support.h"

#include "halvane/frame/toolbar_coworker_buttons.h"

#include "kestrum_ui_kit/dialogs/ks_dialog.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

namespace {

using frame_test::Kind;
using testing_support::processEvents;

class LessonsDialogTest : public frame_test::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        env.lessonsView = [this](const kestrum::api::User &user, bool showAllModules,
                                 QWidget *parent) {
            builds.push_back({user.uid.value_or(QString()), showAllModules});
            auto *view = new QWidget(parent);
            view->setObjectName(QStringLiteral("probe-lessons-view"));
            return view;
        };
        window.resize(1200, 900);
        window.show();
    }

    // The lessons view in the open dialog, or nothing.
    [[nodiscard]] QWidget *shown(const char *key) const
    {
        return route && route->content()
                   ? route->content()->findChild<QWidget *>(QString::fromLatin1(key))
                   : nullptr;
    }

    struct Build
    {
        QString uid;
        bool showAllModules;
        bool operator==(const Build &) const = default;
    };
    std::vector<Build> builds;
    QWidget window;
    QPointer<kestrum::ui_kit::KsDialogRoute> route;
};

} // namespace

TEST_F(LessonsDialogTest, ShowsTheJourneyOfTheSignedInUserAndRebuildsOnChanges)
{
    signIn(Kind::coworker, QStringLiteral("ann"));
    route = halvane::frame::ToolbarCoworkerLessons::showLessonDialog(&window, env);
    processEvents();
    ASSERT_TRUE(route);
    ASSERT_FALSE(builds.empty());
    EXPECT_EQ(builds.back(), (Build{QStringLiteral("u-ann"), false}));
    EXPECT_TRUE(shown("probe-lessons-view"));

    debug.toggleShowAllLearningModules();
    processEvents();
    EXPECT_EQ(builds.back(), (Build{QStringLiteral("u-ann"), true}))
        << "the staff switch passes every module";

    signIn(Kind::coworker, QStringLiteral("bob"));
    EXPECT_EQ(builds.back(), (Build{QStringLiteral("u-bob"), true}));

    const std::size_t before = builds.size();
    signIn(Kind::none);
    EXPECT_EQ(builds.size(), before) << "no journey without a signed-in user";
    EXPECT_FALSE(shown("probe-lessons-view"));
    const QWidget *empty = shown("hv-common-coworker-dialog-empty");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->sizeHint().isValid() && !empty->sizeHint().isEmpty())
        << "an empty box of no size";
    route->close();
}
