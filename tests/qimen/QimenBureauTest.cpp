// The bureau of both methods: the traditional term table, the split-and-patch
// rule at its boundaries, and the over-and-connect table with its leap terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "qimen/QimenBureau.h"

namespace varrow::qimen {
namespace {

// The traditional table: each term's dun and its 上 中 下元 bureaus.
const std::map<std::string, std::string> kTraditional = {
    {"冬至", "阳174"}, {"小寒", "阳285"}, {"大寒", "阳396"}, {"立春", "阳852"}, {"雨水", "阳963"},
    {"惊蛰", "阳174"}, {"春分", "阳396"}, {"清明", "阳417"}, {"谷雨", "阳528"}, {"立夏", "阳417"},
    {"小满", "阳528"}, {"芒种", "阳639"}, {"夏至", "阴936"}, {"小暑", "阴825"}, {"大暑", "阴714"},
    {"立秋", "阴258"}, {"处暑", "阴147"}, {"白露", "阴936"}, {"秋分", "阴714"}, {"寒露", "阴693"},
    {"霜降", "阴582"}, {"立冬", "阴693"}, {"小雪", "阴582"}, {"大雪", "阴471"}};

std::string describe(const Bureau& b) { return std::string(b.yang ? "阳" : "阴") + std::to_string(b.number); }

std::string traditional(const std::string& term, int yuan) {
    const std::string& t = kTraditional.at(term);
    return t.substr(0, 3) + t.substr(3 + yuan, 1);
}

TEST(QimenBureau, SplitPatchTermBureausFollowTheTraditionalTable) {
    for (int q = 0; q < 24; ++q)
        for (int yuan = 0; yuan < 3; ++yuan)
            EXPECT_EQ(describe(termBureau(q, yuan)), traditional(std::string(termPeriodName(q)), yuan))
                << termPeriodName(q) << " " << yuanName(yuan);
}

SplitPatch splitPatchAt(SolarDate d) {
    const double jd = CYiDate::ToJulianDay(d);
    return splitPatchBureau(jd, d.year, CYiDate::Pillars(d, jd, d, false).pillars);
}

// The first 甲子 day after 冬至 with ten more days of the same term behind
// it: yang 1 there, 7 five days on (己巳), 4 ten days on (甲戌).
TEST(QimenBureau, SplitPatchCountsTheYuanFromTheDayPillar) {
    int found = 0;
    for (int year = 1990; year < 2030 && found < 5; ++year) {
        SolarDate dongzhi, xiaohan;
        CYiDate::FindSolarTerm(year, 12, 2, dongzhi);
        CYiDate::FindSolarTerm(year + 1, 1, 1, xiaohan);
        double start = std::floor(CYiDate::ToJulianDay(dongzhi) + 0.5) + 0.5; // next civil midnight
        for (double jd = start; jd + 11 < CYiDate::ToJulianDay(xiaohan); ++jd) {
            if (CYiDate::DayPillar(jd).name() != "甲子") continue;
            ++found;
            for (auto [offset, want] : {std::pair{0, 1}, {5, 7}, {10, 4}}) {
                SolarDate d = CYiDate::FromJulianDay(jd + offset + 0.5); // noon
                SplitPatch sp = splitPatchAt(d);
                EXPECT_EQ(termPeriodName(sp.term), "冬至") << year;
                EXPECT_TRUE(sp.bureau.yang);
                EXPECT_EQ(sp.bureau.number, want) << year << " +" << offset;
            }
        }
    }
    EXPECT_GE(found, 2);
}

// The term changes at the term's minute, also across the year end and
// where the month pillar reaches back into the previous year.
TEST(QimenBureau, SplitPatchTermChangesAtTheTermMoment) {
    struct Case {
        SolarDate at;
        const char* term;
    } cases[] = {
        {{2000, 2, 4, 20, 39}, "大寒"},   {{2000, 2, 4, 20, 40}, "立春"},   {{2000, 1, 3, 12, 0}, "冬至"},
        {{1999, 12, 22, 15, 43}, "大雪"}, {{1999, 12, 22, 15, 44}, "冬至"}, {{2000, 6, 21, 9, 48}, "夏至"},
        {{2000, 6, 21, 9, 47}, "芒种"},   {{2000, 1, 6, 9, 1}, "小寒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(termPeriodName(splitPatchAt(c.at).term), c.term) << c.at.month << "-" << c.at.day;
}

// Every day of a table year and of computed years: the term period is the
// last term whose moment has passed, never a neighbour.
TEST(QimenBureau, SplitPatchTermIsTheLastTermPassed) {
    for (int year : {1850, 2000, 2080}) {
        std::vector<std::pair<double, int>> moments; // (JD, q)
        for (int y = year - 1; y <= year; ++y)
            for (int k = 1; k <= 12; ++k)
                for (int which = 1; which <= 2; ++which) {
                    SolarDate t;
                    CYiDate::FindSolarTerm(y, k, which, t);
                    moments.push_back({CYiDate::ToJulianDay(t), (2 * k - 2 + which) % 24});
                }
        std::sort(moments.begin(), moments.end());
        for (int day = 1; day <= 365; ++day) {
            SolarDate d = CYiDate::FromJulianDay(
                CYiDate::ToJulianDay({static_cast<std::int16_t>(year), 1, 1, 12, 0}) + day - 1);
            const double jd = CYiDate::ToJulianDay(d);
            int want = -1;
            for (auto [m, q] : moments)
                if (m <= jd) want = q;
            ASSERT_EQ(splitPatchAt(d).term, want) << year << "-" << d.month << "-" << d.day;
        }
    }
}

TEST(QimenBureau, TableBeginsWithTheKnownRows) {
    EXPECT_EQ(bureauTable().substr(0, 20), "14121815131916181512");
    // Two digits per five days of 1900-01-01 .. 2050-12-31.
    const int days = CYiDate::DayNumber(2050, 12, 31) - CYiDate::DayNumber(1900, 1, 1) + 1;
    EXPECT_EQ(bureauTable().size(), std::size_t(2 * ((days + 4) / 5)));
}

// Walks the table block by block (fifteen days from 1899-12-22, the 上元 of
// 冬至): each block is its term's three bureaus, the terms follow in order,
// a term repeats only at 芒种 or 大雪, and a block's first day lies near its
// term's day.
TEST(QimenBureau, TableBlocksBelongToTheirTermsAndLeapOnlyAtMangzhongAndDaxue) {
    const std::string_view t = bureauTable();
    const double first = CYiDate::ToJulianDay({1899, 12, 22, 12, 0});
    ASSERT_EQ(CYiDate::DayPillar(first).name(), "甲子");
    // Term moments in order, from 冬至 1899.
    std::vector<std::pair<double, int>> terms;
    for (int y = 1899; y <= 2051; ++y)
        for (int k = 1; k <= 12; ++k)
            for (int which = 1; which <= 2; ++which) {
                SolarDate m;
                CYiDate::FindSolarTerm(y, k, which, m);
                terms.push_back({CYiDate::ToJulianDay(m), (2 * k - 2 + which) % 24});
            }
    std::sort(terms.begin(), terms.end());
    std::size_t j = 0;
    while (!(terms[j].second == 0 && terms[j].first > first - 1)) ++j;

    int leaps = 0;
    std::string previous;
    for (int block = 0;; ++block) {
        // Periods of the block: 3b - 2, 3b - 1, 3b (the first block starts ten days before the table).
        const int p0 = 3 * block - 2;
        if (2 * std::size_t(p0 + 2) + 1 >= t.size()) break;
        std::string cells;
        for (int yuan = 0; yuan < 3; ++yuan) {
            if (p0 + yuan < 0) continue;
            cells += std::string(t.substr(2 * std::size_t(p0 + yuan), 2));
        }
        // Which term do these cells belong to: this one, or a repeat of the one before.
        auto matches = [&](int q) {
            std::string want;
            for (int yuan = 0; yuan < 3; ++yuan) {
                if (p0 + yuan < 0) continue;
                Bureau b = termBureau(q, yuan);
                want += (b.yang ? "1" : "0") + std::to_string(b.number);
            }
            return want == cells;
        };
        const std::string name(termPeriodName(terms[j].second));
        if (!previous.empty() && name != previous && matches((terms[j].second + 23) % 24) &&
            !matches(terms[j].second)) {
            // A leap: the previous term again.
            ++leaps;
            EXPECT_TRUE(previous == "芒种" || previous == "大雪")
                << "block " << block << " repeats " << previous;
            previous = "";
            continue;
        }
        ASSERT_TRUE(matches(terms[j].second)) << "block " << block << " term " << name << " cells " << cells;
        const double lead = std::floor(terms[j].first + 0.5) - std::floor(first + 15 * block + 0.5);
        EXPECT_GE(lead, -9) << "block " << block;
        EXPECT_LE(lead, 15) << "block " << block;
        previous = name;
        ++j;
    }
    // About one leap in every 2.8 years.
    EXPECT_GT(leaps, 45);
    EXPECT_LT(leaps, 60);
}

TEST(QimenBureau, TableLookupHoldsOnlyWithinItsYears) {
    Bureau b;
    std::string error;
    EXPECT_TRUE(tableBureau({1900, 1, 1, 0, 0}, b, error));
    EXPECT_EQ(describe(b), "阳4");
    EXPECT_TRUE(tableBureau({1900, 1, 6, 0, 0}, b, error));
    EXPECT_EQ(describe(b), "阳2");
    EXPECT_TRUE(tableBureau({2050, 12, 31, 23, 59}, b, error));
    for (SolarDate d : {SolarDate{1899, 12, 31, 12, 0}, SolarDate{2051, 1, 1, 0, 0}}) {
        EXPECT_FALSE(tableBureau(d, b, error));
        EXPECT_EQ(error, "超接置闰起局只能用于1900-2050年。");
    }
}

} // namespace
} // namespace varrow::qimen
