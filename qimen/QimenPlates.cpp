#include "qimen/QimenPlates.h"

namespace varrow::qimen {
namespace {

// Four bytes (two characters) per grid index; the centre's 空空 is never shown.
constexpr std::string_view kYangDeities = "六合白虎玄武太阴空空九地螣蛇直符九天";
constexpr std::string_view kYinDeities = "玄武白虎六合九地空空太阴九天直符螣蛇";
constexpr int kDeityBytes = 6; // two characters of three UTF-8 bytes

// The earth stems in the order the walk lays them: 戊 己 庚 辛 壬 癸 丁 丙 乙.
constexpr std::array<int, 9> kEarthOrder = {5, 6, 7, 8, 9, 0, 4, 3, 2};

int luoshuStep(int from, int steps) { return floorMod(from - 1 + steps, 9) + 1; }

int addStem(int value, int stem) {
    if (plate::firstStem(value) < 0) return value | (stem + 1) << 4;
    return value | (stem + 1) << 8;
}

int ringPosition(int grid) {
    for (int r = 0; r < 8; ++r)
        if (kRing[r] == grid) return r;
    return kKanRing;
}

// Steps clockwise from ring position `from` to the first palace whose earth
// plate holds the stem.
int stepsToStem(const std::array<QiMenPalace, 9>& p, int from, int stem) {
    for (int r = 0; r < 8; ++r)
        if (plate::holds(p[kRing[(from + r) % 8]].earth, stem)) return r;
    return 0; // every stem of the nine lies in an outer palace; not reached
}

} // namespace

std::string_view deityName(bool yang, int index) {
    return (yang ? kYangDeities : kYinDeities).substr(std::size_t(index) * kDeityBytes, kDeityBytes);
}

Plates LayOut(bool yang, int b, GanZhi hour) {
    Plates out;
    out.yang = yang;
    out.bureau = b;
    auto& p = out.palaces;
    for (int i = 0; i < 9; ++i) p[i] = {i, i, i, i};

    // Earth plate: 戊 at the bureau's Luoshu number, then on (yang) or back
    // (yin); the centre's stem lodges with 坤.
    int kunStep = -1, centreStep = -1;
    for (int i = 0; i < 9; ++i) {
        int l = luoshuStep(b, yang ? i : -i);
        if (l == 5) {
            centreStep = i;
            out.centreStem = kEarthOrder[i];
            l = 2;
        } else if (l == 2) {
            kunStep = i;
        }
        int g = kGridOfLuoshu[l];
        p[g].earth = addStem(p[g].earth, kEarthOrder[i]);
    }
    // 坤 lists its own stem first even when the walk reached the centre first.
    if (centreStep < kunStep) {
        int v = p[kKun].earth;
        p[kKun].earth = plate::star(v) | (plate::secondStem(v) + 1) << 4 | (plate::firstStem(v) + 1) << 8;
    }
    for (auto& palace : p) palace.heaven = palace.earth;

    // Decade head and the stem it hides under.
    const int k = (hour.ordinal() - 1) / 10;
    const int h0 = 10 * k + 1;
    out.decadeHead = GanZhi(h0);
    out.hidingStem = (k + 5) % 10;

    const int r1 = stepsToStem(p, kKanRing, out.hidingStem);
    const int headRing = (kKanRing + r1) % 8;
    const int headGrid = kRing[headRing];
    int headLuoshu = kLuoshu[headGrid];
    out.dutyStar = headGrid;
    out.dutyDoor = headGrid;
    if (luoshuStep(b, yang ? k : -k) == 5) {
        // Hidden in the centre: the duty star is 禽 (its door stays 坤's 死).
        headLuoshu = 5;
        out.dutyStar = kCentre;
    }
    Rotate(p, &QiMenPalace::deity, r1);

    if (hour.stem() == 1) {
        // A 甲 hour: the plates stand; both duties stay in the head's palace.
        const int shown = headLuoshu == 5 ? 2 : headLuoshu;
        out.dutyStarPalace = shown;
        out.dutyDoorPalace = shown;
        return out;
    }
    const int r2 = stepsToStem(p, headRing, hour.stem());
    out.dutyStarPalace = kLuoshu[kRing[(headRing + r2) % 8]];
    Rotate(p, &QiMenPalace::heaven, r2);
    Rotate(p, &QiMenPalace::deity, r2);

    const int elapsed = hour.ordinal() - h0;
    int l = luoshuStep(headLuoshu, yang ? elapsed : -elapsed);
    if (l == 5) l = 2;
    out.dutyDoorPalace = l;
    Rotate(p, &QiMenPalace::door, floorMod(ringPosition(kGridOfLuoshu[l]) - headRing, 8));
    return out;
}

} // namespace varrow::qimen
