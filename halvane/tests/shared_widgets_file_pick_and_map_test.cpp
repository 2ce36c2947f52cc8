#include "halvane/shared_widgets/file_pick_view.h"
#include "halvane/shared_widgets/map_view.h"

#include "kestrum_common/ai_segmentation/onnx_inference_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using kestrum::common::SelectedFile;

TEST(FilePickView, OffersTheSubtypesAndHandsPickedFilesToTheCallbackOnce)
{
    EXPECT_EQ(FilePickView::allowedExtensions({"application/json"}), QStringList{"json"});
    EXPECT_EQ(FilePickView::allowedExtensions({"Image/PNG", "text/csv"}),
              (QStringList{"png", "csv"}));
    EXPECT_EQ(FilePickView::allowedExtensions({}), QStringList{"json"});

    QTemporaryDir folder;
    const QString path = folder.filePath("credentials.json");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"({"type": "service_account"})");
    }
    QStringList offered;
    bool cancel = true;
    const FilePickDialog dialog = [&](QWidget *, const QStringList &extensions, bool multiple) {
        offered = extensions;
        EXPECT_FALSE(multiple);
        std::vector<PickedFile> files;
        if (!cancel) {
            files.push_back({"credentials.json", 27, std::nullopt, path, {}});
            files.push_back({"other.json", 2, QByteArray("{}"), std::nullopt, {}});
        }
        return files;
    };
    std::vector<QString> received;
    FilePickView view({}, FilePickCallback::singleFileSelection([&](const SelectedFile &file) {
                          received.push_back(file.name);
                          EXPECT_EQ(file.getSize().result(), 27);
                          EXPECT_EQ(file.readBytes().result(), R"({"type": "service_account"})");
                      }),
                      dialog);
    view.resize(400, 300);
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(offered, QStringList{"json"});
    EXPECT_TRUE(received.empty()); // cancelled: nothing is called
    cancel = false;
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(received, std::vector<QString>{"credentials.json"});
}

TEST(FilePickView, FilesWithoutBytesOrPathReadAsEmpty)
{
    const SelectedFile memory = FilePickView::selectedFile({"a.json", 2, QByteArray("{}"), {}, {}});
    EXPECT_EQ(memory.readBytes().result(), "{}");
    EXPECT_EQ(memory.openRead()->readAll(), "{}");
    const SelectedFile nothing = FilePickView::selectedFile({"b.json", 0, {}, {}, {}});
    EXPECT_EQ(nothing.readBytes().result(), QByteArray());
    auto stream = nothing.openRead();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->readAll().isEmpty());

    try {
        pickFolderFiles();
        FAIL() << "expected a failure";
    } catch (const kestrum::common::UnsupportedOperationError &error) {
        EXPECT_EQ(error.message(), "pickFolderFiles is only implemented on web. See "
                                   "browser_folder_picker_stub for desktop wiring.");
    }
}

TEST(MapView, TileLayerCarriesTheNamedValuesAndHighDensityAboveRatioOne)
{
    const MapParams base{"tiles-1", "satellite", "https://t/{z}/{x}/{y}{r}?k={accessToken}"};
    const auto normal = MapView::tileLayerOptions(base, "key", 1.0);
    EXPECT_FALSE(normal.highDensity);
    EXPECT_TRUE(MapView::tileLayerOptions(base, "key", 1.25).highDensity);
    EXPECT_EQ(normal.additionalValues.at("tileset_id"), "tiles-1");
    EXPECT_EQ(normal.additionalValues.at("format"), "png");
    EXPECT_EQ(normal.additionalValues.at("style"), "satellite");
    EXPECT_EQ(normal.additionalValues.at("accessToken"), "key");
}

} // namespace
} // namespace halvane
