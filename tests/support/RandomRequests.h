// Random chart requests of every kind, as --jsonl keys and values, with a
// sprinkling of the faults a batch must answer in place: dates outside the
// calendar or that do not exist, unknown keys, lines that are not JSON.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "chart/ChartKind.h"

namespace varrow::sample {

// One batch line: either the ordered key/value pairs of a request object or, when raw is set, a
// line that line() returns as it stands and the keys are ignored.
struct RandomRequest {
    // Keys without "--"; a value of "true" or "false" for a flag.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> keys;
    std::string raw; // a line that is not a request object, when not empty

    // Keys go into an ordered_json object in the order they were added, so the dumped line keeps
    // the order in which randomRequests() generated them.
    std::string line() const {
        if (!raw.empty()) return raw;
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (const auto& [k, v] : keys) o[k] = v;
        return o.dump();
    }
};

// Every choice is drawn from one mt19937 in a fixed order, so a seed, kind and count give the same
// list on one standard library; adding or moving a pick() call changes every request after it.
inline std::vector<RandomRequest> randomRequests(ChartKind kind, int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Pads to two digits: 7 gives "07", 12 gives "12".
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::vector<RandomRequest> out;
    for (int i = 0; i < count; ++i) {
        RandomRequest r;
        // Each of 0 to 3 picks one fault (not a request object, a year past the calendar, a date
        // that does not exist, an unknown key), so each comes about once in a hundred requests and
        // 4 to 99 give a plain request.
        const int fault = pick(0, 99);
        if (fault == 0) {
            // Either an object cut off after its first key, which is no JSON at all, or a JSON
            // array, which is JSON but not an object.
            r.raw = pick(0, 1) ? "{\"date\":" : "[1,2]";
            out.push_back(r);
            continue;
        }
        // About one request in ten is lunar; lunar days go up to 30, solar days only to 28, so
        // every solar date drawn exists in any month and year.
        const bool lunar = pick(0, 9) == 0;
        std::string date =
            std::to_string(pick(1901, 2099)) + "-" + two(pick(1, 12)) + "-" + two(pick(1, lunar ? 30 : 28));
        // Faults 1 and 2 replace the drawn date: a year past 2099, or 29 February of 2001, which
        // is not a leap year.
        if (fault == 1) date = "2101-" + two(pick(1, 12)) + "-01";
        if (fault == 2) date = "2001-02-29";
        r.keys.emplace_back("date", date);
        r.keys.emplace_back("time", two(pick(0, 23)) + ":" + two(pick(0, 59)));
        r.keys.emplace_back("sex", pick(0, 1) ? "male" : "female");
        if (lunar) r.keys.emplace_back("lunar", true);
        // About one request in five gets a place as degrees:minutes strings, such as "116:05",
        // together with true-solar.
        if (pick(0, 4) == 0) {
            r.keys.emplace_back("lon", std::to_string(pick(73, 135)) + ":" + two(pick(0, 59)));
            r.keys.emplace_back("lat", std::to_string(pick(18, 53)) + ":" + two(pick(0, 59)));
            r.keys.emplace_back("true-solar", true);
        }
        if (fault == 3) r.keys.emplace_back("colour", "red");
        if (pick(0, 9) == 0) r.keys.emplace_back("format", pick(0, 1) ? "text" : "html");
        switch (kind) {
        case ChartKind::Bazi:
            if (pick(0, 4) == 0) r.keys.emplace_back("late-zi", true);
            break;
        case ChartKind::Xming:
            if (pick(0, 4) == 0) r.keys.emplace_back("zone", pick(0, 23));
            break;
        case ChartKind::Liuyao: {
            std::string code;
            // Six characters, each from '1' to '4'.
            for (int l = 0; l < 6; ++l) code += char('1' + pick(0, 3));
            r.keys.emplace_back("primaryLines", code);
            break;
        }
        case ChartKind::Qimen:
            if (pick(0, 4) == 0)
                r.keys.emplace_back("bureau",
                                    std::string(pick(0, 1) ? "yin" : "yang") + char('1' + pick(0, 8)));
            break;
        case ChartKind::Jkj:
            r.keys.emplace_back("diFen", pick(1, 24));
            r.keys.emplace_back("nobleMode", pick(0, 2));
            break;
        case ChartKind::Liuren:
            r.keys.emplace_back("zhanShi", pick(0, 11));
            r.keys.emplace_back("birthYear", pick(1930, 2010));
            break;
        // Other kinds get only the common keys.
        default:
            break;
        }
        out.push_back(r);
    }
    return out;
}

} // namespace varrow::sample
