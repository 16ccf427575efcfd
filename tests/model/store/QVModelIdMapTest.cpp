#include "model/store/QVModelIdMap.h"

#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <map>

namespace {

using QVModelIdMapTest = ModelTest;

std::map<uint32_t, QVModel*> contents(const QVModelIdMap& ids) {
    std::map<uint32_t, QVModel*> seen;
    ids.forEach([&seen](uint32_t id, const QVModel::Pointer& model) { seen[id] = model.get(); });
    return seen;
}

// Dense ids, ids far beyond the stored count and the largest id all keep
// their one model; a taken id is refused.
TEST_F(QVModelIdMapTest, EveryIdFindsItsModelWhereverItIsKept) {
    QVModelIdMap ids;
    std::map<uint32_t, QVModel*> expected;
    for (const uint32_t id : {1u, 2u, 3u, 5000u, 100000u, 0u, 0xFFFFFFFFu, 4095u}) {
        const auto model = TestModelPlain::create();
        EXPECT_TRUE(ids.insert(id, model)) << id;
        EXPECT_FALSE(ids.insert(id, TestModelPlain::create())) << id;
        expected[id] = model.get();
    }
    EXPECT_EQ(ids.size(), expected.size());
    EXPECT_EQ(contents(ids), expected);
    for (const auto& [id, model] : expected) {
        ASSERT_NE(ids.find(id), nullptr) << id;
        EXPECT_EQ(ids.find(id)->get(), model);
    }
    EXPECT_EQ(ids.find(4), nullptr);
    EXPECT_EQ(ids.find(99999), nullptr);
}

// An id kept apart at first moves into the slots once enough models are
// stored, and is still found once, under its id.
TEST_F(QVModelIdMapTest, AFarIdIsFoundOnceAfterTheSlotsGrowPastIt) {
    QVModelIdMap ids;
    const auto far = TestModelPlain::create();
    ids.insert(20000, far);
    for (uint32_t id = 1; id <= 12000; ++id) ids.insert(id, TestModelPlain::create());
    EXPECT_EQ(ids.find(20000)->get(), far.get());
    EXPECT_EQ(ids.size(), 12001u);
    size_t visits = 0;
    ids.forEach([&visits](uint32_t id, const QVModel::Pointer&) { visits += id == 20000; });
    EXPECT_EQ(visits, 1u);
}

// Many far ids, then ids along the slots' edge, which grow the slots a
// little each time: every id stays found once, under its own model.
TEST_F(QVModelIdMapTest, FarIdsAndIdsAlongTheEdgeAreAllFoundOnce) {
    QVModelIdMap ids;
    std::map<uint32_t, QVModel*> expected;
    const auto keep = [&](uint32_t id) {
        const auto model = TestModelPlain::create();
        ASSERT_TRUE(ids.insert(id, model)) << id;
        expected[id] = model.get();
    };
    // Even far ids, some of which the slots reach; odd ids just inside the
    // slots' bound.
    for (uint32_t id = 12000; id < 14000; id += 2) keep(id);
    for (int i = 0; i < 3500; ++i) keep(static_cast<uint32_t>(ids.size() * 2 + 4095));
    EXPECT_EQ(ids.size(), expected.size());
    EXPECT_EQ(contents(ids), expected);
    for (const auto& [id, model] : expected) {
        ASSERT_NE(ids.find(id), nullptr) << id;
        EXPECT_EQ(ids.find(id)->get(), model);
    }
}

TEST_F(QVModelIdMapTest, EraseDropsOnlyThatIdAndSwapExchangesEverything) {
    QVModelIdMap ids;
    ids.insert(7, TestModelPlain::create());
    ids.insert(1u << 30, TestModelPlain::create());
    ids.erase(7);
    ids.erase(8);
    ids.erase(1u << 30);
    EXPECT_EQ(ids.size(), 0u);
    EXPECT_FALSE(ids.contains(7));
    ids.insert(9, TestModelPlain::create());
    QVModelIdMap other;
    other.swap(ids);
    EXPECT_EQ(ids.size(), 0u);
    EXPECT_TRUE(other.contains(9));
}

} // namespace
