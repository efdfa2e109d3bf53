// varrow-cli records: the saved charts of a kind, outside the program.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chart/DateText.h"
#include "chart/InputLists.h"
#include "cli/ChartOptions.h"
#include "cli/CliUtil.h"
#include "cli/Commands.h"
#include "records/Database.h"

namespace varrow::cli {
namespace {

// Reads the saved charts of one kind from the program directory's store without creating it, and
// prints them as a table or as JSON lines. cmdRecords checks the action (list, show or search) and
// rejects search options outside search. It then resolves the kind and format, reads the search
// criteria, and only after that opens the store. list and search both run db.search, list with
// default criteria, and collect reads each id found; show reads a single id. Tables use fixed
// columns taken from the raw record, while JSON goes through requestFromRecord and writes only the
// kind's own fields. After printing, any unreadable records turn the result into a failure.
constexpr OptionSpec kRecordsOptions[] = {
    {"--format", "tsv|csv|json",
     "A table with a header row (TSV with \\t \\n \\r \\\\ escapes, or CSV), or one JSON object per record "
     "with the kind's own fields. Default: tsv"},
};

constexpr OptionSpec kSearchOptions[] = {
    {"--name", "TEXT", "Name contains TEXT. Default: any"},
    {"--category", "TEXT", "Category contains TEXT. Default: any"},
    {"--question", "TEXT", "Question contains TEXT (question kinds). Default: any"},
    {"--exact", "", "--name, --category and --question must equal TEXT, not contain it. Default: off"},
    {"--sex", "male|female", "Only this sex. Default: both"},
    {"--years", "FROM:TO",
     "Year of the chart's date between FROM and TO, historical (-120:-100). Default: any"},
    {"--province", "INDEX", "Province index 0..34 (34 未知地), -1 for any. Default: -1"},
};

enum class Format { Tsv, Csv, Json };

// Pairs a record id with its stored image; a row is only kept for an id whose read succeeded.
struct Row {
    std::int32_t id;
    RecordImage record;
};

// The stored year is passed to formatDate unchanged, whereas toJson converts its year with
// toHistoricalYear.
std::string dateText(const RecordImage& r) { return formatDate(SolarDate{r.year, r.month, r.day, 0, 0}); }

std::string timeText(const RecordImage& r) {
    char buf[16];
    // Both parts are zero-padded, so 9 and 5 give "09:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", r.hour, r.minute);
    return buf;
}

// The shortest decimal that reads back as the stored float: 117.8, not 117.800003.
double degrees(float v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// The kind's own fields only: the others carry no meaning in its records.
nlohmann::ordered_json toJson(const Row& row, ChartKind kind) {
    const RecordImage& r = row.record;
    // requestFromRecord interprets the raw record for the kind. Name, place and question come from
    // its text accessors, while category and remark are read straight from the record's fixed
    // fields.
    ChartRequest q = requestFromRecord(r, kind);
    nlohmann::ordered_json j;
    j["id"] = row.id;
    j["category"] = getFixed(r.category);
    j["remark"] = getFixed(r.remark);
    j["name"] = q.nameText();
    j["place"] = q.placeText();
    j["year"] = toHistoricalYear(q.year);
    j["month"] = q.month;
    j["day"] = q.day;
    j["hour"] = q.hour;
    j["minute"] = q.minute;
    j["isLunar"] = q.isLunar;
    j["isLeapMonth"] = q.isLeapMonth;
    j["isMale"] = q.isMale;
    j["province"] = q.province;
    j["city"] = q.city;
    j["longitude"] = degrees(q.longitude);
    j["latitude"] = degrees(q.latitude);
    // Birth kinds end after the time zone. Question kinds add the question, and then Liuyao, Jkj
    // and Liuren each add their own extra fields.
    if (isBirthKind(kind)) {
        j["timeZone"] = q.timeZone;
        return j;
    }
    j["question"] = q.questionText();
    if (kind == ChartKind::Liuyao) {
        j["castMethod"] = q.castMethodText();
        j["primaryLines"] = q.primaryLinesText();
        j["changedLines"] = q.changedLinesText();
    } else if (kind == ChartKind::Jkj) {
        j["nobleMode"] = q.nobleMode;
        j["diFen"] = q.diFen;
    } else if (kind == ChartKind::Liuren) {
        j["nobleMode"] = q.nobleMode;
        j["zhanShi"] = q.zhanShi;
        j["birthYear"] = toHistoricalYear(q.birthYear);
        j["otherStart"] = q.otherStart;
        // The 2×3 start arguments are written as two arrays of three numbers.
        j["otherStartArgs"] = {{q.otherStartArgs[0][0], q.otherStartArgs[0][1], q.otherStartArgs[0][2]},
                               {q.otherStartArgs[1][0], q.otherStartArgs[1][1], q.otherStartArgs[1][2]}};
    }
    return j;
}

// The order and count of these names must match the thirteen cells that cells() returns.
constexpr const char* kColumns[] = {"id",   "category", "name",      "sex",      "lunar",    "leap",  "date",
                                    "time", "place",    "longitude", "latitude", "question", "remark"};

std::vector<std::string> cells(const Row& row, ChartKind kind) {
    const RecordImage& r = row.record;
    // One byte is kept back for the terminating null. to_chars writes the shortest text that reads
    // back as the float, the same digits degrees() gives in JSON.
    char lon[32], lat[32];
    *std::to_chars(lon, lon + sizeof lon - 1, r.longitude).ptr = '\0';
    *std::to_chars(lat, lat + sizeof lat - 1, r.latitude).ptr = '\0';
    return {std::to_string(row.id),
            getFixed(r.category),
            getFixed(r.name),
            r.isMale ? "男" : "女",
            r.isLunar ? "1" : "0",
            r.isLeapMonth ? "1" : "0",
            dateText(r),
            timeText(r),
            getFixed(r.place),
            lon,
            lat,
            isBirthKind(kind) ? "" : getFixed(r.question),
            getFixed(r.remark)};
}

// Tabs and line breaks inside a TSV cell are written as \t, \r and \n.
std::string tsvCell(const std::string& s) {
    // Every backslash is doubled, so a literal backslash followed by t cannot be mistaken for an
    // escaped tab. For example, "a<TAB>b" becomes the five characters a\tb.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string csvCell(const std::string& s) {
    // Only cells containing a comma, quote, CR or LF are quoted, with inner quotes doubled: he
    // said "hi" becomes "he said ""hi""".
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void printTable(const std::vector<Row>& rows, ChartKind kind, Format f) {
    const char sep = f == Format::Tsv ? '\t' : ',';
    std::string text;
    // The separator goes before every column but the first. The header names are fixed, so they
    // need no escaping.
    for (std::size_t i = 0; i < std::size(kColumns); ++i) text += std::string(i ? 1 : 0, sep) + kColumns[i];
    // CSV lines end with CRLF and TSV lines with LF.
    text += f == Format::Csv ? "\r\n" : "\n";
    for (const Row& row : rows) {
        std::vector<std::string> c = cells(row, kind);
        for (std::size_t i = 0; i < c.size(); ++i)
            text += std::string(i ? 1 : 0, sep) + (f == Format::Tsv ? tsvCell(c[i]) : csvCell(c[i]));
        text += f == Format::Csv ? "\r\n" : "\n";
    }
    out(text);
}

void printRows(const std::vector<Row>& rows, ChartKind kind, Format f) {
    // JSON output is one compact object per line with no enclosing array; with no rows, nothing is
    // printed.
    if (f != Format::Json) return printTable(rows, kind, f);
    std::string text;
    for (const Row& row : rows) text += toJson(row, kind).dump() + "\n";
    out(text);
}

// The store of a kind without creating anything; nullopt-like false when damaged.
bool openStore(MDataBase& db, const std::string& home, ChartKind kind, bool& empty, std::string& error) {
    // A data folder that cannot be read is an error, not an empty store.
    if (!db.open(home, kind, false)) return error = db.lastError(), false;
    // Having no store yet counts as success with no rows. For an existing store the header is read
    // only to check it, and h is discarded.
    empty = !db.present();
    if (empty) return true;
    StoreHeader h;
    if (!db.readHeader(h)) return error = db.lastError(), false;
    return true;
}

bool collect(MDataBase& db, const std::vector<std::int32_t>& ids, std::vector<Row>& rows) {
    for (std::int32_t id : ids) {
        Row row{id, {}};
        // A read that fails with no error message drops that id silently. One that fails with a
        // message stops the collection, and the caller reports lastError.
        if (db.read(id, row.record))
            rows.push_back(row);
        else if (!db.lastError().empty())
            return false;
    }
    return true;
}

bool readCriteria(const Options& o, SearchCriteria& c, std::string& error) {
    // --exact switches all three text tests given to equality at once.
    std::uint8_t mode = o.flag("--exact") ? SearchCriteria::Equals : SearchCriteria::Contains;
    if (auto v = o.value("--name")) c.name = *v, c.nameMode = mode;
    if (auto v = o.value("--category")) c.category = *v, c.categoryMode = mode;
    if (auto v = o.value("--question")) c.question = *v, c.questionMode = mode;
    if (auto v = o.value("--sex")) {
        if (*v != "male" && *v != "female") return error = "--sex 应为 male 或 female", false;
        c.sexTest = true;
        // 1 selects male and 0 female.
        c.sex = *v == "male" ? 1 : 0;
    }
    if (auto v = o.value("--years")) {
        // The search starts at index 1, so an empty FROM as in ":2000" finds no colon and is
        // rejected, while "-120:-100" splits at the colon after -120.
        std::size_t colon = v->find(':', 1);
        auto from = colon == std::string::npos ? std::nullopt : parseInt(v->substr(0, colon));
        auto to = colon == std::string::npos ? std::nullopt : parseInt(v->substr(colon + 1));
        // Years run from -850 to 2100 and skip 0. The order check compares the historical values,
        // and only then are both ends converted with toStoredYear.
        const auto valid = [](std::optional<int> y) { return y && *y >= -850 && *y <= 2100 && *y != 0; };
        if (!valid(from) || !valid(to))
            return error = "年份必须在-850到2100年之间，并且没有公元0年（--years FROM:TO）", false;
        if (*to < *from) return error = "结束年必须大于或等于起始年", false;
        c.yearTest = true;
        c.yearFrom = static_cast<std::int16_t>(toStoredYear(*from));
        c.yearTo = static_cast<std::int16_t>(toStoredYear(*to));
    }
    if (auto v = o.value("--province")) {
        auto p = parseInt(*v);
        // -1 means any province; any other value must be an index into lists::provinces.
        if (!p || *p < -1 || *p >= static_cast<int>(lists::provinces.size()))
            return error = "--province 应为 -1 至 34 的省份序号", false;
        c.province = static_cast<std::int16_t>(*p);
    }
    return true;
}

} // namespace

OptionList recordsOptions() { return kRecordsOptions; }
OptionList recordsSearchOptions() { return kSearchOptions; }

std::string recordsHelpFooter() {
    return "ACTION: list (every live record), show (the record ID), search (the records the search options "
           "match).\nKIND: bazi ziwei xming liuyao qimen jkj liuren.\n" +
           programDirHelp();
}

int cmdRecords(const Options& o) {
    setGbkOutput(o.flag("--gbk"));
    const std::vector<std::string>& pos = o.positional();
    // ACTION and KIND are indexed directly, so both positionals must have been supplied.
    const std::string& action = pos[0];
    if (action != "list" && action != "show" && action != "search")
        return fail("records: ACTION 应为 list、show 或 search: " + action);
    // Both flags and valued options are checked, since --exact is a flag and the rest take values.
    if (action != "search")
        for (const OptionSpec& described : kSearchOptions)
            if (o.flag(described.name) || o.value(described.name))
                return fail("records " + action + ": " + std::string(described.name) + " 只用于 search");
    if (action == "show" && pos.size() < 3) return fail("records show: 缺少记录号 ID");
    // list and search take only ACTION and KIND; a third word is reported as extra.
    if (action != "show" && pos.size() > 2) return fail("records " + action + ": 多余的记录号 " + pos[2]);
    std::optional<ChartKind> kind = chartKindFromStoreName(pos[1]);
    if (!kind) return fail("未知的排盘类型 " + pos[1] + "（bazi ziwei xming liuyao qimen jkj liuren）");
    Format format = Format::Tsv;
    if (auto f = o.value("--format")) {
        if (*f == "csv")
            format = Format::Csv;
        else if (*f == "json")
            format = Format::Json;
        else if (*f != "tsv")
            return fail("--format 应为 tsv|csv|json: " + *f);
    }

    MDataBase db;
    bool empty = false;
    std::string error;
    SearchCriteria criteria;
    // The criteria are parsed before the store is opened, so bad search options fail without
    // touching the data folder.
    if (action == "search" && !readCriteria(o, criteria, error)) return fail(error);
    if (!openStore(db, programDir(o), *kind, empty, error)) return fail(error);

    std::vector<Row> rows;
    if (action == "show") {
        auto id = parseInt(pos[2]);
        if (!id) return fail("记录号应为整数: " + pos[2]);
        Row row{*id, {}};
        // show on a missing store, or a failed read, reports "no record" unless the read left an
        // error message.
        if (empty || !db.read(*id, row.record))
            return fail(db.lastError().empty() ? "没有记录 " + pos[2] : db.lastError());
        rows.push_back(row);
    } else if (!empty) {
        std::vector<std::int32_t> ids;
        if (!db.search(criteria, ids) || !collect(db, ids, rows)) return fail(db.lastError());
    }
    printRows(rows, *kind, format);
    // A file cut short: what it still holds is shown, and the loss is an error.
    if (db.unreadableRecords() > 0)
        return fail(db.dataFilePath(0).parent_path().string() + " 中的记录文件不完整：" +
                    std::to_string(db.unreadableRecords()) + " 条记录无法读出");
    return 0;
}

} // namespace varrow::cli
