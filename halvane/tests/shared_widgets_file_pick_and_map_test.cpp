#include "halvane/shared_widgets/file_pick_view.h"
#include "halvane/shared_widgets/map_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
}

// Writes a file with the given text, making its folders.
void writeTreeFile(const QTemporaryDir &root, const QString &relative, const QByteArray &text)
{
    const QString path = root.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

QStringList fileNames(const std::vector<SelectedFile> &files)
{
    QStringList names;
    for (const SelectedFile &file : files)
        names << file.name;
    return names;
}

TEST(FolderPick, YieldsEveryVisibleFileUnderTheFolderReadable)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTreeFile(root, "scan/a.jpg", "aa");
    writeTreeFile(root, "scan/left/b.png", "bbb");
    writeTreeFile(root, "scan/left/deeper/c.jpg", "c");
    writeTreeFile(root, "scan/.hidden.jpg", "h");
    writeTreeFile(root, "scan/.cache/d.jpg", "d");
    writeTreeFile(root, "outside/e.jpg", "e");
    ASSERT_TRUE(QDir(root.filePath("scan/empty")).mkpath("."));
    // A link back up the tree must not send the walk round in circles.
    QFile::link(root.filePath("scan"), root.filePath("scan/left/loop"));

    const std::vector<SelectedFile> files = filesUnderFolder(root.filePath("scan"));
    ASSERT_EQ(fileNames(files), (QStringList{"a.jpg", "b.png", "c.jpg"}));
    EXPECT_EQ(files[1].getSize().result(), 3);
    EXPECT_EQ(files[1].readBytes().result(), "bbb");
    EXPECT_EQ(files[2].openRead()->readAll(), "c");

    EXPECT_TRUE(filesUnderFolder(root.filePath("missing")).empty());
    EXPECT_TRUE(filesUnderFolder(root.filePath("scan/a.jpg")).empty()) << "a file is no folder";
    EXPECT_TRUE(filesUnderFolder(QString()).empty());
}

TEST(FolderPick, CancelledChoiceYieldsNothingAndAChosenFolderItsFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTreeFile(root, "one.jpg", "1");
    writeTreeFile(root, "sub/two.jpg", "22");
    QWidget parent;
    QWidget *askedWith = nullptr;
    QString chosen;
    const FolderChooser chooser = [&](QWidget *asked) {
        askedWith = asked;
        return chosen;
    };
    EXPECT_TRUE(pickFolderFiles(&parent, chooser).result().empty());
    EXPECT_EQ(askedWith, &parent);

    chosen = root.path();
    auto picking = pickFolderFiles(&parent, chooser);
    picking.waitForFinished();
    EXPECT_EQ(fileNames(picking.result()), (QStringList{"one.jpg", "two.jpg"}));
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
