// Everything one Qi Men chart computes, for the report and the JSON model.
#pragma once

#include <string>

#include "calendar/ChartMoment.h"
#include "qimen/QimenBureau.h"
#include "qimen/QimenPlates.h"

namespace varrow::qimen {

enum class Method { SplitPatch, OverConnect };

inline std::string_view methodName(Method m) { return m == Method::SplitPatch ? "拆补无闰法" : "超接置闰法"; }

struct QiMenChart {
    ChartMoment moment;
    FourPillars pillars;
    Method method = Method::SplitPatch; // the settings' method, also for a forced bureau
    bool forced = false;
    int term = -1; // term period (0 冬至 .. 23 大雪) of the split-and-patch method, else -1
    int yuan = -1; // 0 上元 .. 2 下元; -1 for a forced bureau
    Plates plates;
};

// The report's header fields taken from the request.
struct ReportHeader {
    std::string name;
    std::string placeLine; // what follows "预测地:", with its line end
    std::string question;
    bool trueSolar = false;
};

// The whole report as one text; closing is appended as it is.
std::string buildQimenReport(const QiMenChart& chart, const ReportHeader& header, const std::string& closing);

} // namespace varrow::qimen
