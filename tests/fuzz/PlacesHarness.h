// The places file as a user may hand it over: any bytes read as dili.ini,
// every city shown in the dialog's four edits and stored again. A value the
// dialog accepts must mean the same place after the round trip.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/IniFile.h"
#include "settings/PlacesFile.h"

namespace varrow::fuzz {

inline void placesInput(const std::uint8_t* data, std::size_t size) {
    IniFile ini;
    ini.loadGbk(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& province : ini.sections())
        for (const std::string& city : ini.keys(province)) {
            const std::string value = ini.readString(province, city, places::kDefaultValue);
            (void)places::checkName(city);
            std::string stored;
            if (!places::valueFrom(places::splitValue(value), stored).ok) continue;
            CityCoordinates before = parseCityValue(value), after = parseCityValue(stored);
            if (before.longitude != after.longitude || before.latitude != after.latitude) std::abort();
            std::string again;
            if (!places::valueFrom(places::splitValue(stored), again).ok || again != stored) std::abort();
        }
}

} // namespace varrow::fuzz
