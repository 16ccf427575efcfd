// Loading a game package of about 20,000 models across every class of the
// game, both passes through the loose-file loader, against unpacking the same
// pack files' bytes with msgpack alone. Memory is counted by the global
// operator new of this program: the peak above what was in use before the
// load, per loaded model, in a load of its own: the timed loads run with the
// counting switched off, so that it does not weigh on the ratio.
#include "BenchKeyTable.h"
#include "CCFileUtils.h"
#include "model/QVPackMap.h"
#include "model/store/QVModelController.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> allocatedBytes{0};
std::atomic<size_t> peakBytes{0};
std::atomic<size_t> allocations{0};

void countAllocation(void* pointer) {
    if (!counting.load(std::memory_order_relaxed)) {
        return;
    }
    ++allocations;
    const size_t now = allocatedBytes += malloc_usable_size(pointer);
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void* countedAllocation(size_t size) {
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    countAllocation(pointer);
    return pointer;
}

void countedRelease(void* pointer) {
    if (pointer != nullptr) {
        if (counting.load(std::memory_order_relaxed)) {
            allocatedBytes -= malloc_usable_size(pointer);
        }
        std::free(pointer);
    }
}

} // namespace

void* operator new(size_t size) { return countedAllocation(size); }
void* operator new[](size_t size) { return countedAllocation(size); }
void operator delete(void* pointer) noexcept { countedRelease(pointer); }
void operator delete[](void* pointer) noexcept { countedRelease(pointer); }
void operator delete(void* pointer, size_t) noexcept { countedRelease(pointer); }
void operator delete[](void* pointer, size_t) noexcept { countedRelease(pointer); }

namespace {

constexpr int kModels = 20000;
constexpr int kChildrenPerModel = 8;

std::string recordBytes(const QVPackMap& map) {
    msgpack::zone zone;
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, msgpack::object(map.values(), zone));
    return std::string(buffer.data(), buffer.size());
}

// The package in a folder of its own: every registered class in turn until
// there are kModels models, joined as a tree of kChildrenPerModel children a
// model, below the general settings; one attributes and one connections pack
// per class. The key table stays installed.
class SyntheticPackage {
public:
    SyntheticPackage() : mFolder(std::filesystem::temp_directory_path() / "qv_bench_package_load") {
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder / "data");
        QVModelController& controller = QVModelController::shared();
        controller.reset();
        std::vector<std::string> classes;
        for (const std::string& name : controller.classRegistry().sequence()) {
            if (name != "QVModelGeneralSettings") {
                classes.push_back(name);
            }
        }
        QVModel::List models = {controller.classRegistry().find("QVModelGeneralSettings")()};
        for (int i = 1; i < kModels; ++i) {
            models.push_back(controller.classRegistry().find(classes[i % classes.size()])());
            if (i > 1) {
                models[1 + (i - 2) / kChildrenPerModel]->addChild(models.back(), true);
            }
        }
        installKeysOf(models);
        writePacks("QVModelGeneralSettings", models);
        for (const std::string& name : classes) {
            writePacks(name, models);
        }
        mModelCount = models.size();
        mLastId = models.back()->id();
        models.clear();
        controller.reset();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(mFolder.string());
    }
    ~SyntheticPackage() { std::filesystem::remove_all(mFolder); }

    size_t modelCount() const { return mModelCount; }
    uint32_t lastId() const { return mLastId; }
    const std::vector<std::string>& files() const { return mFiles; }

private:
    void writePacks(const std::string& className, const QVModel::List& models) {
        std::string attributes;
        std::string connections;
        for (const QVModel::Pointer& model : models) {
            if (model->className() != className) {
                continue;
            }
            msgpack::zone zone;
            QVPackMap attributeMap(zone);
            model->pack(attributeMap);
            attributes += recordBytes(attributeMap);
            QVPackMap connectionMap(zone);
            model->packConnections(connectionMap);
            connections += recordBytes(connectionMap);
        }
        write(className + ".0.attributes.pack", attributes);
        write(className + ".0.connections.pack", connections);
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(mFolder / "data" / name, std::ios::binary) << bytes;
        mFiles.push_back("data/" + name);
    }

    std::filesystem::path mFolder;
    std::vector<std::string> mFiles;
    size_t mModelCount = 0;
    uint32_t mLastId = 0;
};

const SyntheticPackage& package() {
    static const SyntheticPackage made;
    return made;
}

// Every object of every pack file, read as the loader reads the files.
size_t unpackAllFiles(const SyntheticPackage& game) {
    size_t objects = 0;
    for (const std::string& file : game.files()) {
        unsigned long size = 0;
        unsigned char* bytes = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(file, "rb", &size);
        size_t offset = 0;
        while (offset < size) {
            msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(bytes), size, offset);
            benchmark::DoNotOptimize(handle.get());
            ++objects;
        }
        delete[] bytes;
    }
    return objects;
}

void loadAll(QVModelController& controller) {
    controller.reset();
    while (!controller.loadStepFromFiles()) {
    }
}

double secondsOf(void (*run)(const SyntheticPackage&), const SyntheticPackage& game) {
    const auto start = std::chrono::steady_clock::now();
    run(game);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void unpackOnce(const SyntheticPackage& game) {
    unpackAllFiles(game);
}

void loadOnce(const SyntheticPackage&) {
    loadAll(QVModelController::shared());
}

// The ratio takes the fastest load against the fastest unpack, each unpack
// run just before a load, so that both meet the machine in the same state.
void BM_LoadPackage(benchmark::State& state) {
    const SyntheticPackage& game = package();
    QVModelController& controller = QVModelController::shared();
    double unpackSeconds = 1e9;
    double loadSeconds = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        controller.reset();
        unpackSeconds = std::min(unpackSeconds, secondsOf(unpackOnce, game));
        state.ResumeTiming();
        loadSeconds = std::min(loadSeconds, secondsOf(loadOnce, game));
    }
    controller.reset();
    allocatedBytes = 0;
    peakBytes = 0;
    allocations = 0;
    counting = true;
    loadAll(controller);
    counting = false;
    const size_t peakPerLoad = peakBytes.load();
    const double stored = static_cast<double>(game.modelCount());
    state.counters["models"] = stored;
    state.counters["peak_bytes_per_model"] = static_cast<double>(peakPerLoad) / stored;
    state.counters["allocations_per_model"] = static_cast<double>(allocations.load()) / stored;
    state.counters["times_msgpack_alone"] = loadSeconds / unpackSeconds;
    if (!controller.getLastError().empty() || !controller.getModel(game.lastId())) {
        state.SkipWithError("the package did not load whole");
    }
    controller.reset();
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

void BM_UnpackPackFilesWithMsgpackAlone(benchmark::State& state) {
    const SyntheticPackage& game = package();
    size_t objects = 0;
    for (auto _ : state) {
        objects = unpackAllFiles(game);
    }
    state.counters["records"] = static_cast<double>(objects);
}
BENCHMARK(BM_UnpackPackFilesWithMsgpackAlone)->Unit(benchmark::kMillisecond);

} // namespace
