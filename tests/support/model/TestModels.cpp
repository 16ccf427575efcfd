/*
 * Renames the inherited width attribute to "Side"; a copy binds its slot again by that name.
 */
#include "support/model/TestModels.h"

TestModelSquare::TestModelSquare(const std::string& name) : QVModelClass(name) {
    mWidth->setName("Side", true);
}

TestModelSquare::TestModelSquare(const TestModelSquare& source) : QVModelClass(source) {
    mWidth.rebind(*this, "Side");
}
