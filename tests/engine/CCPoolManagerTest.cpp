/*
 * Checks when autoreleased objects lose the reference their pool holds: on pop, on finalize, on
 * early deletion and at thread exit. Each thread has its own manager with a stack of pools. An
 * autoreleased object goes to the innermost pool of the calling thread; pop() drains that pool and
 * finalize() drains them all. Main-thread tests share one manager, so those that count from zero
 * call finalize() first.
 */
#include "CCPoolManager.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace cocos2d;

TEST(CCPoolManager, DrainReleasesAutoreleasedObjectsOnce) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->finalize();
    bool kept = false;
    bool dropped = false;
    TrackedObject* keptObject = TrackedObject::create(&kept);
    TrackedObject::create(&dropped);
    // This makes two references, so the drain leaves one; the object without a retain dies.
    keptObject->retain();
    EXPECT_EQ(manager->pendingCount(), 2u);

    manager->pop();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(keptObject->isSingleReference());
    EXPECT_EQ(manager->pendingCount(), 0u);
    keptObject->release();
    EXPECT_TRUE(kept);
}

TEST(CCPoolManager, PushedPoolDrainsOnPopAndOuterPoolWaits) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    bool outer = false;
    bool inner = false;
    TrackedObject::create(&outer);
    manager->push();
    TrackedObject::create(&inner);
    manager->pop();
    EXPECT_TRUE(inner);
    EXPECT_FALSE(outer);
    // No push matches this pop, which drains the outermost pool itself.
    manager->pop();
    EXPECT_TRUE(outer);
}

TEST(CCPoolManager, FinalizeDrainsAllPoolsButNotWhatTheDrainAutoreleases) {
    // An object whose destruction autoreleases another one.
    struct Chain : CCObject {
        bool* nextDestroyed;
        explicit Chain(bool* next) : nextDestroyed(next) {}
        ~Chain() override { TrackedObject::create(nextDestroyed); }
    };
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    bool inPushedPool = false;
    bool next = false;
    (new Chain(&next))->autorelease();
    manager->push();
    TrackedObject::create(&inPushedPool);
    // Both pools hold one object. Destroying the Chain autoreleases a new object in the middle of
    // the drain, and that one has to wait for the pop() below.
    manager->finalize();
    EXPECT_TRUE(inPushedPool);
    EXPECT_FALSE(next);
    EXPECT_EQ(manager->pendingCount(), 1u);
    manager->pop();
    EXPECT_TRUE(next);
    manager->finalize();
}

TEST(CCPoolManager, AutoreleasedTwiceIsReleasedTwice) {
    bool destroyed = false;
    TrackedObject* object = TrackedObject::create(&destroyed);
    // create() and autorelease() each queue the object once, and each entry costs one reference.
    // Without this retain the second release would hit a destroyed object.
    object->retain();
    object->autorelease();
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_TRUE(destroyed);
}

TEST(CCPoolManager, ObjectDeletedWhileAutoreleasedLeavesThePool) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->finalize();
    bool destroyed = false;
    // The pool still lists the object at this point. Its destruction must remove the entry, or the
    // finalize() below would release freed memory.
    delete TrackedObject::create(&destroyed);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager->pendingCount(), 0u);
    manager->finalize();
}

TEST(CCPoolManager, EachThreadHasItsOwnPool) {
    CCPoolManager* mainManager = CCPoolManager::sharedPoolManager();
    CCPoolManager* workerManager = nullptr;
    std::thread([&] { workerManager = CCPoolManager::sharedPoolManager(); }).join();
    EXPECT_NE(mainManager, workerManager);
}

TEST(CCPoolManager, MainThreadDrainsNeverReleaseWhatAWorkerIsBuilding) {
    // The worker builds dictionaries of strings like a loader does, while the
    // main thread keeps draining its own pool; the worker's objects must
    // survive until the worker itself lets go of them.
    constexpr int kBuilds = 2000;
    std::atomic<bool> workerDone{false};
    std::atomic<int> intactBuilds{0};
    std::thread worker([&] {
        for (int i = 0; i < kBuilds; ++i) {
            CCDictionary* dictionary = CCDictionary::create();
            CCArray* children = CCArray::create();
            children->addObject(CCString::createWithFormat("%d", i));
            dictionary->setObject(children, "children");
            dictionary->setObject(CCString::create("model"), "name");
            // Lets the main thread drain while nothing but the worker's pool keeps the dictionary
            // alive.
            std::this_thread::yield();
            const CCArray* stored = static_cast<CCArray*>(dictionary->objectForKey("children"));
            if (static_cast<CCString*>(stored->objectAtIndex(0))->intValue() == i &&
                dictionary->valueForKey("name")->compare("model") == 0)
                ++intactBuilds;
            // Comes after the check because it destroys the dictionary. Draining once in 100
            // builds keeps the pool small.
            if (i % 100 == 99) CCPoolManager::sharedPoolManager()->finalize();
        }
        // Whatever is still pending is released when the thread ends.
        workerDone = true;
    });
    while (!workerDone) {
        CCString::create("frame");
        CCPoolManager::sharedPoolManager()->pop();
    }
    worker.join();
    EXPECT_EQ(intactBuilds, kBuilds);
}

TEST(CCPoolManager, AWorkerExitingWhileTheMainThreadRetainsTheSameObjectKeepsTheCountRight) {
    // The loader hands its models over and ends, its pool letting go of
    // objects that the main thread is already retaining and releasing.
    bool destroyed = false;
    TrackedObject* shared = new TrackedObject(&destroyed);
    std::atomic<bool> handedOver{false};
    std::thread loader([&] {
        for (int i = 0; i < 10000; ++i) {
            // Each round adds a reference and queues its release, so the loop's 10000 extra
            // references last until the thread's pool drains.
            shared->retain();
            shared->autorelease();
        }
        // Set before the thread ends, so that the pool's releases can overlap with the retain and
        // release loop below.
        handedOver = true;
    });
    while (!handedOver) {
    }
    for (int i = 0; i < 10000; ++i) {
        shared->retain();
        shared->release();
    }
    loader.join();
    EXPECT_TRUE(shared->isSingleReference());
    shared->release();
    EXPECT_TRUE(destroyed);
}

TEST(CCPoolManager, ThreadExitReleasesItsPendingObjects) {
    bool destroyed = false;
    std::thread([&] { TrackedObject::create(&destroyed); }).join();
    EXPECT_TRUE(destroyed);
}
