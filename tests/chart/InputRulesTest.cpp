/*
 * Checks the panel's input rules. Year and birth-year text is read into stored years with no year
 * 0. Names and questions are checked, and control characters are refused or stripped.
 * Degree:minute coordinates are read, in the order of their checks, and place texts are built. 地分
 * and 占时 picker choices are converted, and city coordinates are parsed and formatted. Each check
 * returns a CheckResult with ok, message, title, icon and sometimes a focus field. The tests seed
 * outputs with sentinels to show that a refusal leaves them unchanged.
 */
#include "chart/InputRules.h"
#include "chart/ChartRequest.h"

#include <gtest/gtest.h>

#include <limits>

#include "chart/InputLists.h"

namespace varrow {
namespace {

// This is the whole message for a value not written as degrees:minutes.
constexpr const char* kFormat = "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n"
                                " 经度=117:48  纬度=25:42\n"
                                "注意:东经为正，西经为负。北纬为正，南纬为负。";

// The accepted range is -850 to 2100 with no 0. Spaces and a plus sign are allowed, and a negative
// year is stored one higher. Trailing letters and a number too big for the parser are refused.
TEST(InputRules, YearCheck) {
    struct Case {
        const char* text;
        bool ok;
        int stored;
    } cases[] = {
        {"2000", true, 2000},   {"-850", true, -849}, {"-120", true, -119},
        {"1", true, 1},         {"-1", true, 0},      {"2100", true, 2100},
        {" 1978 ", true, 1978}, {"+5", true, 5},      {"0", false, 0},
        {"-851", false, 0},     {"2101", false, 0},   {"abc", false, 0},
        {"", false, 0},         {"12a", false, 0},    {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        std::int16_t stored = 12345;
        CheckResult r = readYear(c.text, stored);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(stored, c.stored) << c.text;
        } else {
            EXPECT_EQ(stored, 12345) << "a refused year changes nothing";
            EXPECT_EQ(r.title, "年份错误");
            EXPECT_EQ(r.icon, MessageIcon::Warning);
            EXPECT_EQ(r.focus, "EdtYear");
            EXPECT_EQ(r.message, "年份必须在-850到2100年之间，并且没有公元0年\r\n"
                                 "注意：公元前用负数，比如公元前120年，就输入-120");
        }
    }
}

TEST(InputRules, NameAndQuestion) {
    CheckResult r = checkName("");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "姓名不能为空");
    EXPECT_EQ(r.title, "提示");
    EXPECT_EQ(r.icon, MessageIcon::Information);
    EXPECT_TRUE(checkName("某人").ok);
    r = checkQuestion("");
    EXPECT_EQ(r.message, "占问事宜不能为空");
    EXPECT_EQ(r.title, "提示");
    EXPECT_EQ(r.icon, MessageIcon::Information);
    EXPECT_TRUE(checkQuestion("一二三四五六七八九十一二三四五六七八九十").ok); // 40 bytes
    // Only ASCII letters are lowered; Chinese text passes through unchanged.
    EXPECT_EQ(latinLower("Zhang三ABC"), "zhang三abc");
}

// A name of a NUL or of escape codes is no name, and control characters that
// come another way (a place, a damaged record) never reach a report.
TEST(InputRules, ControlCharactersAreRefusedOrStripped) {
    using namespace std::string_literals;
    // The cases are NUL, ESC, newline, tab, DEL and the two-byte UTF-8 form of a C1 control. Each
    // is refused in both the name and the question.
    for (std::string bad : {"\0"s, "\x1b[31m"s, "张\n三"s, "\t"s, "a\x7f"s, "\xc2\x85"s}) {
        CheckResult r = checkName(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_NE(r.message.find("控制字符"), std::string::npos);
        EXPECT_FALSE(checkQuestion("问" + bad).ok) << bad;
    }
    // The setters strip control characters instead of refusing them. CR, LF and ESC are dropped,
    // while the printable "[2J" after the ESC stays.
    ChartRequest q;
    q.setPlace("北京\r\n\x1b[2J-东城");
    q.setName("张\x1b三");
    EXPECT_EQ(q.placeText(), "北京[2J-东城");
    EXPECT_EQ(q.nameText(), "张三");
}

// A null message means the pair is accepted, and only then are lonValue and latValue compared.
struct CoordCase {
    const char* lon;
    const char* lat;
    const char* message; // nullptr: accepted
    const char* title;
    float lonValue, latValue;
};

TEST(InputRules, ReadCoordinates) {
    // 117:48 reads as 117 + 48/60 = 117.8. Minutes outside 0 to 59 and a missing colon give 格式错误.
    // A degree part that is out of range or not a number gives a per-axis error. Exactly ±180
    // longitude, 90 latitude and 180:30 pass that per-axis check but fail the combined range,
    // giving 数据无效.
    const CoordCase cases[] = {
        {"117:48", "25:42", nullptr, nullptr, 117.8f, 25.7f},
        {"-117:48", "-25:42", nullptr, nullptr, -117.8f, -25.7f},
        {"-0:30", "-0:15", nullptr, nullptr, -0.5f, -0.25f}, // the sign of "-0" covers the minutes
        {"0:30", "0:30", nullptr, nullptr, 0.5f, 0.5f},
        {"179:59", "89:59", nullptr, nullptr, 179.0f + 59 / 60.0f, 89.0f + 59 / 60.0f},
        {"120:30", "30:00", nullptr, nullptr, 120.5f, 30.0f},
        {"117:60", "25:42", "分数在0-59", "格式错误", 0, 0},
        {"117:-1", "25:42", "分数在0-59", "格式错误", 0, 0},
        {"117:ab", "25:42", "分数在0-59", "格式错误", 0, 0},
        {"117:48", "25:60", "分数在0-59", "格式错误", 0, 0},
        {"117", "25:42", kFormat, "格式错误", 0, 0},
        {"117:", "25:42", kFormat, "格式错误", 0, 0},
        {"12", "25:42", kFormat, "格式错误", 0, 0},
        {"117:48", "25", kFormat, "格式错误", 0, 0},
        {"181:00", "25:42", "经度在-180至180之间", "经度错误", 0, 0},
        {"ab:00", "25:42", "经度在-180至180之间", "经度错误", 0, 0},
        {"117:48", "91:00", "纬度在-90至90之间", "纬度错误", 0, 0},
        {"117:48", "-91:00", "纬度在-90至90之间", "纬度错误", 0, 0},
        {"180:00", "25:42", "经度在-180至180之间，纬度在-90至90之间", "数据无效", 0, 0},
        {"-180:00", "25:42", "经度在-180至180之间，纬度在-90至90之间", "数据无效", 0, 0},
        {"117:48", "90:00", "经度在-180至180之间，纬度在-90至90之间", "数据无效", 0, 0},
        {"180:30", "25:42", "经度在-180至180之间，纬度在-90至90之间", "数据无效", 0, 0},
        // The longitude is checked whole before the latitude.
        {"117:99", "99:00", "分数在0-59", "格式错误", 0, 0},
    };
    for (const CoordCase& c : cases) {
        // The -1 sentinel shows that a failure writes nothing.
        float lon = -1, lat = -1;
        CheckResult r = ReadCoordinates(c.lon, c.lat, lon, lat);
        if (!c.message) {
            EXPECT_TRUE(r.ok) << c.lon << " " << c.lat << ": " << r.message;
            EXPECT_NEAR(lon, c.lonValue, 1e-4) << c.lon;
            EXPECT_NEAR(lat, c.latValue, 1e-4) << c.lat;
        } else {
            EXPECT_FALSE(r.ok) << c.lon << " " << c.lat;
            EXPECT_EQ(r.message, c.message) << c.lon << " " << c.lat;
            EXPECT_EQ(r.title, c.title) << c.lon << " " << c.lat;
            EXPECT_EQ(r.icon, MessageIcon::Error);
            EXPECT_EQ(lon, -1) << "nothing changes on failure";
        }
    }
}

TEST(InputRules, BirthYear) {
    struct Case {
        const char* text;
        bool ok;
        int stored;
    } cases[] = {
        {"1978", true, 1978}, {"-999", true, -998}, {"-1", true, 0},   {"9999", true, 9999},
        {"-1000", false, 0},  {"0", false, 0},      {"abc", false, 0}, {"40000", false, 0},
    };
    for (const Case& c : cases) {
        std::int16_t stored = 7;
        CheckResult r = readBirthYear(c.text, stored);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(stored, c.stored) << c.text;
        } else {
            EXPECT_EQ(r.message, "求测人生年必须大于公元前1000年,并且没有公元0年");
            EXPECT_EQ(r.title, "生年错误");
            EXPECT_EQ(r.icon, MessageIcon::Warning);
            EXPECT_EQ(r.focus, "LedtYear");
        }
    }
}

TEST(InputRules, PlaceText) {
    // Province and city are joined with '-'. The unknown province and any negative index give 未知.
    EXPECT_EQ(placeText(0, "福州"), "福建省-福州");
    EXPECT_EQ(placeText(33, "澳门"), "澳门-澳门");
    EXPECT_EQ(placeText(lists::kUnknownProvince, "未知地"), "未知");
    EXPECT_EQ(placeText(-1, "x"), "未知");
}

TEST(InputRules, DiFenAndZhanShi) {
    struct Case {
        const char* text;
        int selected;
        int diFen;
    } cases[] = {
        {"13", 5, 1}, // typed 13 is 子
        {"12", 0, 0}, // 亥
        {"1", 11, 1},
        {"子,鼠,正北", 0, 1},
        {"亥,猪,正北偏西", 11, 0},
        {"午,马,正南", 6, 7},
        {"0", 3, 4}, // not above 0: the selection
        {"-5", 2, 3},
        {"xyz", -1, 1},            // nothing fits: item 0
        {"巳,蛇,正南偏东", -1, 6}, // typed item text without selection
    };
    for (const Case& c : cases) EXPECT_EQ(diFenFrom(c.text, c.selected), c.diFen) << c.text;
    // These expected values follow (h + 1) / 2 % 12 for hours, so 22 gives 11 and 23 gives 0. Item
    // indexes shift by one against branch indexes.
    EXPECT_EQ(zhanShiFrom(0), 1);
    EXPECT_EQ(zhanShiFrom(11), 0);
    EXPECT_EQ(diFenItemIndex(0), 11);
    EXPECT_EQ(diFenItemIndex(1), 0);
    EXPECT_EQ(hourBranchIndex(23), 0);
    EXPECT_EQ(hourBranchIndex(0), 0);
    EXPECT_EQ(hourBranchIndex(1), 1);
    EXPECT_EQ(hourBranchIndex(22), 11);
}

TEST(InputRules, CityValues) {
    struct Case {
        const char* value;
        float lon, lat;
        const char* lonText;
        const char* latText;
    } cases[] = {
        {"117:48*25:42", 117.8f, 25.7f, "117:48", "25:42"},
        {"", 120.0f, 30.0f, "120:0", "30:0"},
        {"120:0*30:0", 120.0f, 30.0f, "120:0", "30:0"},
        {"-117:48*-25:42", -117.8f, -25.7f, "-117:48", "-25:42"},
        {"-0:30*-0:15", -0.5f, -0.25f, "-0:30", "-0:15"},
        {"garbage", 120.0f, 30.0f, "120:0", "30:0"},
        {"117:48", 120.0f, 30.0f, "120:0", "30:0"},
        {"117:48*x", 120.0f, 30.0f, "120:0", "30:0"},
    };
    for (const Case& c : cases) {
        CityCoordinates city = parseCityValue(c.value);
        EXPECT_NEAR(city.longitude, c.lon, 1e-4) << c.value;
        EXPECT_NEAR(city.latitude, c.lat, 1e-4) << c.value;
        CoordinateTexts t = cityChosenTexts(0, city);
        EXPECT_EQ(t.longitude, c.lonText) << c.value;
        EXPECT_EQ(t.latitude, c.latText) << c.value;
    }
    // The unknown province gives the zero-padded default texts "120:00" and "30:00".
    CoordinateTexts unknown = cityChosenTexts(lists::kUnknownProvince, {});
    EXPECT_EQ(unknown.longitude, "120:00");
    EXPECT_EQ(unknown.latitude, "30:00");
}

TEST(InputRules, FormatCoordinateRoundsMinutes) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {117.8, "117:48"},
        {117.125, "117:7"}, // 7.5 minutes: an exact half rounds down
        {117.0 + 29.51 / 60, "117:30"},
        {117.0 + 59.7 / 60, "118:0"}, // 60 minutes carry into the degrees
        {-117.0 - 59.7 / 60, "-118:0"},
        {-0.0001, "0:0"},
        {0.0, "0:0"},
        // What a damaged record file can hold: no overflow, and refused by the check.
        {std::numeric_limits<double>::quiet_NaN(), "0:0"},
        {std::numeric_limits<double>::infinity(), "0:0"},
        {3.4e38, "1000000:0"},
        {-3.4e38, "-1000000:0"},
    };
    // Each double is cast to float first, so every case is checked at float precision.
    for (const Case& c : cases) EXPECT_EQ(formatCoordinate(static_cast<float>(c.value)), c.text) << c.value;
}

// A city west or south comes back through the panel check to its own value.
TEST(InputRules, NegativeCityRoundTripsThroughTheCheck) {
    // Minutes below ten stay unpadded (5:7), and ReadCoordinates still reads them back within
    // 1e-3.
    for (const char* value : {"-117:48*-25:42", "-73:59*-40:30", "5:7*-33:55"}) {
        CityCoordinates city = parseCityValue(value);
        CoordinateTexts t = cityChosenTexts(3, city);
        float lon = 0, lat = 0;
        ASSERT_TRUE(ReadCoordinates(t.longitude, t.latitude, lon, lat).ok) << value;
        EXPECT_NEAR(lon, city.longitude, 1e-3) << value;
        EXPECT_NEAR(lat, city.latitude, 1e-3) << value;
    }
}

} // namespace
} // namespace varrow
