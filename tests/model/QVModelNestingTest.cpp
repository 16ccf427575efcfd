#include "model/QVAttributeAnimation.h"
#include "model/QVBaseAttributeModel.h"
#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// As long as a hostile package can chain its models.
constexpr int kChainLength = 100000;
constexpr int kMaxNesting = QVModel::kMaxNesting;

class TestModelLinking;

class TestLinkAttribute : public QVAttributeClass<TestLinkAttribute, QVBaseAttributeModel<TestModelLinking>> {
public:
    static constexpr const char* kClassName = "TestLinkAttribute";

    using QVAttributeClass::QVAttributeClass;
};

// A model that links the next one, as an object links another object.
class TestModelLinking : public QVModelClass<TestModelLinking, QVModel> {
public:
    static constexpr const char* kClassName = "TestModelLinking";
    static constexpr const char* kDefaultName = "Linking";

    using QVModelClass::QVModelClass;
    TestModelLinking(const TestModelLinking& source) : QVModelClass(source) {}

    QVAttributeSlot<TestLinkAttribute> next{this, "Next"};
};

template <class T>
QVModel::List makeModels(int count) {
    QVModel::List models;
    for (int i = 0; i < count; ++i) {
        models.push_back(T::create());
    }
    return models;
}

// The most models on one chain of children that starts at the model.
int levelsBelow(const QVModel::Pointer& model, std::unordered_map<const QVModel*, int>& known) {
    const auto found = known.find(model.get());
    if (found != known.end()) {
        return found->second;
    }
    int below = 0;
    for (const QVModel::Pointer& child : model->children()) {
        below = std::max(below, levelsBelow(child, known));
    }
    return known[model.get()] = below + 1;
}

int deepestNesting(const QVModel::List& models) {
    std::unordered_map<const QVModel*, int> known;
    int deepest = 0;
    for (const QVModel::Pointer& model : models) {
        deepest = std::max(deepest, levelsBelow(model, known));
    }
    return deepest;
}

class QVModelNestingTest : public ModelTest {};

// Each way the loader can link a chain: parents before children or the
// subtrees first, from the parent's side or the child's.
TEST_F(QVModelNestingTest, AChainOfChildrenIsCutWhereItWouldNestTooDeep) {
    const struct {
        const char* what;
        bool topDown;
        std::function<void(const QVModel::Pointer&, const QVModel::Pointer&)> link;
    } orders[] = {
        {"parents first, added as children", true,
         [](const QVModel::Pointer& parent, const QVModel::Pointer& child) { parent->insertChild(child, -1, true); }},
        {"parents first, added as parents", true,
         [](const QVModel::Pointer& parent, const QVModel::Pointer& child) { child->addParent(parent, true); }},
        {"subtrees first, added as children", false,
         [](const QVModel::Pointer& parent, const QVModel::Pointer& child) { parent->insertChild(child, -1, true); }},
        {"subtrees first, added as parents", false,
         [](const QVModel::Pointer& parent, const QVModel::Pointer& child) { child->addParent(parent, true); }},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        QVModel::List chain = makeModels<TestModelPlain>(kChainLength);
        testing::internal::CaptureStderr();
        for (int i = 0; i + 1 < kChainLength; ++i) {
            const int parent = order.topDown ? i : kChainLength - 2 - i;
            order.link(chain[parent], chain[parent + 1]);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(deepestNesting(chain), kMaxNesting);
        // The first cut: below the 64th model from the top, or above the
        // 64th from the bottom.
        const int cut = order.topDown ? kMaxNesting - 1 : kChainLength - kMaxNesting - 1;
        EXPECT_THAT(chain[cut]->children(), IsEmpty());
        EXPECT_THAT(chain[cut + 1]->parents(), IsEmpty());
        EXPECT_THAT(chain[cut - 1]->children(), ElementsAre(chain[cut]));
        EXPECT_THAT(chain[cut + 2]->parents(), ElementsAre(chain[cut + 1]));
        EXPECT_THAT(log, HasSubstr("[QVModel] child " + std::to_string(chain[cut + 1]->id()) + " of " +
                                   std::to_string(chain[cut]->id()) + " refused"));

        controller.addModel(chain.front(), QVModelController::kAppend);
        const QVModel::Pointer copy = chain.front()->clone(true, false);
        EXPECT_EQ(deepestNesting({copy}), deepestNesting({chain.front()}));
        controller.removeModel(chain.front());
        controller.reset();
    }
}

TEST_F(QVModelNestingTest, TwoChainsAtTheLimitDoNotJoin) {
    QVModel::List upper = makeModels<TestModelPlain>(kMaxNesting / 2);
    QVModel::List lower = makeModels<TestModelPlain>(kMaxNesting / 2 + 1);
    for (const QVModel::List* chain : {&upper, &lower}) {
        for (size_t i = 0; i + 1 < chain->size(); ++i) {
            (*chain)[i]->addChild((*chain)[i + 1], true);
        }
    }
    upper.back()->addChild(lower.front(), true);
    EXPECT_THAT(upper.back()->children(), IsEmpty());
    lower.erase(lower.begin());
    upper.back()->addChild(lower.front(), true);
    EXPECT_THAT(upper.back()->children(), ElementsAre(lower.front()));
    EXPECT_EQ(deepestNesting(upper), kMaxNesting);
}

// A diamond lattice has 2^40 paths from top to bottom: the nesting is
// measured without walking each of them.
TEST_F(QVModelNestingTest, SharedChildrenAreMeasuredOnce) {
    QVModel::List lattice = makeModels<TestModelPlain>(2 * 40);
    for (size_t i = 0; i + 2 < lattice.size(); i += 2) {
        for (size_t below : {i + 2, i + 3}) {
            lattice[i]->addChild(lattice[below], true);
            lattice[i + 1]->addChild(lattice[below], true);
        }
    }
    const QVModel::Pointer top = TestModelPlain::create();
    top->addChild(lattice[0], true);
    EXPECT_EQ(deepestNesting({top}), 41);
}

// One model under many parents and over many children, as a package can
// link it: each link is checked without walking all the others.
TEST_F(QVModelNestingTest, AModelWithManyParentsAndChildrenLinksEachOnce) {
    const QVModel::Pointer hub = TestModelPlain::create();
    const QVModel::List children = makeModels<TestModelPlain>(kChainLength / 2);
    const QVModel::List parents = makeModels<TestModelPlain>(kChainLength / 2);
    for (const QVModel::Pointer& child : children) {
        hub->insertChild(child, -1, true);
    }
    for (const QVModel::Pointer& parent : parents) {
        parent->insertChild(hub, -1, true);
    }
    EXPECT_EQ(hub->children().size(), children.size());
    EXPECT_EQ(hub->parents().size(), parents.size());
    EXPECT_EQ(deepestNesting(parents), 3);
}

// Levels that a removal lowers let a chain grow again.
TEST_F(QVModelNestingTest, AChainCutByARemovalMayGrowAgain) {
    QVModel::List chain = makeModels<TestModelPlain>(kMaxNesting);
    for (int i = 0; i + 1 < kMaxNesting; ++i) {
        chain[i]->addChild(chain[i + 1], true);
    }
    const QVModel::Pointer extra = TestModelPlain::create();
    chain.back()->addChild(extra, true);
    EXPECT_THAT(chain.back()->children(), IsEmpty());

    chain[0]->removeChild(chain[1], true);
    chain.back()->addChild(extra, true);
    EXPECT_THAT(chain.back()->children(), ElementsAre(extra));

    const QVModel::Pointer top = TestModelPlain::create();
    top->addChild(chain[1], true);
    EXPECT_THAT(top->children(), IsEmpty());
    chain.back()->clearChildren(true);
    top->addChild(chain[1], true);
    EXPECT_THAT(top->children(), ElementsAre(chain[1]));
}

// Each model of the chain is held only by the link of the one before.
TEST_F(QVModelNestingTest, AChainOfModelLinksIsReleasedWithoutDeepRecursion) {
    QVModel::List chain = makeModels<TestModelLinking>(kChainLength);
    for (int i = 0; i + 1 < kChainLength; ++i) {
        std::static_pointer_cast<TestModelLinking>(chain[i])->next->setValue(
            std::static_pointer_cast<TestModelLinking>(chain[i + 1]), true);
    }
    std::weak_ptr<QVModel> last = chain.back();
    QVModel::Pointer first = chain.front();
    chain.clear();
    EXPECT_FALSE(last.expired());
    first.reset();
    EXPECT_TRUE(last.expired());
}

// A component whose animation holds the next component, and so on: each copy
// of a component deep-copies its animation, so a deep clone follows the chain.
TEST_F(QVModelNestingTest, ADeepCloneCopiesALongChainOfAnimationLinksOnlyNearItsTop) {
    QVModel::List chain;
    for (int i = 0; i < kChainLength; ++i) {
        const auto component = QVModelComponentRotationMapper::create();
        const auto animation = QVModelAnimation::create();
        component->attribute<QVAttributeAnimation>("Animation")->setValue(animation, true);
        if (!chain.empty()) {
            std::static_pointer_cast<QVModelAnimation>(chain.back())->addChild(component, true);
        }
        chain.push_back(component);
        chain.push_back(animation);
    }
    const auto copy = castModel<QVModelComponentRotationMapper>(chain.front()->clone(true, false));
    ASSERT_TRUE(copy);
    // The copies end where the source's own models begin.
    int copiedLinks = 0;
    for (auto component = copy; component && component->getAnimation() != chain[2 * copiedLinks + 1];) {
        const std::shared_ptr<QVModelAnimation> animation = component->getAnimation();
        ASSERT_TRUE(animation);
        ++copiedLinks;
        component = animation->children().empty()
                        ? nullptr
                        : castModel<QVModelComponentRotationMapper>(animation->children().front());
    }
    EXPECT_EQ(copiedLinks, QVModelLink::kMaxCloneNesting);
}

}  // namespace
