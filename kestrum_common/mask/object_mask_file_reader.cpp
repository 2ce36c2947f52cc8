#include "kestrum_common/mask/object_mask_file_reader.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum::common {

namespace {

using Json = nlohmann::ordered_json;

// What the last occurrence of an integer key held.
struct IntegerField
{
    enum class State { absent, value, notInteger, outOfRange } state = State::absent;
    std::int64_t value = 0;
};

// What the last occurrence of "rle" held.
struct RunsField
{
    enum class State { absent, list, notList, badElement } state = State::absent;
    std::vector<std::int64_t> runs;
};

struct UidField
{
    enum class State { absentOrNull, text, notText } state = State::absentOrNull;
    std::string text;
};

// SAX consumer of the file. Depth 0 is the top-level value, 1 the elements of the top-level
// list, 2 the values of the mask object, 3 the elements of its "rle" list.
class MaskFileHandler final : public nlohmann::json_sax<Json>
{
public:
    bool null() override { return scalar(Scalar::null); }
    bool boolean(bool) override { return scalar(Scalar::other); }
    bool number_integer(number_integer_t value) override
    {
        if (inRuns())
            return pushRun(value);
        if (const auto field = integerFieldHere())
            *field = {IntegerField::State::value, value};
        return scalar(Scalar::integer);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        const bool fits = value <= std::uint64_t(INT64_MAX);
        if (inRuns())
            return fits ? pushRun(std::int64_t(value)) : badRun();
        if (const auto field = integerFieldHere())
            *field = fits ? IntegerField{IntegerField::State::value, std::int64_t(value)}
                          : IntegerField{IntegerField::State::outOfRange, 0};
        return scalar(Scalar::integer);
    }
    bool number_float(number_float_t, const string_t &) override { return scalar(Scalar::other); }
    bool string(string_t &value) override
    {
        if (inMaskValue() && m_key == Key::trackingUid) {
            m_uid.state = UidField::State::text;
            m_uid.text = std::move(value);
            return scalar(Scalar::handled);
        }
        return scalar(Scalar::other);
    }
    bool binary(binary_t &) override { return scalar(Scalar::other); }

    bool start_object(std::size_t) override
    {
        if (m_depth == 0)
            m_topIsList = false;
        else if (m_depth == 1 && m_elements++ == 0)
            m_maskIsObject = true;
        else
            containerValue();
        ++m_depth;
        return true;
    }
    bool key(string_t &key) override
    {
        if (m_depth == 2 && m_maskIsObject && m_elements == 1)
            m_key = key == "rle"            ? Key::rle
                    : key == "image_width"  ? Key::width
                    : key == "image_height" ? Key::height
                    : key == "tracking_uid" ? Key::trackingUid
                                            : Key::other;
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 0) {
            m_topIsList = true;
        } else if (m_depth == 1 && m_elements++ == 0) {
            m_maskIsObject = false;
        } else if (inMaskValue() && m_key == Key::rle) {
            m_runs.state = RunsField::State::list;
            m_runs.runs.clear();
            m_collecting = true;
        } else {
            containerValue();
        }
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        if (m_depth == 2)
            m_collecting = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string &,
                     const nlohmann::detail::exception &error) override
    {
        // Keep the thrown type: callers catch the parser's own error kinds.
        if (const auto *parse = dynamic_cast<const nlohmann::detail::parse_error *>(&error))
            m_parseError = std::make_exception_ptr(*parse);
        else if (const auto *range = dynamic_cast<const nlohmann::detail::out_of_range *>(&error))
            m_parseError = std::make_exception_ptr(*range);
        else
            m_parseError = std::make_exception_ptr(std::runtime_error(error.what()));
        return false;
    }

    // Rethrows the parse error, if any; then the mask's result as fromJson would give it.
    std::optional<ObjectMaskAnnotationData> result()
    {
        if (m_parseError)
            std::rethrow_exception(m_parseError);
        if (!m_topIsList || m_elements == 0)
            return std::nullopt;
        if (!m_maskIsObject)
            throw TypeError("Object mask data is not a map");
        if (m_runs.state == RunsField::State::absent || m_runs.state == RunsField::State::notList)
            throw TypeError("Object mask \"rle\" is not a list");
        if (m_runs.state == RunsField::State::badElement)
            throw TypeError("Object mask \"rle\" holds a value that is not an integer");
        const std::int64_t width = require(m_width, "image_width");
        const std::int64_t height = require(m_height, "image_height");
        if (m_uid.state == UidField::State::notText)
            throw TypeError("Object mask \"tracking_uid\" is not text");
        const auto trackingUid = uuid_parser::parseNullable(
            m_uid.state == UidField::State::text ? std::optional<std::string>(m_uid.text)
                                                 : std::nullopt);
        return ObjectMaskAnnotationData(
            std::make_shared<SegmentationMask2D>(height, width, std::move(m_runs.runs)),
            trackingUid);
    }

private:
    enum class Key { other, rle, width, height, trackingUid };
    enum class Scalar { null, integer, handled, other };

    // A value directly under a key of the mask object (the first element of the list).
    [[nodiscard]] bool inMaskValue() const
    {
        return m_depth == 2 && m_maskIsObject && m_elements == 1;
    }
    [[nodiscard]] bool inRuns() const { return m_collecting && m_depth == 3; }
    IntegerField *integerFieldHere()
    {
        if (!inMaskValue())
            return nullptr;
        if (m_key == Key::width)
            return &m_width;
        if (m_key == Key::height)
            return &m_height;
        return nullptr;
    }

    bool pushRun(std::int64_t run)
    {
        if (m_runs.state == RunsField::State::list)
            m_runs.runs.push_back(run);
        return true;
    }
    bool badRun()
    {
        if (m_runs.state == RunsField::State::list) {
            m_runs.state = RunsField::State::badElement;
            m_runs.runs = {};
        }
        return true;
    }

    // A scalar anywhere: records what it means for the mask fields it lands on.
    bool scalar(Scalar kind)
    {
        if (m_depth == 0) {
            m_topIsList = false;
            return true;
        }
        if (m_depth == 1) {
            if (m_elements++ == 0)
                m_maskIsObject = false;
            return true;
        }
        if (inRuns()) {
            if (kind != Scalar::integer)
                badRun();
            return true;
        }
        if (!inMaskValue())
            return true;
        recordMaskValue(kind);
        return true;
    }
    // A list or object that is not one of the containers the reader walks into.
    void containerValue()
    {
        if (inRuns())
            badRun();
        else if (inMaskValue())
            recordMaskValue(Scalar::other);
    }
    void recordMaskValue(Scalar kind)
    {
        switch (m_key) {
        case Key::rle:
            m_runs.state = RunsField::State::notList;
            m_runs.runs = {};
            break;
        case Key::width:
        case Key::height:
            if (kind != Scalar::integer)
                *integerFieldHere() = {IntegerField::State::notInteger, 0};
            break;
        case Key::trackingUid:
            if (kind == Scalar::null)
                m_uid = {};
            else if (kind != Scalar::handled)
                m_uid = {UidField::State::notText, {}};
            break;
        case Key::other:
            break;
        }
    }

    static std::int64_t require(const IntegerField &field, const char *key)
    {
        if (field.state == IntegerField::State::outOfRange)
            throw TypeError(std::string("Object mask \"") + key + "\" is out of range");
        if (field.state != IntegerField::State::value)
            throw TypeError(std::string("Object mask \"") + key + "\" is not an integer");
        return field.value;
    }

    int m_depth = 0;
    bool m_topIsList = false;
    std::size_t m_elements = 0; // elements of the top-level list seen so far
    bool m_maskIsObject = false;
    bool m_collecting = false;
    Key m_key = Key::other;
    RunsField m_runs;
    IntegerField m_width;
    IntegerField m_height;
    UidField m_uid;
    std::exception_ptr m_parseError;
};

} // namespace

std::optional<ObjectMaskAnnotationData> ObjectMaskFileReader::read(std::string_view text)
{
    MaskFileHandler handler;
    Json::sax_parse(text.begin(), text.end(), &handler);
    return handler.result();
}

} // namespace kestrum::common
