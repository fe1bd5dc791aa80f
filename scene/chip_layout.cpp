// The three-column layout of a stack and the poses of places, stack columns and chips.
#include "scene/chip_world.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/ui_services.h"

#include <cmath>
#include <numbers>

namespace {

void turn(float& x, float& y, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double nx = x * std::cos(a) - y * std::sin(a);
    const double ny = x * std::sin(a) + y * std::cos(a);
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
}

bool isSeatInPlay(int place) { return place >= 1 && place <= seatCount; }

void placePose(int place, tChipPose& pose) {
    if (place == kChipPlaceBank) {
        pose.x = -530;
        pose.y = -460;
        return;
    }
    if (place == kChipPlacePot) {
        pose.x = -260;
        pose.y = 570;
        return;
    }
    const tChipPlace& p = chipPlaces[place];
    const float pileX = p.pilePose.x;
    const float pileZ = p.pilePose.z;
    if (place == 1) {
        if (uiServices.is169()) {
            pose.x = pileX - 492.8f;
            pose.y = -pileZ - 334.4f;
        } else if (uiServices.is1610()) {
            pose.x = pileX - 484;
            pose.y = -pileZ - 342;
        } else {
            pose.x = pileX - 440;
            pose.y = -pileZ - 380;
        }
        return;
    }
    pose.x = (pileX - 502) * 0.96f;
    pose.y = (-pileZ - 385) * 0.96f;
}

// Column 0 of a stack before it is turned towards its seat.
void columnBase(int ordinal, int place, float& x, float& y) {
    if (ordinal == 10) {
        if (place == kChipPlaceBank) {
            const bool wide = uiServices.is169() || uiServices.is1610();
            x = wide ? 300 : 50;
            y = wide ? -5 : -105;
        } else if (place == 1) {
            x = uiServices.is169() ? 490 : uiServices.is1610() ? 430 : 350;
            y = 150;
        } else {
            x = -25;
            y = -160;
        }
        return;
    }
    if (ordinal == 1 || ordinal == 2) {
        x = static_cast<float>((ordinal - 1 - 0.7) * 90);
        y = 45;
    } else if (ordinal >= 3 && ordinal <= 5) {
        const double o = ordinal == 5 && isCentCurrency() ? 5.08 : ordinal;
        x = static_cast<float>((o - 3.5 - 0.7) * 90);
        y = -45;
    }
    if (place == kChipPlaceBank) {
        x += 25;
        y += 120;
    } else if (place == kChipPlacePot) {
        x *= 1.8f;
        y *= 1.8f;
    }
}

struct Offset {
    float dx, dy;
};

// How columns 1 and 2 stand beside column 0.
void columnOffsets(int type, int place, Offset& c1, Offset& c2) {
    switch (type) {
    case 0:
        c1 = {-95, -24};
        c2 = {-58, 56};
        return;
    case 1:
        c1 = {95, -4};
        c2 = {58, 56};
        return;
    case 2:
        c1 = {33, -74};
        c2 = {33, -74};
        return;
    case 3:
        c1 = {33, -74};
        c2 = {0, 0};
        return;
    case 4:
        if (place == kChipPlacePot) {
            c1 = {86, 0};
            c2 = {98, -110};
        } else if (place == 1) {
            c1 = {-73, 202};
            c2 = {-173, 207};
        } else {
            c1 = {63, 102};
            c2 = {103, 22};
        }
        return;
    default:
        c1 = {0, 0};
        c2 = {0, 0};
        return;
    }
}

void columnPose(int ordinal, int place, bool compute, int column, tChipPose& pose) {
    float x = 0, y = 0;
    columnBase(ordinal, place, x, y);
    const int type = chipTypeOfOrdinal(ordinal);
    tChipStack& stack = chipPlaces[place].stacks[type];
    if (compute) {
        Offset c1, c2;
        columnOffsets(type, place, c1, c2);
        tChipPose& p1 = stack.colPose[1];
        tChipPose& p2 = stack.colPose[2];
        p1 = tChipPose{x + c1.dx, y + c1.dy, 0, 0, 0, 0};
        p2 = tChipPose{x + c2.dx, y + c2.dy, 0, 0, 0, 0};
        if (isSeatInPlay(place)) {
            turn(p1.x, p1.y, -40);
            turn(p2.x, p2.y, -40);
        }
    }
    if (column == 1 || column == 2) {
        pose = stack.colPose[column];
        return;
    }
    if (isSeatInPlay(place)) turn(x, y, -50);
    pose.x = x;
    pose.y = y;
}

void chipInColumnPose(int slot, int place, int column, bool is100, tChipPose& pose) {
    const bool markerColumn = column >= 3;
    const int perColumn = place == kChipPlaceBank || place == kChipPlacePot || is100 ? 33 : 66;
    const int g = markerColumn ? slot : slot - perColumn * column;
    const double k = column == 3 ? 0.012 * 1.2 * 1.8 : isCentCurrency() ? 0.0123 : 0.016 * 1.2;
    pose.z = static_cast<float>(g * envparam.tableScale * k * 502);
    if (uiServices.lowestEffects()) return;
    auto jitter = [place](int a) { return chipJitter(a, place, 0); };
    if (g > 0) {
        pose.x = static_cast<float>(10.8 * jitter(g / 5) - 5.4);
        pose.y = static_cast<float>(10.8 * jitter((g / 3) * 3) - 3.6);
    }
    pose.rz = static_cast<float>(27 * jitter(2 * g) - 78);
}

// Coins of the cent chip set differ in thickness.
constexpr float kCoinHeight[] = {0.759f, 0.877f, 0.973f, 1.082f};

} // namespace

int stackColumn(int place, int type, int index) {
    const tChipStack& stack = chipPlaces[place].stacks[type];
    if (index == -1) index = stack.count - 1;
    if (isSeatPlace(place) && type != 4) return index < 66 ? 0 : index < 132 ? 1 : 2;
    const int column = index < 33 ? 0 : index < 66 ? 1 : 2;
    // A third column of 100s would reach into the next seat's place.
    const int seats = seatCount;
    if (column == 2 && type == 4 && place >= 2 && place <= seats - 1 && pk_isSeated(place + 1)) return 1;
    return column;
}

void chipPose(int kind, int index, int place, bool compute, int column, bool is100, tChipPose& pose) {
    pose = tChipPose{};
    switch (kind) {
    case 0:
        if (compute)
            placePose(index, pose);
        else
            pose = chipPlaces[index].pose;
        return;
    case 1:
        columnPose(index, place, compute, column, pose);
        return;
    case 2:
        chipInColumnPose(index, place, column, is100, pose);
        return;
    default:
        return;
    }
}

void chipPoseByType(int kind, int type, int place, bool compute, int column, tChipPose& pose) {
    chipPose(kind, chipOrdinal(type), place, compute, column, false, pose);
}

tChipPose chipRestPose(int place, int type, int slot, int markerId) {
    tChipPose pose;
    if (type == kChipTypeMarker) {
        if (isSeatPlace(place)) {
            // A seat shows at most two markers; heads-up the big blind's stands beside.
            const int position = pk_countSeated(false) == 2 && markerId == 1 ? 1 : 0;
            chipPose(2, position, place, false, 4, false, pose);
        } else {
            chipPose(2, slot, place, false, 3, false, pose);
        }
        return pose;
    }
    chipPose(2, slot, place, false, stackColumn(place, type, slot), type == 4, pose);
    if (isCentCurrency() && type <= 3) pose.z *= kCoinHeight[type];
    return pose;
}

void layoutAllChips() {
    for (int place = 1; place <= kChipPlaceCount; ++place)
        for (int type = 0; type < kChipTypeCount; ++type) {
            tChipStack& stack = chipPlaces[place].stacks[type];
            for (int s = 0; s < stack.count; ++s)
                stack.chips[s].pose = chipRestPose(place, type, s, stack.chips[s].value);
        }
}

void refreshChipPoses() {
    for (int place = 1; place <= kChipPlaceCount; ++place)
        for (int type = 0; type < kChipTypeCount; ++type) {
            tChipStack& stack = chipPlaces[place].stacks[type];
            for (int s = 0; s < stack.count; ++s) {
                tChip& chip = stack.chips[s];
                if (chip.state == csInStack) chip.pose.z = chipRestPose(place, type, s, chip.value).z;
            }
        }
}

void lerpPose(const tChipPose& base, const tChipPose& delta, tChipPose& out, float t) {
    out.x = base.x + t * delta.x;
    out.y = base.y + t * delta.y;
    out.z = base.z + t * delta.z;
    out.rx = base.rx + t * delta.rx;
    out.ry = base.ry + t * delta.ry;
    out.rz = base.rz + t * delta.rz;
}
