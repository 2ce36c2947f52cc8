// The confetti layer never takes the pointer from the page it lies over.
#include "kit_test_support.h"

#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

// The widget the confetti sits in: counts the releases that reach it.
class ReleaseCounter final : public QWidget
{
public:
    using QWidget::QWidget;
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++releases;
        event->accept();
    }
};

// A page with a button at its top and empty space below, wrapped in confetti.
struct ConfettiPage
{
    KitWindow host{false, QSize(400, 400)};
    ReleaseCounter *holder = new ReleaseCounter(host.window.get());
    QPushButton *button = nullptr;
    UIKitConfetti *confetti = nullptr;
    int clicks = 0;

    explicit ConfettiPage(bool enabled)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        button = new QPushButton(QStringLiteral("Back"));
        button->setFixedSize(80, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        column->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        holder->setGeometry(host.window->rect());
        confetti = new UIKitConfetti(page, enabled, holder, 7);
        confetti->setGeometry(holder->rect());
        holder->show();
        QApplication::processEvents();
        host.advance(400ms); // an enabled confetti plays by now
    }

    void clickAt(QPoint inWindow)
    {
        QTest::mouseClick(host.window->windowHandle(), Qt::LeftButton, {}, inWindow);
        QApplication::processEvents();
    }

    [[nodiscard]] QPoint buttonCentre() const
    {
        return button->mapTo(host.window.get(), button->rect().center());
    }
};

} // namespace

TEST(ConfettiInput, PageControlsTakeClicksAndFreeSpaceTogglesOnlyWhenEnabled)
{
    struct Case
    {
        bool enabled;
        bool onButton;
        int clicks;         // button clicks after the click
        int holderReleases; // releases that went past the confetti to its parent
        bool playingAfter;
    };
    const Case cases[] = {
        {false, true, 1, 0, false},
        {false, false, 0, 1, false}, // a disabled confetti catches no taps
        {true, true, 1, 0, true},    // the page's own button wins over the tap detector
        {true, false, 0, 0, false},  // a tap on the free page stops the burst
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " on button " << c.onButton);
        ConfettiPage f(c.enabled);
        ASSERT_EQ(f.confetti->isPlaying(), c.enabled);
        f.clickAt(c.onButton ? f.buttonCentre() : QPoint(200, 300));
        EXPECT_EQ(f.clicks, c.clicks);
        EXPECT_EQ(f.holder->releases, c.holderReleases);
        EXPECT_EQ(f.confetti->isPlaying(), c.playingAfter);
    }
}
