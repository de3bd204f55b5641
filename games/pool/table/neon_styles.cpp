/*
 * Builds the book of neon styles once, on the first call to Pool, and hands out that same constant
 * book afterwards. A lookup by streak number searches the list that Pool filled, so its wrapping
 * relies on the ids running without a gap from 2.
 */
#include "games/pool/table/neon_styles.h"

namespace Tivra3PrimePool {

using tivra::Color;

const NeonTextColorsLibrarySO& NeonTextColorsLibrarySO::Pool() {
    static const NeonTextColorsLibrarySO kLibrary = [] {
        NeonTextColorsLibrarySO l;
        // The streak, from two in a row: a warm yellow through orange and pink to violet and cyan, then gold; a
        // longer streak starts again from the yellow.
        const uint32_t streak[][2] = {{0xfff1a6, 0xffb300}, {0xffe08a, 0xff8a00}, {0xffc9a0, 0xff5a1f},
                                      {0xffb3d6, 0xff3fa4}, {0xf0c0ff, 0xc23fff}, {0xc9c6ff, 0x6a4dff},
                                      {0xbff8ff, 0x3ff0ff}, {0xc6ffdc, 0x3cff9a}, {0xffffff, 0xffd34d}};
        // The nine pairs take the ids 2 to 10, so the last id is the list's size plus one.
        int id = 2;
        for (const auto& [text, glow] : streak) {
            l.neonColorList.push_back({id++, {Color::Hex(text), Color::Hex(glow)}, Color::Hex(0x1a0a20)});
        }
        l.defaultNeonColorEntry = l.neonColorList.front();
        // The default keeps the first yellow's colours, but its id 0 tells it from the streak's
        // entry 2.
        l.defaultNeonColorEntry.id = 0;
        l.positiveNeonTextColorEntry = {0, {Color::Hex(0xffd34d), Color::Hex(0x1a0a20)}, Color::Hex(0x1a0a20)};
        l.negativeNeonTextColorEntry = {0, {Color::Hex(0xff6b7d), Color::Hex(0x1a0a20)}, Color::Hex(0x1a0a20)};
        l.positiveOutlineNeonTextColorEntry = {0, {Color::Hex(0xd8ffe8), Color::Hex(0x3cff9a)}, Color::Hex(0x0a4a2a)};
        l.negativeOutlineNeonTextColorEntry = {0, {Color::Hex(0xffe0e6), Color::Hex(0xff3f5e)}, Color::Hex(0x4a0a1a)};
        return l;
    }();
    return kLibrary;
}

const NeonColorEntry& NeonTextColorsLibrarySO::GetMaterialAndColorForGivenId(int id) const {
    auto find = [&](int wanted) -> const NeonColorEntry* {
        for (const NeonColorEntry& e : neonColorList) {
            if (e.id == wanted) {
                return &e;
            }
        }
        return nullptr;
    };
    if (const NeonColorEntry* e = find(id)) {
        return *e;
    }
    const int count = int(neonColorList.size());
    // Ids below 2 end here, and so does an empty list, whose count of 0 would keep the loop below
    // from ever ending.
    if (id <= count + 1 || count == 0) {
        return defaultNeonColorEntry;
    }
    // With nine entries, 11 becomes 2 and 19 becomes 10, while 20 goes through 11 to 2.
    while (id > count + 1) {
        id -= count;
    }
    const NeonColorEntry* wrapped = find(id);
    return wrapped ? *wrapped : defaultNeonColorEntry;
}

}  // namespace Tivra3PrimePool
