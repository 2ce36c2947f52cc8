#include "kestrum_api/operations/json_object_splitter.h"

#include <utility>

namespace kestrum::api {

JsonObjectSplitter::JsonObjectSplitter(ObjectSink sink) : m_sink(std::move(sink)) {}

bool JsonObjectSplitter::feed(const char *data, std::size_t size)
{
    if (m_invalidUtf8)
        return false;
    const std::size_t from = m_buffer.size();
    m_buffer.append(data, size);
    const std::size_t end = m_buffer.size();
    for (std::size_t i = from; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(m_buffer[i]);
        if (byte >= 0x80 || m_utf8Need != 0) {
            if (m_utf8Need == 0) {
                m_utf8Low = 0x80;
                m_utf8High = 0xBF;
                if (byte >= 0xC2 && byte <= 0xDF) {
                    m_utf8Need = 1;
                } else if (byte == 0xE0) {
                    m_utf8Need = 2;
                    m_utf8Low = 0xA0;
                } else if ((byte >= 0xE1 && byte <= 0xEC) || byte == 0xEE || byte == 0xEF) {
                    m_utf8Need = 2;
                } else if (byte == 0xED) { // no UTF-16 surrogates
                    m_utf8Need = 2;
                    m_utf8High = 0x9F;
                } else if (byte == 0xF0) {
                    m_utf8Need = 3;
                    m_utf8Low = 0x90;
                } else if (byte >= 0xF1 && byte <= 0xF3) {
                    m_utf8Need = 3;
                } else if (byte == 0xF4) {
                    m_utf8Need = 3;
                    m_utf8High = 0x8F;
                } else {
                    m_invalidUtf8 = true;
                }
            } else if (byte < m_utf8Low || byte > m_utf8High) {
                m_invalidUtf8 = true;
            } else {
                --m_utf8Need;
                m_utf8Low = 0x80;
                m_utf8High = 0xBF;
            }
            if (m_invalidUtf8) {
                m_buffer.clear();
                m_objectStart = kNoObject;
                return false;
            }
            continue; // multi-byte characters are never structure
        }
        const char c = static_cast<char>(byte);
        if (m_inString) {
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                m_inString = false;
            continue;
        }
        switch (c) {
        case '"':
            m_inString = true;
            break;
        case '{':
            if (m_depth == 0)
                m_objectStart = i;
            ++m_depth;
            break;
        case '}':
            if (m_depth == 0)
                break;
            --m_depth;
            if (m_depth == 0 && m_objectStart != kNoObject) {
                const std::size_t start = std::exchange(m_objectStart, kNoObject);
                m_sink(std::string_view(m_buffer).substr(start, i + 1 - start));
            }
            break;
        default:
            break;
        }
    }
    if (m_objectStart != kNoObject) {
        m_buffer.erase(0, m_objectStart);
        m_objectStart = 0;
    } else {
        // Nothing outside an object is ever emitted, so nothing of it needs keeping.
        m_buffer.clear();
    }
    return true;
}

bool JsonObjectSplitter::truncated() const
{
    return m_depth != 0 || m_inString || m_utf8Need != 0;
}

} // namespace kestrum::api
