#include "halvane/shared_widgets/file_pick_view.h"

#include "kestrum_ui_kit/upload/ui_kit_web_local_upload.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace halvane {

using kestrum::common::SelectedFile;

FilePickCallback
FilePickCallback::singleFileSelection(std::function<void(const SelectedFile &)> handler)
{
    FilePickCallback callback;
    callback.allowMultiple = false;
    callback.function = [handler = std::move(handler)](const std::vector<SelectedFile> &files) {
        if (!files.empty() && handler)
            handler(files.front());
    };
    return callback;
}

QStringList FilePickView::allowedExtensions(const QStringList &mediaTypes)
{
    QStringList extensions;
    for (const QString &type : mediaTypes) {
        const QString subtype = type.section(QLatin1Char('/'), 1).section(QLatin1Char(';'), 0, 0);
        if (!subtype.trimmed().isEmpty())
            extensions << subtype.trimmed().toLower();
    }
    if (extensions.isEmpty())
        extensions << QStringLiteral("json");
    return extensions;
}

SelectedFile FilePickView::selectedFile(PickedFile picked)
{
    SelectedFile file;
    file.name = picked.name;
    const qint64 size = picked.size;
    file.getSize = [size] { return QtFuture::makeReadyFuture(size); };
    const std::optional<QByteArray> bytes = picked.bytes;
    const std::optional<QString> path = picked.path;
    file.readBytes = [bytes, path]() -> QFuture<QByteArray> {
        if (bytes)
            return QtFuture::makeReadyFuture(*bytes);
        if (path)
            return SelectedFile::fromLocalPath(*path).readBytes();
        return QtFuture::makeReadyFuture(QByteArray());
    };
    auto readStream = picked.readStream;
    file.openRead = [readStream, bytes, path]() -> std::unique_ptr<QIODevice> {
        if (readStream)
            return readStream();
        if (bytes) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(*bytes);
            buffer->open(QIODevice::ReadOnly);
            return buffer;
        }
        if (path) {
            if (auto device = SelectedFile::fromLocalPath(*path).openRead())
                return device;
        }
        // Nothing to read: an empty stream, not an error.
        auto empty = std::make_unique<QBuffer>();
        empty->open(QIODevice::ReadOnly);
        return empty;
    };
    return file;
}

std::vector<PickedFile> FilePickView::systemDialog(QWidget *parent, const QStringList &extensions,
                                                   bool allowMultiple)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    const QString filter =
        QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    QStringList paths;
    if (allowMultiple) {
        paths = QFileDialog::getOpenFileNames(parent, {}, {}, filter);
    } else {
        const QString path = QFileDialog::getOpenFileName(parent, {}, {}, filter);
        if (!path.isEmpty())
            paths << path;
    }
    std::vector<PickedFile> files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        files.push_back({info.fileName(), info.size(), std::nullopt, path, {}});
    }
    return files;
}

FilePickView::FilePickView(QStringList allowedMediaTypes, FilePickCallback callback,
                           FilePickDialog dialog, QWidget *parent)
    : QWidget(parent), m_extensions(allowedExtensions(allowedMediaTypes)),
      m_callback(std::move(callback)),
      m_dialog(dialog ? std::move(dialog) : FilePickDialog(&FilePickView::systemDialog))
{
    setObjectName(QStringLiteral("hv-common-file-picker"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new kestrum::ui_kit::UIKitWebLocalUpload(m_extensions, this));
}

void FilePickView::pick()
{
    std::vector<PickedFile> picked = m_dialog(this, m_extensions, false);
    if (picked.empty())
        return;
    std::vector<SelectedFile> files;
    files.reserve(picked.size());
    for (PickedFile &file : picked)
        files.push_back(selectedFile(std::move(file)));
    if (m_callback.function)
        m_callback.function(files);
}

void FilePickView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
}

std::vector<SelectedFile> filesUnderFolder(const QString &folder)
{
    QStringList paths;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        QDirIterator walk(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext())
            paths << walk.next();
    }
    paths.sort();
    std::vector<SelectedFile> files;
    files.reserve(paths.size());
    for (const QString &path : paths)
        files.push_back(SelectedFile::fromLocalPath(path));
    return files;
}

QFuture<std::vector<SelectedFile>> pickFolderFiles(QWidget *parent, FolderChooser choose)
{
    const QString folder =
        choose ? choose(parent)
               : QFileDialog::getExistingDirectory(parent, {}, {}, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return QtFuture::makeReadyFuture(std::vector<SelectedFile>());
    return QtConcurrent::run([folder] { return filesUnderFolder(folder); });
}

} // namespace halvane
