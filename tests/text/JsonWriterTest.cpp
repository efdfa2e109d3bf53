// The JSON writer gives the very bytes nlohmann::json's replacing dump
// gives, for text that is plain, escaped, or broken UTF-8.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "text/JsonWriter.h"

namespace {

using json = nlohmann::ordered_json;
using varrow::JsonWriter;

// Reference bytes: a compact dump without ASCII escaping in which broken UTF-8 is replaced with
// U+FFFD rather than throwing.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Compared with dumped() of a JSON string, so the appended text must include the surrounding
// quotes.
std::string written(std::string_view s) {
    std::string out;
    varrow::appendJsonString(out, s);
    return out;
}

TEST(JsonWriter, StringsAsTheLibraryDumpsThem) {
    // Strings holding NUL or control bytes are built with an explicit length, because a C string
    // literal would end at the first NUL.
    const std::string cases[] = {
        "",
        "甲子",
        "quote \" backslash \\ slash /",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
        std::string("nul \0 inside", 12),
        "\xEF\xBF\xBD already a replacement",
        "𝄞 four bytes",
        "\x80 lone continuation",
        "\xE4\xB8 cut short",
        "\xE4\xB8",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xF4\x90\x80\x80 beyond U+10FFFF",
        "\xF0\x80 then \"quote\"",
        "\xE7\x94\xB2\xE4\xB8\x41",
        "\xFF\xFE",
    };
    // On failure the case is printed with ASCII escaping, so its raw bytes can be read in the log.
    for (const std::string& s : cases)
        EXPECT_EQ(written(s), dumped(s)) << json(s).dump(2, ' ', true, json::error_handler_t::replace);
}

TEST(JsonWriter, RandomBytesAsTheLibraryDumpsThem) {
    // Short runs from a small alphabet of lead, continuation, control and
    // plain bytes meet every state of the decoder many times.
    const unsigned char alphabet[] = {0x00, 0x0A, 0x1F, '"',  '\\', 'a',  0x7F, 0x80, 0x8F, 0x9F, 0xA0, 0xBF,
                                      0xC0, 0xC2, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    // A fixed seed makes any failing string repeat on every run; ASSERT stops at the first
    // mismatch rather than reporting thousands.
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1), length(0, 20);
    for (int n = 0; n < 50000; ++n) {
        std::string s(length(rng), '\0');
        for (char& c : s) c = static_cast<char>(alphabet[pick(rng)]);
        ASSERT_EQ(written(s), dumped(s)) << json(s).dump(-1, ' ', true, json::error_handler_t::replace);
    }
}

TEST(JsonWriter, NestingNumbersAndBooleans) {
    // out starts non-empty, and the final check expects "kept" in front, so the writer must append
    // to the string rather than replace it.
    std::string out = "kept";
    {
        JsonWriter w(out);
        // The most negative int64 has no positive counterpart, so it is printed without negating
        // it; value("甲", "子") must produce the single string "甲子".
        w.beginObject()
            .member("a", 1)
            .member("b", std::int64_t{-9223372036854775807LL - 1})
            .key("empty")
            .beginArray()
            .endArray()
            .key("nested")
            .beginArray()
            .beginArray()
            .value("x")
            .value(true)
            .endArray()
            .beginObject()
            .endObject()
            .value(false)
            .endArray()
            .member("z", "")
            .key("none")
            .null()
            .key("pillar")
            .value("甲", "子")
            .endObject();
    }
    json j = json::object();
    j["a"] = 1;
    j["b"] = std::int64_t{-9223372036854775807LL - 1};
    j["empty"] = json::array();
    j["nested"] = json::array({json::array({"x", true}), json::object(), false});
    j["z"] = "";
    j["none"] = nullptr;
    j["pillar"] = "甲子";
    EXPECT_EQ(out, "kept" + dumped(j));
}

TEST(JsonWriter, DoublesAsTheLibraryDumpsThem) {
    // Whole numbers keep ".0", negative zero its sign, tiny and huge values
    // their exponent, and what is no number becomes null.
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            120.5,
                            -117.8,
                            0.1,
                            1e-7,
                            1e21,
                            1e16,
                            359.9999,
                            123.4567,
                            2.5e-5,
                            1.0 / 3,
                            -1e300,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(7);
    std::vector<double> all(std::begin(cases), std::end(cases));
    std::uniform_real_distribution<double> degrees(-400.0, 400.0);
    // Random angles rounded to four decimals, the kind of value charts write.
    for (int i = 0; i < 2000; ++i) all.push_back(std::round(degrees(rng) * 1e4) / 1e4);
    // Four decimals written directly: the edges of that path and its neighbours.
    for (double x : {360.0, -360.0, 359.9999, 360.0001, 0.0001, -0.0001, 0.00005, 0.1, 0.5, 10.05, 120.5,
                     -90.25, 1e-4 / 3, 30.0 + 1e-12})
        all.push_back(x);
    // Each value is written by a fresh writer on its own and compared with the library's dump of
    // the bare number.
    for (double x : all) {
        std::string out;
        JsonWriter(out).value(x);
        EXPECT_EQ(out, dumped(json(x))) << x;
    }
}

} // namespace
