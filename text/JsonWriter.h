// Compact JSON written straight into a string, for models that are written
// far more often than they are read (a batch of thousands of charts). The
// bytes are those nlohmann::json's dump(-1, ' ', false,
// error_handler_t::replace) gives for the same values: no blanks, the short
// escapes for " \ \b \f \n \r \t, other control characters as \u00xx,
// non-ASCII as it is and every invalid UTF-8 piece as one U+FFFD.
//
//     JsonWriter w(out);
//     w.beginObject().key("pillars").beginArray().value("甲子").endArray().endObject();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varrow {

// s as a JSON string with its quotes, appended to out.
void appendJsonString(std::string& out, std::string_view s);

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    // The key of the next member of an object.
    JsonWriter& key(std::string_view name) {
        comma();
        appendJsonString(out_, name);
        out_ += ':';
        return *this;
    }

    JsonWriter& value(std::string_view s) {
        comma();
        appendJsonString(out_, s);
        return done();
    }
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) {
        comma();
        out_ += b ? "true" : "false";
        return done();
    }
    JsonWriter& value(std::int64_t n);
    JsonWriter& value(int n) { return value(static_cast<std::int64_t>(n)); }

    // key(name).value(v) in one step.
    template <typename T> JsonWriter& member(std::string_view name, const T& v) { return key(name).value(v); }

    std::string& out() { return out_; }

private:
    void comma() {
        if (needComma_) out_ += ',';
        needComma_ = false;
    }
    JsonWriter& done() {
        needComma_ = true;
        return *this;
    }
    JsonWriter& open(char c) {
        comma();
        out_ += c;
        return *this;
    }
    JsonWriter& close(char c) {
        out_ += c;
        return done();
    }

    std::string& out_;
    bool needComma_ = false; // a value was written last in the open container
};

} // namespace varrow
