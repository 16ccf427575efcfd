// Arbitrary bytes as one model record, read into a model that holds an
// attribute of every value type and every link kind, in both passes, then
// written again in both forms. Wrong types must raise, never crash.
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeStringMap.h"
#include "model/QVAttributeUInt.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelClass.h"
#include "model/QVPackMap.h"

#include "CCPoolManager.h"

#include <msgpack.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace {

class FuzzModel : public QVModelClass<FuzzModel, QVModel> {
public:
    static constexpr const char* kClassName = "FuzzModel";
    static constexpr const char* kDefaultName = "Fuzz";

    using QVModelClass::QVModelClass;
};

// A name's place in this list is its numeric key: "id" is 0, "value" is 6, and the attributes "A"
// to "R" are 22 to 39. Add new names at the end, because an insertion shifts the later keys and
// gives stored inputs another meaning. The single letters must match the attribute names in
// modelOfEveryAttribute.
const char* const kKeyNames[] = {"id",
                                 "Class Name",
                                 "children",
                                 "connectedModelId",
                                 "attributeName",
                                 "Name",
                                 "value",
                                 "variableValue",
                                 "isEmpty",
                                 "animations",
                                 "state",
                                 "animation",
                                 "points",
                                 "preset",
                                 "enum",
                                 "isXEmpty",
                                 "isYEmpty",
                                 "animationsX",
                                 "animationsY",
                                 "gradients",
                                 "pos",
                                 "color",
                                 "A",
                                 "B",
                                 "C",
                                 "D",
                                 "E",
                                 "F",
                                 "G",
                                 "H",
                                 "I",
                                 "J",
                                 "K",
                                 "L",
                                 "M",
                                 "N",
                                 "O",
                                 "P",
                                 "Q",
                                 "R"};

void installKeys() {
    QVKeyDictionary::KeyTable table;
    uint32_t id = 0;
    for (const char* name : kKeyNames) {
        table.emplace(name, id++);
    }
    QVKeyDictionary::setKeys(table);
}

// The attributes are tied to the model through the owner passed to their constructors, so their
// pointers are not kept here. "A" to "Q" have typed classes, while "R" is a bare QVAttribute set
// up as an input connection. A new attribute needs its name in kKeyNames as well, or no numeric
// key will lead to it.
std::shared_ptr<FuzzModel> modelOfEveryAttribute() {
    std::shared_ptr<FuzzModel> model = FuzzModel::create();
    QVModel* owner = model.get();
    new QVAttributeBool("A", owner);
    new QVAttributeInt("B", owner);
    new QVAttributeUInt("C", owner);
    new QVAttributeFloat("D", owner);
    new QVAttributeFrameEdgeState("E", owner);
    new QVAttributePoint("F", owner);
    new QVAttributeStringList("G", owner);
    new QVAttributeStringMap("H", owner);
    new QVAttributeKeyValueList("I", owner);
    new QVAttributeRect("J", owner);
    new QVAttributeSize("K", owner);
    new QVAttributeColor("L", owner);
    new QVAttributeGradient("M", owner);
    new QVAttributeSound("N", owner);
    new QVAttributeShape("O", owner);
    new QVAttributeAnimation("P", owner);
    new QVAttributeSprite("Q", owner);
    (new QVAttribute("R", owner))->setConnectionType(QVBaseAttribute::kConnectionInput);
    return model;
}

// Bounds the unpacker, so that a few bytes cannot claim a huge array.
msgpack::unpack_limit smallLimit() {
    // In order: 4096 array items, 4096 map pairs, 65536 bytes for a string and for a binary, 4096
    // for an extension, and 32 levels of nesting. Going over a limit throws, and the entry point
    // catches it like any other bad record.
    return msgpack::unpack_limit(1 << 12, 1 << 12, 1 << 16, 1 << 16, 1 << 12, 32);
}

void readAndWrite(const char* bytes, std::size_t size) {
    // The handle owns the memory of the unpacked objects, so it stays in scope for as long as the
    // record is read.
    const msgpack::object_handle handle = msgpack::unpack(bytes, size, nullptr, nullptr, smallLimit());
    QVPackMap record;
    record.insertMap(handle.get());
    const std::shared_ptr<FuzzModel> model = modelOfEveryAttribute();
    // The shared controller outlives this call, even when a later step throws, so the entry point
    // has to reset it after each input.
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    // Values are read first and links second, both from the same record. If either pass throws,
    // the writing below is not reached.
    model->unpack(record);
    model->unpackConnections(record);
    // Declared before both maps that are built on it, so that it is destroyed after them.
    msgpack::zone zone;
    QVPackMap attributes(zone);
    model->pack(attributes);
    QVPackMap connections(zone);
    model->packConnections(connections);
    // The dictionary form is written and read straight back, so its readers run on values that
    // came from the input.
    model->loadFromDictionary(model->saveToDictionary());
    model->loadConnectionsFromDictionary(model->saveConnectionsToDictionary());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression installs the keys during the static's initialization, so this happens
    // once, before the first record is read; the value true only gives the static something to
    // hold.
    static const bool keys = (installKeys(), true);
    (void)keys;
    try {
        readAndWrite(reinterpret_cast<const char*>(data), size);
    } catch (const std::exception&) {
        // A wrong record raises; that is the expected failure.
    }
    // Placed after the try block so that it runs for accepted and rejected records alike. Without
    // it models would pile up in the controller from run to run, and one input could see those of
    // another.
    QVModelController::shared().reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
