#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/slot_map.h"

namespace tivra {
namespace {

std::vector<std::string> Keys(const SlotMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// A cell store whose order seeded draws read: erased slots are filled again, the one freed last first.
TEST(SlotMap, AnErasedSlotIsFilledAgainTheLastFreedFirst) {
    SlotMap<std::string, int> map;
    for (const char* key : {"a", "b", "c", "d"})
        map[key] = int(map.size());
    EXPECT_TRUE(map.erase("b"));
    EXPECT_TRUE(map.erase("d"));
    EXPECT_FALSE(map.erase("d"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c"}));
    map.set("x", 10);  // into d's slot
    map.set("y", 11);  // into b's slot
    map.set("z", 12);  // at the end
    map.set("a", 13);  // in place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "y", "c", "x", "z"}));
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("a"), 13);
    EXPECT_EQ(map.get("b"), nullptr);
    EXPECT_THROW(map.at("b"), std::out_of_range);
    for (auto& [key, value] : map)
        ++value;
    EXPECT_EQ(*map.get("z"), 13);
    map.clear();
    map["q"];
    EXPECT_EQ(Keys(map), std::vector<std::string>{"q"});
}

}  // namespace
}  // namespace tivra
