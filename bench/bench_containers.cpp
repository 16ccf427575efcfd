// Cost of walking engine containers: the retained snapshot of CCARRAY_FOREACH
// against a plain index loop, and a dictionary lookup by text key.
#include "CCArray.h"
#include "CCDictionary.h"
#include "CCPoolManager.h"
#include "CCString.h"

#include <benchmark/benchmark.h>

using namespace cocos2d;

namespace {

// Fills each container before its timed loop, so that the loops measure the walk or the lookup and
// not the building. The arrays and the dictionary are retained before the pool manager is
// finalized, which drops the pool's own references and leaves the container holding its strings.
// Each benchmark releases its container at the end.
CCArray* filledArray(int count) {
    CCArray* array = CCArray::createWithCapacity(static_cast<unsigned int>(count));
    for (int i = 0; i < count; ++i)
        array->addObject(CCString::createWithFormat("%d", i));
    array->retain();
    CCPoolManager::sharedPoolManager()->finalize();
    return array;
}

void BM_ArrayForeach(benchmark::State& state) {
    CCArray* array = filledArray(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(array, object) benchmark::DoNotOptimize(object);
    }
    array->release();
}
BENCHMARK(BM_ArrayForeach)->Arg(10)->Arg(1000);

void BM_ArrayIndexLoop(benchmark::State& state) {
    CCArray* array = filledArray(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (unsigned int i = 0; i < array->count(); ++i)
            benchmark::DoNotOptimize(array->objectAtIndex(i));
    }
    array->release();
}
BENCHMARK(BM_ArrayIndexLoop)->Arg(10)->Arg(1000);

void BM_DictionaryLookup(benchmark::State& state) {
    CCDictionary* dictionary = CCDictionary::create();
    // create returns an autoreleased dictionary, so without this reference it would go when the
    // pool is finalized below.
    dictionary->retain();
    for (int i = 0; i < 64; ++i)
        dictionary->setObject(CCString::create("v"), "Attribute Name " + std::to_string(i));
    CCPoolManager::sharedPoolManager()->finalize();
    // 42 lies within the stored numbers 0 to 63, so the lookup timed is one that finds its object.
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionary->objectForKey("Attribute Name 42"));
    dictionary->release();
}
BENCHMARK(BM_DictionaryLookup);

} // namespace
