#include "kestrum_common/records/selected_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace kestrum::common {

SelectedFile SelectedFile::fromLocalPath(const QString &path)
{
    SelectedFile file;
    file.name = QFileInfo(path).fileName();
    file.getSize = [path] { return QtConcurrent::run([path] { return QFileInfo(path).size(); }); };
    file.readBytes = [path] {
        return QtConcurrent::run([path] {
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly))
                throw FileReadError(QStringLiteral("Could not read ") + path +
                                    QStringLiteral(": ") + source.errorString());
            return source.readAll();
        });
    };
    file.openRead = [path]() -> std::unique_ptr<QIODevice> {
        auto source = std::make_unique<QFile>(path);
        if (!source->open(QIODevice::ReadOnly))
            return nullptr;
        return source;
    };
    return file;
}

} // namespace kestrum::common
