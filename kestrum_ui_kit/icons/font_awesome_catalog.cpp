#include "kestrum_ui_kit/icons/font_awesome_catalog.h"

#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include <QDir>
#include <QFile>

#include <map>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

namespace {
// Bounds-checked big-endian reads over a font file.
class FontBytes
{
public:
    explicit FontBytes(const QByteArray &data) : m_data(data) {}

    [[nodiscard]] std::optional<quint32> u32(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > m_data.size())
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData()) + offset;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    }
    [[nodiscard]] std::optional<quint16> u16(qint64 offset) const
    {
        if (offset < 0 || offset + 2 > m_data.size())
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData()) + offset;
        return quint16(quint16(p[0]) << 8 | p[1]);
    }
    [[nodiscard]] std::optional<quint8> u8(qint64 offset) const
    {
        if (offset < 0 || offset >= m_data.size())
            return std::nullopt;
        return static_cast<quint8>(m_data[offset]);
    }
    [[nodiscard]] QByteArray slice(qint64 offset, qint64 length) const
    {
        if (offset < 0 || length < 0 || offset + length > m_data.size())
            return {};
        return m_data.mid(offset, length);
    }
    [[nodiscard]] qint64 size() const { return m_data.size(); }

private:
    const QByteArray &m_data;
};

struct TableRange
{
    qint64 offset = 0;
    qint64 length = 0;
};

std::optional<TableRange> findTable(const FontBytes &bytes, const char tag[4])
{
    const auto count = bytes.u16(4);
    if (!count)
        return std::nullopt;
    const quint32 wanted = quint32(uchar(tag[0])) << 24 | quint32(uchar(tag[1])) << 16 |
                           quint32(uchar(tag[2])) << 8 | quint32(uchar(tag[3]));
    for (int i = 0; i < *count; ++i) {
        const qint64 record = 12 + 16 * qint64(i);
        const auto recordTag = bytes.u32(record);
        const auto offset = bytes.u32(record + 8);
        const auto length = bytes.u32(record + 12);
        if (!recordTag || !offset || !length)
            return std::nullopt;
        if (*recordTag == wanted && qint64(*offset) + qint64(*length) <= bytes.size())
            return TableRange{qint64(*offset), qint64(*length)};
    }
    return std::nullopt;
}

// Glyph index -> name, from a format 2 'post' table (standard Macintosh names are skipped: the
// icon glyphs all carry their own names).
std::vector<QString> glyphNames(const FontBytes &bytes)
{
    const auto post = findTable(bytes, "post");
    if (!post || bytes.u32(post->offset) != 0x00020000u)
        return {};
    const auto glyphCount = bytes.u16(post->offset + 32);
    if (!glyphCount)
        return {};
    std::vector<quint16> indices(*glyphCount);
    for (int i = 0; i < *glyphCount; ++i) {
        const auto index = bytes.u16(post->offset + 34 + 2 * qint64(i));
        if (!index)
            return {};
        indices[i] = *index;
    }
    std::vector<QString> custom;
    const qint64 end = post->offset + post->length;
    for (qint64 p = post->offset + 34 + 2 * qint64(*glyphCount); p < end;) {
        const auto length = bytes.u8(p);
        if (!length || p + 1 + *length > end)
            break;
        custom.push_back(QString::fromLatin1(bytes.slice(p + 1, *length)));
        p += 1 + *length;
    }
    std::vector<QString> names(*glyphCount);
    for (int i = 0; i < *glyphCount; ++i) {
        if (indices[i] >= 258 && std::size_t(indices[i] - 258) < custom.size())
            names[i] = custom[indices[i] - 258];
    }
    return names;
}

// Glyph index -> preferred code point, from the Windows full-repertoire 'cmap' (format 12).
// A glyph reachable through several code points takes its first private-use one, else its
// lowest one.
std::map<quint32, char32_t> glyphCodePoints(const FontBytes &bytes)
{
    std::map<quint32, char32_t> result;
    const auto cmap = findTable(bytes, "cmap");
    if (!cmap)
        return result;
    const auto subtableCount = bytes.u16(cmap->offset + 2);
    if (!subtableCount)
        return result;
    for (int i = 0; i < *subtableCount; ++i) {
        const qint64 record = cmap->offset + 4 + 8 * qint64(i);
        const auto platform = bytes.u16(record);
        const auto encoding = bytes.u16(record + 2);
        const auto offset = bytes.u32(record + 4);
        if (!platform || !encoding || !offset || *platform != 3 || *encoding != 10)
            continue;
        const qint64 base = cmap->offset + *offset;
        const auto groups = bytes.u32(base + 12);
        if (bytes.u16(base) != 12 || !groups || *groups > 1'000'000u)
            return result;
        for (quint32 g = 0; g < *groups; ++g) {
            const auto start = bytes.u32(base + 16 + 12 * qint64(g));
            const auto endCode = bytes.u32(base + 20 + 12 * qint64(g));
            const auto startGlyph = bytes.u32(base + 24 + 12 * qint64(g));
            if (!start || !endCode || !startGlyph || *endCode < *start || *endCode > 0x10FFFFu)
                return result;
            for (quint32 code = *start; code <= *endCode; ++code) {
                const quint32 glyph = *startGlyph + (code - *start);
                const auto isPrivate = [](char32_t c) { return c >= 0xE000 && c <= 0xF8FF; };
                auto [it, inserted] = result.emplace(glyph, char32_t(code));
                if (!inserted && !isPrivate(it->second) && (isPrivate(code) || code < it->second))
                    it->second = code;
            }
        }
        return result;
    }
    return result;
}
} // namespace

QHash<QString, char32_t> FontAwesomeCatalog::readNames(const QByteArray &fontFile)
{
    const FontBytes bytes(fontFile);
    QHash<QString, char32_t> names;
    const std::vector<QString> glyphs = glyphNames(bytes);
    for (const auto &[glyph, code] : glyphCodePoints(bytes)) {
        if (glyph < glyphs.size() && !glyphs[glyph].isEmpty() && !names.contains(glyphs[glyph]))
            names.insert(glyphs[glyph], code);
    }
    return names;
}

const FontAwesomeCatalog &FontAwesomeCatalog::instance()
{
    static const FontAwesomeCatalog catalog;
    return catalog;
}

FontAwesomeCatalog::FontAwesomeCatalog()
{
    const QDir directory(UIKitFonts::fontDirectory());
    const auto load = [&directory](const QString &file, Face &face) {
        QFile font(directory.filePath(file));
        if (!font.open(QIODevice::ReadOnly) || font.size() > 16 * 1024 * 1024)
            return;
        face.names = readNames(font.readAll());
        for (const char32_t code : std::as_const(face.names))
            face.codePoints.insert(code);
    };
    load(QStringLiteral("fa-regular-400.ttf"), m_regular);
    load(QStringLiteral("fa-solid-900.ttf"), m_solid);
}

char32_t FontAwesomeCatalog::codePoint(UIKitIconFace face, const QString &iconName) const
{
    return names(face).value(iconName, 0);
}

bool FontAwesomeCatalog::hasGlyph(UIKitIconFace face, char32_t codePoint) const
{
    return (face == UIKitIconFace::solid ? m_solid : m_regular).codePoints.contains(codePoint);
}

const QHash<QString, char32_t> &FontAwesomeCatalog::names(UIKitIconFace face) const
{
    return (face == UIKitIconFace::solid ? m_solid : m_regular).names;
}

} // namespace kestrum::ui_kit
