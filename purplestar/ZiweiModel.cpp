/*
 * Turns a computed Purple Star chart into a JSON model and a plain-text report, and builds the
 * flowing-year JSON for one age. writeZiweiJson streams the natal model as text through
 * JsonWriter, and ziweiJson parses that same text, so the two cannot disagree. The natal JSON and
 * the text report both walk the palaces from 子 and map each branch to its palace slot with SlotOf.
 * Both also mark each star with its natal transformation from the birth-year stem. flowJson
 * assembles nlohmann objects through small helpers that append members in insertion order.
 */
#include "purplestar/ZiweiModel.h"

#include "calendar/GanZhi.h"
#include "calendar/HistoricalYear.h"
#include "chart/DateText.h"
#include "chart/ModelText.h"
#include "text/JsonWriter.h"

namespace varrow::ziwei {
namespace {

using json = nlohmann::ordered_json;

// floorMod brings negative or large values into 0..11, so callers may pass sums and differences
// such as f.douJun + k without reducing them first.
std::string_view branchName(int b) { return names::branches[floorMod(b, 12)]; }

// The natal mark of a star: 1..4 for 禄 权 科 忌, 0 none.
int natalHua(const std::array<StarId, 4>& hua, StarId id) {
    // Scans the four slots in 禄 权 科 忌 order, so a star listed twice takes the first slot's mark.
    // The k + 1 result indexes kHuaMarks directly, where index 0 is the empty mark.
    for (int k = 0; k < 4; ++k)
        if (hua[k] == id) return k + 1;
    return 0;
}

// Appends members in order, without the duplicate search of operator[]:
// every key here is new.
class Members {
public:
    // get_ref throws unless j already holds an object, so j must be an object before a Members is
    // built over it. A zero reserve leaves the capacity alone.
    Members(json& j, std::size_t reserve) : o_(j.get_ref<json::object_t&>()) {
        if (reserve) o_.reserve(reserve);
    }
    // Constructs the pair in place at the end of the ordered object's storage, so members keep the
    // order of the add calls. No existing key is looked up, so the caller must not repeat a key.
    template <class V> Members& add(const char* key, V&& value) {
        o_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                        std::forward_as_tuple(std::forward<V>(value)));
        return *this;
    }

private:
    // A reference into the json it was built over, so a Members must not outlive that json.
    json::object_t& o_;
};

// A new object filled the same way.
class Object {
public:
    // j_ is declared before m_, so it already holds an object when m_ binds to its storage.
    explicit Object(std::size_t reserve) : j_(json::object()), m_(j_, reserve) {}
    template <class V> Object& add(const char* key, V&& value) {
        m_.add(key, std::forward<V>(value));
        return *this;
    }
    // Moves the built json out; m_ still refers to the moved-from j_, so the Object is not to be
    // used afterwards.
    json done() { return std::move(j_); }

private:
    json j_;
    Members m_;
};
// Returning the prvalue uses guaranteed copy elision, so the reference inside m_ still points at
// the returned object's own j_ rather than at a destroyed copy.
Object object(std::size_t reserve) { return Object(reserve); }

} // namespace

std::vector<int> smallLimitAges(const CZiDoump& c, int branch) {
    // The small limit steps one branch a year, so the ages of a branch are
    // twelve apart from the first.
    int first = 1;
    while (c.SmallLimitBranch(first) != branch) ++first;
    std::vector<int> ages;
    ages.reserve(10);
    // first is the earliest age whose small limit is on branch, and every twelfth age up to 120
    // follows. For example, first 5 gives 5, 17, ..., 113, which is ten ages.
    for (int age = first; age <= 120; age += 12) ages.push_back(age);
    return ages;
}

// Writes the natal model in a fixed member order: birth data, the four pillars, bureau, life and
// body palaces with their rulers, the school settings, then one object per palace.
void writeZiweiJson(const CZiDoump& c, std::string& out) {
    const ChartMoment& m = c.Moment();
    // gz % 10 is the stem index used by the stem tables. The stem chooses the natal four
    // transformations that every star below is checked against.
    const auto hua = c.FourTransformations(c.YearGz() % 10);
    const int year = c.YearGz();
    auto pillar = [](int gz) { return GanZhi(gz); };
    JsonWriter w(out);
    w.beginObject();
    w.member("sex", c.IsMale() ? "male" : "female");
    w.member("solar", formatDateTime(m.solar));
    beginLunarObject(w.key("lunar"), m.lunar, m.isLeapMonth);
    w.endObject();
    w.member("chartMonth", c.ChartMonth());
    w.member("hourBranch", branchName(c.HourGz() % 12));
    w.key("pillars").beginArray();
    for (int gz : {year, c.MonthGz(), c.DayGz(), c.HourGz()}) writePillar(w, pillar(gz));
    w.endArray();
    w.member("bureau", kBureauNames[c.BureauIndex()]);
    w.member("lifePalace", branchName(c.LifeBranch()));
    w.member("bodyPalace", branchName(c.BodyBranch()));
    w.member("lifeRuler", kStarNames[c.LifeRuler()]);
    w.member("bodyRuler", kStarNames[c.BodyRuler()]);
    w.member("douJun", branchName(c.DouJunBranch()));
    const ZiweiSettings& s = c.Settings();
    w.key("settings").beginObject();
    // The settings are echoed so a reader of the model can tell which school choices placed the
    // stars.
    w.member("tg5", s.tg5).member("tg7", s.tg7).member("tg9", s.tg9).member("tm", s.tm).member("run", s.run);
    w.endObject();

    w.key("palaces").beginArray();
    // In the shared numbering (亥 = 0, 子 = 1), (k + 1) % 12 runs 1, 2, ..., 11, 0, so 亥 comes last.
    for (int k = 0; k < 12; ++k) {
        const int b = (k + 1) % 12; // 子 first
        // Slots count from the life palace, so the slot picks both the palace record and its
        // palace name, while the branch b picks brightness and the cycle names.
        const int slot = c.SlotOf(b);
        const Txginfo& p = c.Palaces()[slot];
        w.beginObject();
        w.member("branch", names::branches[b]);
        w.member("stem", names::stems[p.gz % 10]);
        w.member("name", kPalaceNames[slot]);
        w.member("body", b == c.BodyBranch());
        w.key("stars").beginArray();
        for (StarId id : p.stars) {
            w.beginObject();
            w.member("name", kStarNames[id]);
            w.member("brightness", kBrightnessNames[CZiDoump::Brightness(id, b)]);
            // Mark 0 is the empty string, so a star with no natal transformation still gets a hua
            // member, written as "".
            w.member("hua", kHuaMarks[natalHua(hua, id)]);
            w.endObject();
        }
        w.endArray();
        // The boshi, jiangqian and suiqian names depend on the birth-year pillar as well as the
        // branch.
        w.member("stage", c.LifeStageName(b));
        w.member("boshi", c.BoshiName(b, year));
        w.member("jiangqian", c.JiangqianName(b, year));
        w.member("suiqian", c.SuiqianName(b, year));
        // Each decade limit spans ten ages; a start of 6 is written as [6, 15].
        w.key("limit").beginArray().value(p.startAge).value(p.startAge + 9).endArray();
        w.key("smallLimitAges").beginArray();
        for (int age : smallLimitAges(c, b)) w.value(age);
        w.endArray();
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

// Round-trips through text so the parsed object has exactly the members and order that
// writeZiweiJson writes; parse throws if the text is not valid JSON.
json ziweiJson(const CZiDoump& c) {
    std::string text;
    writeZiweiJson(c, text);
    return json::parse(text);
}

json flowJson(const CZiDoump& c, int age) {
    // Index 0 is empty. Flowing star codes index this table directly, while decade star codes are
    // offset by fifty, which is why code - 50 appears below.
    static constexpr std::array<std::string_view, 10> kFlowingStarNames = {"",   "魁", "钺", "禄", "羊",
                                                                           "陀", "昌", "曲", "鸾", "喜"};
    static constexpr std::array<std::string_view, 12> kMonths = {
        "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    const FlowingYear f = c.Flowing(age);
    // The decade palace's branch is its sexagenary number reduced mod 12, which gives the shared
    // branch numbering.
    const int decadeBranch = c.Palaces()[f.decadeSlot].gz % 12;
    // Builds an object keyed 禄 权 科 忌 in that order. A fresh Members per key appends to the same m.
    // The temporary std::string lives until add has copied the key.
    auto marks = [](const std::array<StarId, 4>& four) {
        json m = json::object();
        for (int k = 0; k < 4; ++k)
            Members(m, 0).add(std::string(kHuaMarks[k + 1]).c_str(), kStarNames[four[k]]);
        return m;
    };
    json stars = json::array(), months = json::array(), palaces = json::array();
    for (int j = 0; j < 12; ++j) {
        // Flowing palace j lies j branches backward from the flowing year's branch. For example,
        // branch 2 and j = 5 give floorMod(-3, 12) = 9.
        const int b = floorMod(f.branch - j, 12);
        for (int code : f.stars[j])
            stars.push_back(object(2)
                                .add("name", "流" + std::string(kFlowingStarNames[code]))
                                .add("branch", branchName(b))
                                .done());
        for (int code : f.decadeStars[j])
            stars.push_back(object(2)
                                .add("name", "运" + std::string(kFlowingStarNames[code - 50]))
                                .add("branch", branchName(b))
                                .done());
        palaces.push_back(object(3)
                              .add("branch", branchName(b))
                              .add("name", kPalaceNames[j])
                              .add("decadeName", kPalaceNames[floorMod(decadeBranch - b, 12)])
                              .done());
    }
    // 正月 sits on douJun and each later month steps one branch forward; branchName wraps douJun + k
    // past 11.
    for (int k = 0; k < 12; ++k)
        months.push_back(object(2).add("month", kMonths[k]).add("branch", branchName(f.douJun + k)).done());
    // Fourteen members follow, so the reserve matches the adds exactly.
    return object(14)
        .add("year", toHistoricalYear(f.yearNumber))
        .add("age", f.age)
        .add("ganzhi", GanZhi(f.gz).name())
        .add("palace", branchName(f.branch))
        .add("douJun", branchName(f.douJun))
        .add("smallLimit", branchName(c.SmallLimitBranch(age)))
        .add("decadePalace", branchName(decadeBranch))
        .add("decadeGanzhi", GanZhi(c.Palaces()[f.decadeSlot].gz).name())
        .add("childLimit", f.childLimit)
        .add("hua", marks(f.hua))
        .add("decadeHua", marks(f.decadeHua))
        .add("palaces", std::move(palaces))
        .add("stars", std::move(stars))
        .add("months", std::move(months))
        .done();
}

// Lays out the report as a heading with name and sex, then the solar and lunar dates, the four
// pillars and a summary line. A block per palace follows from 子, listing its stars and small-limit
// ages. 4096 bytes are reserved up front.
std::string ziweiText(const CZiDoump& c) {
    const ChartMoment& m = c.Moment();
    const ChartRequest& r = c.Request();
    const int year = c.YearGz();
    const auto hua = c.FourTransformations(year % 10);
    std::string t;
    t.reserve(4096);
    // The views only need to live through one put call, so temporaries such as std::to_string
    // results are valid inside the braces.
    auto put = [&t](std::initializer_list<std::string_view> parts) {
        for (std::string_view p : parts) t.append(p);
    };
    put({"紫微斗数  ", r.nameText(), c.IsMale() ? "  乾造\n" : "  坤造\n"});
    // useTrueSolarTime changes only the label; the time printed is always m.solar.
    put({"阳历：", formatDateTime(m.solar), r.useTrueSolarTime ? " (真太阳时)\n" : " (北京时间)\n"});
    put({"农历：", GanZhi(year).name(), "年", lunarDateText(m.lunar, m.isLeapMonth), " ",
         names::branches[c.HourGz() % 12], "时\n"});
    put({"四柱：", GanZhi(year).name(), " ", GanZhi(c.MonthGz()).name(), " ", GanZhi(c.DayGz()).name(), " ",
         GanZhi(c.HourGz()).name(), "\n"});
    put({kBureauNames[c.BureauIndex()], "  命宫：", names::branches[c.LifeBranch()], "  身宫：",
         names::branches[c.BodyBranch()], "  命主：", kStarNames[c.LifeRuler()], "  身主：",
         kStarNames[c.BodyRuler()], "  子年斗君：", names::branches[c.DouJunBranch()], "\n"});
    for (int k = 0; k < 12; ++k) {
        // Same 子-to-亥 order as writeZiweiJson.
        const int b = (k + 1) % 12;
        const int slot = c.SlotOf(b);
        const Txginfo& p = c.Palaces()[slot];
        put({"\n", GanZhi(p.gz).name(), " ", kPalaceNames[slot], b == c.BodyBranch() ? "(身)" : "", "  大限 ",
             std::to_string(p.startAge), "-", std::to_string(p.startAge + 9), "  ", c.LifeStageName(b), " ",
             c.BoshiName(b, year), " ", c.JiangqianName(b, year), " ", c.SuiqianName(b, year), "\n  "});
        for (std::size_t i = 0; i < p.stars.size(); ++i) {
            const StarId id = p.stars[i];
            // Stars are separated by single spaces, with none before the first. The brightness
            // name follows directly and is empty when Brightness returns 0.
            put({i ? " " : "", kStarNames[id], kBrightnessNames[CZiDoump::Brightness(id, b)]});
            // natalHua returns 0 for a star without a natal transformation, which skips the 化
            // suffix.
            if (int h = natalHua(hua, id)) put({"化", kHuaMarks[h]});
        }
        t.append("\n  小限");
        for (int age : smallLimitAges(c, b)) put({" ", std::to_string(age)});
        t.append("\n");
    }
    return t;
}

} // namespace varrow::ziwei
