#pragma once

#include "support/AttributeKeys.h"
#include "support/PackRecord.h"
#include "support/model/ModelTest.h"

#include "CCDictionary.h"

#include <initializer_list>
#include <memory>
#include <utility>

// A model (id 1) watched by a listener, with the attribute key table installed;
// autoreleased dictionaries are drained after each test.
class AttributeTest : public ModelTest {
protected:
    AttributeTest();
    ~AttributeTest() override;

    // A new autoreleased dictionary of texts.
    static cocos2d::CCDictionary* texts(std::initializer_list<std::pair<const char*, const char*>> entries);

    RecordingListener listener; // outlives the models it hears
    std::shared_ptr<TestModelPlain> model = TestModelPlain::create();
};
