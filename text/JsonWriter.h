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

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace varrow {

// s as a JSON string with its quotes, appended to out.
void appendJsonString(std::string& out, std::string_view s);
// True when s is well-formed UTF-8 without a control character, " or \:
// the same text inside JSON quotes.
bool isPlainJsonText(std::string_view s);

class JsonWriter {
public:
    // Appends to out; out holds the whole text once the writer is gone.
    explicit JsonWriter(std::string& out) : out_(out), at_(out.data() + out.size()), end_(at_) {}
    ~JsonWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    // The key of the next member of an object: a name of the program's own,
    // printable ASCII without " or \, written as it is.
    JsonWriter& key(std::string_view name) {
        assert(isPlainJsonText(name));
        comma();
        char* p = room(name.size() + 3);
        *p = '"';
        copy(p + 1, name);
        p[name.size() + 1] = '"';
        p[name.size() + 2] = ':';
        at_ += name.size() + 3;
        return *this;
    }

    JsonWriter& value(std::string_view s) {
        comma();
        string(s);
        return done();
    }
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    // The string a followed by b, as one value (a stem and a branch).
    JsonWriter& value(std::string_view a, std::string_view b);
    JsonWriter& null() {
        comma();
        put(std::string_view("null"));
        return done();
    }
    JsonWriter& value(bool b) {
        comma();
        put(b ? std::string_view("true") : std::string_view("false"));
        return done();
    }
    JsonWriter& value(std::int64_t n);
    JsonWriter& value(int n) { return value(static_cast<std::int64_t>(n)); }
    // As the json value writes a double: the shortest text that reads back
    // to the same number, ".0" on a whole one, null for NaN and infinity.
    JsonWriter& value(double x);

    // key(name).value(v) in one step.
    template <typename T> JsonWriter& member(std::string_view name, const T& v) { return key(name).value(v); }

private:
    // Copies s to p: the texts of a model are a few bytes each, too short
    // to be worth a call to memcpy.
    static void copy(char* p, std::string_view s) {
        const std::size_t n = s.size();
        const char* q = s.data();
        if (n >= 8 && n <= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, q, 8);
            std::memcpy(&b, q + n - 8, 8);
            std::memcpy(p, &a, 8);
            std::memcpy(p + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            std::uint32_t a, b;
            std::memcpy(&a, q, 4);
            std::memcpy(&b, q + n - 4, 4);
            std::memcpy(p, &a, 4);
            std::memcpy(p + n - 4, &b, 4);
        } else if (n > 0 && n < 4) {
            p[0] = q[0];
            p[n / 2] = q[n / 2];
            p[n - 1] = q[n - 1];
        } else if (n > 16) {
            std::memcpy(p, q, n);
        }
    }
    // The text goes into out_ at at_, over room made ahead in large steps up
    // to end_; the destructor cuts out_ back to what was written.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) grow(n);
        return at_;
    }
    void grow(std::size_t n);
    void put(char c) {
        *room(1) = c;
        ++at_;
    }
    void put(std::string_view s) {
        copy(room(s.size()), s);
        at_ += s.size();
    }
    void string(std::string_view s);
    void comma() {
        if (needComma_) put(',');
        needComma_ = false;
    }
    JsonWriter& done() {
        needComma_ = true;
        return *this;
    }
    JsonWriter& open(char c) {
        comma();
        put(c);
        return *this;
    }
    JsonWriter& close(char c) {
        put(c);
        return done();
    }

    std::string& out_;
    char* at_;               // end of the text written so far
    char* end_;              // end of the room made
    bool needComma_ = false; // a value was written last in the open container
};

} // namespace varrow
