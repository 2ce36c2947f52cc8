#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kestrum::api {

// Cuts the top-level JSON objects out of a body that arrives in pieces (normally one long
// JSON array), each as soon as its closing brace arrives. Only the unfinished object is kept
// between pieces, so memory stays near the size of one item. Braces inside strings (escaped
// quotes included) neither open nor close an object; scalars and arrays outside objects are
// skipped. The bytes are checked as strict UTF-8 on the way, across piece boundaries.
class JsonObjectSplitter
{
public:
    // Called with the text of one complete object; the view is valid during the call only.
    using ObjectSink = std::function<void(std::string_view)>;

    explicit JsonObjectSplitter(ObjectSink sink);

    // Scans the new bytes once. False (and nothing more is read) on invalid UTF-8.
    bool feed(const char *data, std::size_t size);
    bool feed(std::string_view text) { return feed(text.data(), text.size()); }

    // True when the body stopped inside an object, a string or a UTF-8 sequence.
    [[nodiscard]] bool truncated() const;
    [[nodiscard]] bool invalidUtf8() const { return m_invalidUtf8; }
    // Bytes kept for the unfinished object.
    [[nodiscard]] std::size_t pendingBytes() const { return m_buffer.size(); }

private:
    static constexpr std::size_t kNoObject = static_cast<std::size_t>(-1);

    ObjectSink m_sink;
    std::string m_buffer;
    std::size_t m_objectStart = kNoObject;
    std::int64_t m_depth = 0;
    bool m_inString = false;
    bool m_escape = false;
    bool m_invalidUtf8 = false;
    // UTF-8 sequence in progress: continuation bytes still due and the range of the next one.
    int m_utf8Need = 0;
    unsigned char m_utf8Low = 0x80;
    unsigned char m_utf8High = 0xBF;
};

} // namespace kestrum::api
