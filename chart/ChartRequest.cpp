#include "chart/ChartRequest.h"

namespace varrow {

ChartRequest::ChartRequest(DefaultTexts) {
    setName("某人");
    setPlace("未知");
    setQuestion("关心的事情。");
    setCastMethod("其它方式");
    setPrimaryLines("222131");
    setChangedLines("222121");
}

// The default texts converted once: a batch makes a request for every line.
ChartRequest::ChartRequest() : ChartRequest(prototype()) {}

const ChartRequest& ChartRequest::prototype() {
    static const ChartRequest p{DefaultTexts{}};
    return p;
}

} // namespace varrow
