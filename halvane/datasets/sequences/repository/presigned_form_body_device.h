#pragma once

#include <QByteArray>
#include <QIODevice>

#include <deque>
#include <optional>

namespace halvane::sequences {

// A read-only, sequential device over one multipart body: a head, the file's chunks as they
// are appended, and a tail. The network reads it as chunks arrive; nothing is copied whole.
class PresignedFormBodyDevice final : public QIODevice
{
    Q_OBJECT

public:
    PresignedFormBodyDevice(QByteArray head, qint64 fileSize, QByteArray tail,
                            QObject *parent = nullptr);

    [[nodiscard]] qint64 totalSize() const;
    void appendFileChunk(const QByteArray &chunk);
    // The file is complete; a size other than the promised one fails the body.
    void finishFile();
    void failFile(const QString &reason);
    [[nodiscard]] const std::optional<QString> &failure() const { return m_failure; }

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override;
    [[nodiscard]] bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    std::deque<QByteArray> m_pending;
    qint64 m_pendingOffset = 0;
    qint64 m_pendingBytes = 0;
    qint64 m_fileSize = 0;
    qint64 m_fileReceived = 0;
    QByteArray m_tail;
    bool m_fileDone = false;
    std::optional<QString> m_failure;
    qint64 m_headSize = 0;
};

} // namespace halvane::sequences
