// The six ways of casting a hexagram, as pure functions: what the dialogs
// and prompts compute once their controls are read. Random throws come from
// an injected source, stroke counts from an injected lookup, so tests decide
// both.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/Yidate.h"
#include "chart/InputRules.h"
#include "hexagram/Hexagram.h"

namespace varrow {

// What a casting hands to the chart: the main code, its change and the method.
struct CastResult {
    HexagramCode main;
    HexagramCode changed;
    std::string method;
};

// A prompt's answer: a result, a refusal to show before asking again, or
// the end of the casting (empty answer or a character without a count).
struct CastOutcome {
    enum class Status { Done, AskAgain, Stop } status = Status::Stop;
    CheckResult check; // the box to show, when not ok
    std::optional<CastResult> result;
};

// Stroke count of one character (UTF-8); 0 when unknown.
using StrokeLookup = std::function<int(std::string_view)>;
// One coin: 1 back, 0 face.
using CoinSource = std::function<int()>;

namespace hexagram {

// Upper and lower trigrams from two numbers, the moving line from a total.
CastResult castFromNumbers(long upper, long lower, long total, CastingKind kind);

// --- coins (TFrmGua) ---
// The line character of a throw with n backs: 1..3 backs give '1'..'3',
// none (three faces) gives '4'.
constexpr char throwLine(int backs) { return backs > 0 ? char('0' + backs) : '4'; }
// The manual groups, top (上爻) first, each the selected item 0..3.
CastResult castByCoinItems(const std::array<int, 6>& itemsTopFirst);

// The coin dialog without its widgets: six groups, a throw counter, throws
// filling the groups from 初爻 upward.
class CoinCasting {
public:
    static constexpr std::array<std::string_view, 6> groupCaptions = {"上爻", "五爻", "四爻",
                                                                      "三爻", "二爻", "初爻"};
    static constexpr std::array<std::string_view, 4> itemCaptions = {"一个背", "两个背", "三个背", "三个面"};

    int throws() const { return throws_; }
    bool done() const { return throws_ == 6; }
    // Three coins of the source; the group of the next line gets the throw.
    // Returns the number of backs. Does nothing after six throws.
    int throwCoins(const CoinSource& coin);
    // The group of throw n (1 初爻 .. 6 上爻) set by the number of backs.
    void setThrow(int n, int backs);
    // "第N次摇" for the next throw, "布卦" after the sixth.
    std::string throwCaption() const;
    // 重来: the counter restarts, the groups keep their items.
    void restart() { throws_ = 0; }
    void setItem(int groupTopFirst, int item) { items_[std::size_t(groupTopFirst)] = item; }
    int item(int groupTopFirst) const { return items_[std::size_t(groupTopFirst)]; }
    CastResult result() const { return castByCoinItems(items_); }

private:
    int throws_ = 0;
    std::array<int, 6> items_ = {};
};

// --- trigrams by hand (TFrmGuaOther) ---
// movingBottomFirst[i] makes line i + 1 move.
CastResult castByTrigrams(int upper, int lower, const std::array<bool, 6>& movingBottomFirst);

// --- number prompt ---
inline constexpr const char* kNumberPromptCaption = "数字起卦";
inline constexpr const char* kNumberPromptText = "请输入一个数字,如:电话号码等.\n至少2位,最多20位";
CastOutcome castByNumber(std::string_view digits);

// --- character prompt ---
inline constexpr const char* kHanziPromptCaption = "汉字起卦";
inline constexpr const char* kHanziPromptText = "输入2-10个汉字,笔画数以繁体字计算";
CastOutcome castByHanzi(std::string_view text, const StrokeLookup& strokes);

// --- time and lifetime (TFrmGTime) ---
// The dialog's date as entered.
struct CastDateInput {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
    bool isLunar = false;
    bool isLeapMonth = false;
};
// The numbers a time casting reads from its moment.
struct CastMoment {
    SolarDate date;   // the solar date and time of the moment
    int y60 = 1;      // year of the cycle counted from 立春, 1 甲子 .. 60 癸亥
    int month = 1;    // month by the solar terms, 寅 = 1 .. 丑 = 12
    int lunarDay = 1; // of the next day from 23:00 on
    int hour = 1;     // hour branch, 子 = 1 .. 亥 = 12
};
// TFrmGTime::ReadMoment: false with the box to show.
bool readCastMoment(const CastDateInput& input, CastMoment& out, CheckResult& check);

enum class ExtraKind { None, Hanzi, Number };
// TFrmGTime::CastByTime with the extra number's edit text; a refusal keeps
// the dialog open (status AskAgain).
CastOutcome castByTime(const CastMoment& m, ExtraKind extra, std::string_view extraText,
                       const StrokeLookup& strokes);
// TFrmGTime::CastLifetime: by the year's branch (byBranch) or stem.
CastResult castLifetime(const CastMoment& m, bool byBranch);

} // namespace hexagram
} // namespace varrow
