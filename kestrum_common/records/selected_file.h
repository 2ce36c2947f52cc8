#pragma once

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace kestrum::common {

// A picked file could not be read. A QException so that it passes through futures intact.
class FileReadError final : public QException
{
public:
    explicit FileReadError(QString message) : m_message(std::move(message).toUtf8()) {}
    const char *what() const noexcept override { return m_message.constData(); }
    void raise() const override { throw *this; }
    FileReadError *clone() const override { return new FileReadError(*this); }

private:
    QByteArray m_message;
};

// A file chosen in a file picker, with lazy access to its contents.
struct SelectedFile
{
    QString name;
    std::function<QFuture<qint64>()> getSize;
    std::function<QFuture<QByteArray>()> readBytes;
    // The content as a stream of chunks: a device opened for reading, or null when the file
    // cannot be opened.
    std::function<std::unique_ptr<QIODevice>()> openRead;

    // A file on the local disk; its contents are read on a worker thread when asked for.
    // readBytes fails (the future holds a FileReadError) when the file cannot be read.
    [[nodiscard]] static SelectedFile fromLocalPath(const QString &path);
};

} // namespace kestrum::common
