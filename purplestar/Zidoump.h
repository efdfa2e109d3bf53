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

// The flowing year asked of a natal chart: its year, palaces, stars, months
// and transformations. Lists by palace count slots from the flowing 命宫
// (slot j at branch flowing branch - j).
struct FlowingYear {
    int age = 0;
    int yearNumber = 0; // astronomical, the birth lunar year + age - 1
    int gz = 0;         // the flowing year's sexagenary number
    int branch = 0;     // of the flowing 命宫
    int douJun = 0;     // 流年斗君
    int decadeSlot = 0; // natal slot of the decade palace
    bool childLimit = false;
    std::array<ziwei::StarId, 4> hua{};           // flowing 禄 权 科 忌
    std::array<ziwei::StarId, 4> decadeHua{};     // the decade's
    std::array<std::vector<int>, 12> stars;       // flowing codes 1..9
    std::array<std::vector<int>, 12> decadeStars; // codes 51..57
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
    // The flowing-year chart of a nominal age 1..120 over the last natal
    // chart; false with ErrorText set when there is none or the age is out.
    bool DrawFlowingChart(int age);
    // The nominal age of a historical year (no year 0); 0 before any chart.
    int YearToAge(int year) const;
    // The flowing year of an age, without drawing.
    FlowingYear Flowing(int age) const;
    // Fills 12 lists of flowing-star codes counted from reference branch R
    // for sexagenary number G; kind 1 the flowing year, 2 the decade (+50).
    void FlowingStars(int R, int G, int kind, std::array<std::vector<int>, 12>& lists) const;
    int FlowingAge() const { return flowingAge_; }

    // Drawing, on the canvas given at construction (nothing without one).
    void SetCanvas(ChartCanvas* canvas) { canvas_ = canvas; }
    void DrawGrid();
    void DrawHeader();
    void DrawPalaces();
    void DrawTriangle(int branch);
    void DrawVertical(int x, int y, std::string_view text);
    // The cell of a layout index (酉 = 0 .. 戌 = 11) and of a branch.
    static int LayoutIndex(int branch);
    CanvasPoint CellCorner(int layoutIndex) const;
    CanvasPoint Anchor(int layoutIndex) const;

    // A left click at (x, y): sets the commentary text of a star or mark, or
    // relabels the natal chart from the clicked palace. True when redrawn.
    bool ClickAt(int x, int y);
    const std::string& Commentary() const { return commentary_; }
    // Replaces the commentary with section key of "zdinfo" or "shinfo".
    void LookupText(std::string_view resource, std::string_view key);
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
    bool Prepare(const ChartRequest& request);
    void DrawPicture(int referenceBranch);
    void DrawRelabel(int branch);
    void DrawFlowingMarks(const FlowingYear& f);
    void MeasureText();
    int ChartYearGz() const;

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
    int mode_ = 0;          // 0 before the first chart, 1 natal, 2 flowing year
    int cw_ = 12, th_ = 12; // width and height of "字" at size 9
    std::string commentary_;
};

} // namespace varrow
