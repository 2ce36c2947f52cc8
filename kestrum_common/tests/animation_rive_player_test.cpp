#include "kestrum_common/animation/rive_animation_player.h"

#include "kestrum_core/time/clock.h"
#include "platform/animation/animation_runtime.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

using kestrum::common::RiveAnimationPlayer;
using namespace std::chrono_literals;

namespace {

struct RiveFakeLog
{
    QStringList drawn;
    QStringList disposed;
};

class RiveFakePainter final : public platform::AnimationPainter
{
public:
    RiveFakePainter(RiveFakeLog &log, QString name) : m_log(log), name(std::move(name)) {}
    void advance(double) override {}
    void dispose() override { m_log.disposed.push_back(QStringLiteral("painter")); }

private:
    RiveFakeLog &m_log;

public:
    QString name;
};

class RiveFakeArtboard final : public platform::AnimationArtboard
{
public:
    explicit RiveFakeArtboard(RiveFakeLog &log) : m_log(log) {}
    [[nodiscard]] int animationCount() const override { return 2; }
    [[nodiscard]] QString animationNameAt(int index) const override
    {
        return index == 0 ? QStringLiteral("spin") : QStringLiteral("idle");
    }
    void draw(QPainter &, const QRectF &, platform::AnimationPainter &animation) override
    {
        m_log.drawn.push_back(static_cast<RiveFakePainter &>(animation).name);
    }

private:
    RiveFakeLog &m_log;
};

class RiveFakeFile final : public platform::AnimationFile
{
public:
    RiveFakeFile(RiveFakeLog &log, bool withArtboard) : m_log(log), m_withArtboard(withArtboard) {}
    std::shared_ptr<platform::AnimationArtboard> defaultArtboard() override
    {
        if (!m_withArtboard)
            return nullptr;
        return std::make_shared<RiveFakeArtboard>(m_log);
    }
    void dispose() override { m_log.disposed.push_back(QStringLiteral("file")); }

private:
    RiveFakeLog &m_log;
    bool m_withArtboard;
};

// Serves "ok.riv" and "empty.riv" (no artboard) after a delay on a manual clock; anything
// else is missing.
class RiveFakeRuntime final : public platform::AnimationRuntime
{
public:
    QCoro::Task<std::shared_ptr<platform::AnimationFile>> loadFromAsset(QString assetPath) override
    {
        co_await kestrum::core::sleepFor(clock, 50ms);
        if (assetPath == QStringLiteral("ok.riv"))
            co_return std::make_shared<RiveFakeFile>(log, true);
        if (assetPath == QStringLiteral("empty.riv"))
            co_return std::make_shared<RiveFakeFile>(log, false);
        throw std::runtime_error("asset not found");
    }
    std::unique_ptr<platform::AnimationPainter>
    createSingleAnimationPainter(platform::AnimationArtboard &, const QString &name) override
    {
        return std::make_unique<RiveFakePainter>(log, name);
    }

    kestrum::core::ManualClock clock;
    RiveFakeLog log;
};

} // namespace

TEST(RiveAnimationPlayer, ShowsTheFallbackWhenTheFileCannotBeUsed)
{
    struct Case
    {
        const char *asset;
        bool loaded;
    };
    for (const Case c :
         {Case{"ok.riv", true}, Case{"empty.riv", false}, Case{"missing.riv", false}}) {
        SCOPED_TRACE(c.asset);
        RiveFakeRuntime runtime;
        QWidget window;
        auto *player = new RiveAnimationPlayer(runtime, QString::fromLatin1(c.asset),
                                               new QLabel(QStringLiteral("…")), &window);
        player->resize(32, 32);
        window.show();
        // While loading nothing is drawn and no space is taken.
        EXPECT_EQ(player->sizeHint(), QSize(0, 0));
        EXPECT_FALSE(player->fallback()->isVisible());
        (void)player->grab();
        EXPECT_TRUE(runtime.log.drawn.isEmpty());

        runtime.clock.advance(50ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(player->isLoaded(), c.loaded);
        EXPECT_EQ(player->hasFailed(), !c.loaded);
        EXPECT_EQ(player->fallback()->isVisible(), !c.loaded);
        (void)player->grab();
        EXPECT_EQ(runtime.log.drawn.isEmpty(), !c.loaded);
        EXPECT_EQ(runtime.log.drawn.filter(QStringLiteral("idle")), QStringList{})
            << "the first animation plays";
        delete player;
        const QStringList disposed =
            c.loaded ? QStringList{"painter", "file"}
                     : (QString::fromLatin1(c.asset) == "empty.riv" ? QStringList{"file"}
                                                                    : QStringList{});
        EXPECT_EQ(runtime.log.disposed, disposed);
    }
}

TEST(RiveAnimationPlayer, ShowsTheFallbackOnThisPlatform)
{
    platform::UnsupportedAnimationRuntime runtime;
    QWidget window;
    auto *player = new RiveAnimationPlayer(
        runtime, QStringLiteral("packages/kestrum_common/assets/rive/all_done_cards.riv"),
        new QLabel(QStringLiteral("done")), &window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(player->hasFailed());
    EXPECT_TRUE(player->fallback()->isVisible());
}
