/*
 * Measures peak heap use by watching allocations and releases across the whole program, on all
 * threads. Each block passes through counted() when it is made and uncount() when it is released,
 * which keep a running total and its highest value in shared atomics. The counter object merely
 * resets these totals and switches counting on and off, so two counters alive at once would
 * disturb each other.
 */
#include "QVAllocationCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZER_HEAP 1
// The sanitizers' allocator interface (its header is not installed here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                          void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);
#endif

// Under a sanitizer its allocator reports every block through hooks;
// otherwise the test program's own malloc family stands in front of the C
// library's.
namespace {

#ifdef QV_SANITIZER_HEAP
std::size_t usableSize(const void* pointer) {
    return __sanitizer_get_allocated_size(pointer);
}
#else
// The C library's own functions. The replacements below call through these pointers, since calling
// malloc by name would lead back to themselves.
struct Heap {
    void* (*malloc)(std::size_t);
    void (*free)(void*);
    void* (*calloc)(std::size_t, std::size_t);
    void* (*realloc)(void*, std::size_t);
    int (*posixMemalign)(void**, std::size_t, std::size_t);
    void* (*alignedAlloc)(std::size_t, std::size_t);
    void* (*memalign)(std::size_t, std::size_t);
    std::size_t (*usableSize)(void*);
};

// dlsym may allocate before the real functions are known; it gets bytes
// from here, which are never freed.
alignas(16) unsigned char bootstrap[4096];
std::size_t bootstrapUsed = 0;
// True while heap() looks up the real functions. An allocation in that time must not call heap()
// again, as its static is still being set up.
bool resolving = false;

bool isBootstrap(const void* pointer) {
    return pointer >= bootstrap && pointer < bootstrap + sizeof(bootstrap);
}

void* bootstrapAllocation(std::size_t size) {
    // Rounds up to a multiple of 16 to keep the next block aligned: 20 becomes 35 with the low
    // four bits cleared, which is 32.
    const std::size_t rounded = (size + 15) & ~std::size_t{15};
    void* pointer = bootstrap + bootstrapUsed;
    bootstrapUsed += rounded;
    return pointer;
}

// RTLD_NEXT continues the search after the program itself, so it passes over the replacements
// defined here.
template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The lookup runs once, at first use, because malloc can be called before this file's globals are
// initialized.
const Heap& heap() {
    static const Heap real = [] {
        resolving = true;
        Heap found{next<decltype(Heap::malloc)>("malloc"),
                   next<decltype(Heap::free)>("free"),
                   next<decltype(Heap::calloc)>("calloc"),
                   next<decltype(Heap::realloc)>("realloc"),
                   next<decltype(Heap::posixMemalign)>("posix_memalign"),
                   next<decltype(Heap::alignedAlloc)>("aligned_alloc"),
                   next<decltype(Heap::memalign)>("memalign"),
                   next<decltype(Heap::usableSize)>("malloc_usable_size")};
        resolving = false;
        return found;
    }();
    return real;
}

std::size_t usableSize(void* pointer) {
    return heap().usableSize(pointer);
}
#endif

std::atomic<bool> counting{false};
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakHeldBytes{0};

// Returns the pointer unchanged, so it can wrap an allocation call. It adds the block's usable
// size, not the size asked for, because a release can ask for that same figure again.
void* counted(void* pointer) {
    if (pointer != nullptr && counting.load(std::memory_order_relaxed)) {
        const long long held = heldBytes += static_cast<long long>(usableSize(pointer));
        long long peak = peakHeldBytes.load();
        // A failed exchange reloads peak. With held at 900, a peak raised meanwhile from 500 to
        // 700 is tried again, and one raised to 1000 ends the loop.
        while (held > peak && !peakHeldBytes.compare_exchange_weak(peak, held)) {
        }
    }
    return pointer;
}

// Blocks made before counting began may take the count below its start;
// only the peak above the start is reported.
void uncount(void* pointer) {
    if (pointer != nullptr && counting.load(std::memory_order_relaxed)) {
        heldBytes -= static_cast<long long>(usableSize(pointer));
    }
}

#ifdef QV_SANITIZER_HEAP
void allocated(const volatile void* pointer, std::size_t) {
    counted(const_cast<void*>(pointer));
}

void released(const volatile void* pointer) {
    uncount(const_cast<void*>(pointer));
}

// A global, so that its initializer installs the hooks at program start.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(allocated, released);
#endif

} // namespace

#ifndef QV_SANITIZER_HEAP
extern "C" {

void* malloc(std::size_t size) {
    if (resolving) {
        return bootstrapAllocation(size);
    }
    return counted(heap().malloc(size));
}

void free(void* pointer) {
    // The C library did not hand out the bootstrap bytes and must not be given them to free.
    if (pointer == nullptr || isBootstrap(pointer)) {
        return;
    }
    // Has to come before the real free, as the size of a released block can no longer be asked
    // for.
    uncount(pointer);
    heap().free(pointer);
}

void* calloc(std::size_t count, std::size_t size) {
    if (resolving) {
        void* pointer = bootstrapAllocation(count * size);
        std::memset(pointer, 0, count * size);
        return pointer;
    }
    return counted(heap().calloc(count, size));
}

void* realloc(void* pointer, std::size_t size) {
    // The old block is taken off first, because realloc may release it.
    uncount(pointer);
    return counted(heap().realloc(pointer, size));
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    const int result = heap().posixMemalign(out, alignment, size);
    // Failure is reported by the result, so the pointer is read only after a 0.
    if (result == 0) {
        counted(*out);
    }
    return result;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return counted(heap().alignedAlloc(alignment, size));
}

void* memalign(std::size_t alignment, std::size_t size) {
    return counted(heap().memalign(alignment, size));
}

} // extern "C"
#endif

QVAllocationCounter::QVAllocationCounter() {
    heldBytes = 0;
    peakHeldBytes = 0;
    // Switched on last, so that the resets above cannot wipe out blocks already counted.
    counting = true;
}

QVAllocationCounter::~QVAllocationCounter() {
    counting = false;
}

std::size_t QVAllocationCounter::peakBytes() const {
    // The peak starts at 0 and only rises, so the cast never meets a negative number, even when
    // the held count falls below its start.
    return static_cast<std::size_t>(peakHeldBytes.load());
}
