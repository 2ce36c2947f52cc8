#include "halvane/datasets/sequences/repository/presigned_form_body_device.h"

#include <algorithm>
#include <cstring>

namespace halvane::sequences {

PresignedFormBodyDevice::PresignedFormBodyDevice(QByteArray head, qint64 fileSize, QByteArray tail,
                                                 QObject *parent)
    : QIODevice(parent), m_fileSize(fileSize), m_tail(std::move(tail)), m_headSize(head.size())
{
    m_pendingBytes = head.size();
    m_pending.push_back(std::move(head));
    open(QIODevice::ReadOnly);
}

qint64 PresignedFormBodyDevice::totalSize() const
{
    return m_headSize + m_fileSize + m_tail.size();
}

void PresignedFormBodyDevice::appendFileChunk(const QByteArray &chunk)
{
    if (m_fileDone || m_failure || chunk.isEmpty())
        return;
    m_fileReceived += chunk.size();
    if (m_fileReceived > m_fileSize) {
        failFile(QStringLiteral("The file is longer than its announced size"));
        return;
    }
    m_pending.push_back(chunk);
    m_pendingBytes += chunk.size();
    Q_EMIT readyRead();
}

void PresignedFormBodyDevice::finishFile()
{
    if (m_fileDone || m_failure)
        return;
    if (m_fileReceived != m_fileSize) {
        failFile(QStringLiteral("The file is shorter than its announced size"));
        return;
    }
    m_fileDone = true;
    m_pending.push_back(m_tail);
    m_pendingBytes += m_tail.size();
    Q_EMIT readyRead();
}

void PresignedFormBodyDevice::failFile(const QString &reason)
{
    if (m_failure)
        return;
    m_failure = reason;
    m_pending.clear();
    m_pendingBytes = 0;
    m_pendingOffset = 0;
    setErrorString(reason);
    Q_EMIT readChannelFinished();
}

qint64 PresignedFormBodyDevice::bytesAvailable() const
{
    return m_pendingBytes - m_pendingOffset + QIODevice::bytesAvailable();
}

bool PresignedFormBodyDevice::atEnd() const
{
    return (m_fileDone || m_failure) && m_pendingBytes - m_pendingOffset == 0 &&
           QIODevice::bytesAvailable() == 0;
}

qint64 PresignedFormBodyDevice::readData(char *data, qint64 maxSize)
{
    if (m_failure)
        return -1;
    qint64 copied = 0;
    while (copied < maxSize && !m_pending.empty()) {
        const QByteArray &front = m_pending.front();
        const qint64 take = std::min(maxSize - copied, front.size() - m_pendingOffset);
        std::memcpy(data + copied, front.constData() + m_pendingOffset,
                    static_cast<std::size_t>(take));
        copied += take;
        m_pendingOffset += take;
        if (m_pendingOffset == front.size()) {
            m_pendingBytes -= front.size();
            m_pendingOffset = 0;
            m_pending.pop_front();
        }
    }
    if (copied == 0 && m_fileDone)
        return -1;
    return copied;
}

qint64 PresignedFormBodyDevice::writeData(const char *, qint64)
{
    return -1;
}

} // namespace halvane::sequences
