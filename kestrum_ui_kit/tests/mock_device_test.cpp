// The drawn phone around mobile pages.
#include "kit_test_support.h"

#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"

#include <QComboBox>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(MockDevice, SizesNamesAndTheDefaultModel)
{
    EXPECT_EQ(frameSizeOf(PhoneStandard::iPhoneXSMax), QSize(414, 896));
    EXPECT_EQ(frameSizeOf(PhoneStandard::iPhone5), QSize(320, 568));
    EXPECT_EQ(frameSizeOf(PhoneStandard::custom), QSize(375, 667));
    EXPECT_EQ(frameSizeOf(PhoneStandard::samsungGalaxyS20), QSize(360, 800));
    EXPECT_EQ(toString(PhoneStandard::pixel5), QStringLiteral("PhoneStandard.pixel5"));
    KitWindow host(false, QSize(500, 1000));
    UIKitMockDevice device(new QWidget, 1, host.window.get());
    EXPECT_EQ(device.currentStandard(), PhoneStandard::iPhoneXSMax);
    EXPECT_EQ(device.sizeHint(), QSize(414 + 32, 896 + 32));
    EXPECT_DOUBLE_EQ(device.cornerRadius(), 30);
    EXPECT_EQ(device.highlightedTab(), 1);
    UIKitMockDevice outside(new QWidget, 4, host.window.get());
    EXPECT_EQ(outside.highlightedTab(), -1);
}

TEST(MockDevice, CustomDropsTheBarsAndThePickerChangesTheModel)
{
    KitWindow host(false, QSize(700, 1000));
    auto *page = new QWidget;
    auto *device = new UIKitMockDevice(page, 3, host.window.get());
    device->setGeometry(host.window->rect());
    device->show();
    EXPECT_EQ(page->height(), 896 - 44 - 80);
    release(device, device->tabBarRect().center());
    auto *picker = host.window->findChild<QComboBox *>(QStringLiteral("hv-mock-device-picker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentIndex(), int(PhoneStandard::iPhoneXSMax));
    Q_EMIT picker->activated(int(PhoneStandard::iPhone5));
    EXPECT_EQ(device->currentStandard(), PhoneStandard::iPhone5);
    EXPECT_EQ(device->frameRect().size(), QSize(320, 568));
    QApplication::processEvents();
    device->setStandard(PhoneStandard::custom);
    EXPECT_FALSE(device->hasBars());
    EXPECT_DOUBLE_EQ(device->cornerRadius(), 4);
    EXPECT_EQ(page->size(), QSize(375, 667));
    EXPECT_TRUE(device->tabBarRect().isEmpty());
}

TEST(MockDevice, DismissingThePickerKeepsTheModel)
{
    KitWindow host(false, QSize(700, 1000));
    auto *device = new UIKitMockDevice(new QWidget, 0, host.window.get());
    device->setGeometry(host.window->rect());
    device->show();
    KsDialogRoute *route = device->showStandardPicker();
    ASSERT_NE(route, nullptr);
    route->close();
    QApplication::processEvents();
    EXPECT_EQ(device->currentStandard(), PhoneStandard::iPhoneXSMax);
}
