// The Purple Star engine: from a request it derives the lunar moment, the
// life and body palaces and the bureau, places the 61 stars in the twelve
// palaces and gives each palace its stem-branch pair and ten-year limit. The
// model stays until the next successful chart; drawing and clicks read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ChartMoment.h"
#include "chart/ChartRequest.h"
#include "purplestar/ZiweiSettings.h"
#include "purplestar/ZiweiTables.h"
#include "text/ChartCanvas.h"

namespace varrow {

// One transformation mark drawn on a star: its position in the palace's
// stars and its kind, 1 禄 2 权 3 科 4 忌.
struct HuaMark {
    std::int16_t position = 0;
    std::int16_t kind = 0;
};
struct HuaGroup {
    std::uint8_t count = 0;
    std::array<HuaMark, 4> marks{};
};

// One palace. Slot 0 is the life palace; slot i lies at branch
// (life branch - i) mod 12.
struct Txginfo {
    std::int16_t gz = 0;              // the palace's sexagenary number
    std::int16_t startAge = 0;        // first nominal age of its ten-year limit
    std::vector<ziwei::StarId> stars; // in placement (= star-id) order
    // Marks as drawn: 0 natal, 1 flowing year or clicked palace, 2 decade.
    std::array<HuaGroup, 3> hua{};
};

class CZiDoump {
public:
    // The canvas may be null (headless use): the model is computed all the same.
    explicit CZiDoump(ChartCanvas* canvas = nullptr);

    void SetTrueSolarTime(bool on) { useTrueSolarTime_ = on; }
    // Where dat/set.ini is found; "." by default.
    void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }
    // The age the small limit is asked for (the flowing-year chart sets it).
    void SetFlowingAge(int age) { flowingAge_ = age; }

    // The natal chart. False with ErrorText set when the moment cannot be
    // resolved; the previous chart then stays whole (request, moment, mode
    // and palaces).
    bool DrawNatalChart(const ChartRequest& request);
    const std::string& ErrorText() const { return error_; }

    // The steps of a chart, each on the engine's current state.
    void ReadSettings();
    void ComputePillars();
    int PalaceStem(int branch) const;
    void AddStar(int branch, ziwei::StarId id);
    void PlaceStars();
    // 禄 权 科 忌 of a stem (0 癸 .. 9 壬), after the school options.
    std::array<ziwei::StarId, 4> FourTransformations(int stem) const;
    std::string_view LifeStageName(int branch) const;
    int SmallLimitBranch() const { return SmallLimitBranch(flowingAge_); }
    int SmallLimitBranch(int age) const;
    // 0 none, 1 庙, 2 旺, 3 闲, 4 平, 5 陷; stars above 32 have none.
    static int Brightness(int id, int branch);

    // The three twelve-god series at a branch for a chart year's number.
    std::string_view BoshiName(int branch, int yearGz) const;
    std::string_view JiangqianName(int branch, int yearGz) const;
    std::string_view SuiqianName(int branch, int yearGz) const;

    // The model of the last chart.
    bool HasChart() const { return lifeGz_ >= 0; }
    // The picture the chart is drawn on, null when headless.
    ChartCanvas* Canvas() const { return canvas_; }
    int Mode() const { return mode_; }
    const ChartRequest& Request() const { return request_; }
    const ChartMoment& Moment() const { return moment_; }
    const ziwei::ZiweiSettings& Settings() const { return settings_; }
    const std::array<Txginfo, 12>& Palaces() const { return palaces_; }
    int YearGz() const { return yearGz_; }
    int MonthGz() const { return monthGz_; }
    int DayGz() const { return dayGz_; }
    int HourGz() const { return hourGz_; }
    int ChartMonth() const { return chartMonth_; }
    int HourCount() const { return hourCount_; } // 子 = 0
    int LifeGz() const { return lifeGz_; }
    int BodyGz() const { return bodyGz_; }
    int LifeBranch() const { return lifeGz_ % 12; }
    int BodyBranch() const { return bodyGz_ % 12; }
    int Bureau() const { return bureau_; }
    int BureauIndex() const { return bureauIndex_; } // into kBureauNames
    int DouJunBranch() const;
    ziwei::StarId LifeRuler() const { return ziwei::kLifeRuler[LifeBranch()]; }
    ziwei::StarId BodyRuler() const { return ziwei::kBodyRuler[yearGz_ % 12]; }
    bool IsMale() const { return request_.isMale; }
    // Male with a yang year or female with a yin year: the limits and the
    // 博士 series run forward through the branches.
    bool Forward() const { return request_.isMale == (yearGz_ % 2 == 1); }
    // The palace slot at a branch.
    int SlotOf(int branch) const;

private:
    void ComputeLifeBodyBureau();

    ChartCanvas* canvas_;
    std::string programDir_ = ".";
    bool useTrueSolarTime_ = false;
    std::string error_;

    ChartRequest request_;
    ChartMoment moment_;
    ziwei::ZiweiSettings settings_;
    std::array<Txginfo, 12> palaces_;
    int yearGz_ = 0, monthGz_ = 0, dayGz_ = 0, hourGz_ = 0;
    int chartMonth_ = 1, hourCount_ = 0;
    int lifeGz_ = -1, bodyGz_ = 0, bureau_ = 0, bureauIndex_ = 0;
    int flowingAge_ = 1;
    int mode_ = 0; // 0 before the first chart, 1 natal, 2 flowing year
};

} // namespace varrow
