#include "annotation_editor/editor/uid_generator.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace annotation_editor {

QString UidGenerator::getUid()
{
    // The system generator reads the operating system's cryptographically secure source.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<char, 16> bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<char>((words[index / 4] >> (8 * (index % 4))) & 0xFF);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))
        .toString(QUuid::WithoutBraces);
}

} // namespace annotation_editor
