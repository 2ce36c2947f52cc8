#pragma once

#include "kestrum_common/records/selected_file.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace halvane {

// The handler of a file picker and whether it takes several files.
struct FilePickCallback
{
    std::function<void(const std::vector<kestrum::common::SelectedFile> &)> function;
    bool allowMultiple = true;

    // One file only: the handler receives the first file of the list.
    [[nodiscard]] static FilePickCallback
    singleFileSelection(std::function<void(const kestrum::common::SelectedFile &)> handler);
};

// A file as the system dialog hands it over: its name and size, and its bytes, its path or
// a read stream where the dialog gives them.
struct PickedFile
{
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> bytes;
    std::optional<QString> path;
    std::function<std::unique_ptr<QIODevice>()> readStream;
};

// Opens the system's file dialog for files of those extensions; an empty list when cancelled.
using FilePickDialog = std::function<std::vector<PickedFile>(
    QWidget *parent, const QStringList &extensions, bool allowMultiple)>;

// The upload area of a form that needs one local file (a credentials file, say): a click
// opens the file dialog for the allowed types and hands the picked files to the callback.
class FilePickView final : public QWidget
{
    Q_OBJECT

public:
    FilePickView(QStringList allowedMediaTypes, FilePickCallback callback,
                 FilePickDialog dialog = {}, QWidget *parent = nullptr);

    // The media types' subtypes in lower case ("application/json" gives "json"); "json" alone
    // for an empty list.
    [[nodiscard]] static QStringList allowedExtensions(const QStringList &mediaTypes);
    // The file as the form reads it: bytes from memory, else from the path, else none.
    [[nodiscard]] static kestrum::common::SelectedFile selectedFile(PickedFile picked);
    // The system file dialog (one file unless allowMultiple), reading nothing up front.
    [[nodiscard]] static std::vector<PickedFile>
    systemDialog(QWidget *parent, const QStringList &extensions, bool allowMultiple);

    void pick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_extensions;
    FilePickCallback m_callback;
    FilePickDialog m_dialog;
};

// Chooses a folder; an empty text when the user cancels.
using FolderChooser = std::function<QString(QWidget *parent)>;

// Every file under the folder, those of its subfolders included, in path order. Hidden files
// and folders are left out, and links to folders are not followed (a link cannot make the
// walk go round). Nothing for a folder that does not exist.
[[nodiscard]] std::vector<kestrum::common::SelectedFile> filesUnderFolder(const QString &folder);

// Asks for a folder (the system's folder dialog unless a chooser is given) and yields every
// file under it (filesUnderFolder), walked on a worker thread; nothing when cancelled.
[[nodiscard]] QFuture<std::vector<kestrum::common::SelectedFile>>
pickFolderFiles(QWidget *parent = nullptr, FolderChooser choose = {});

} // namespace halvane
