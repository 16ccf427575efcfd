/*
 * Makes redirect nodes for the shared model store and turns model ids into the text a redirect's
 * target uses.
 */
#include "support/ScreenGraph.h"

#include "model/objects/QVModelRedirect.h"

namespace ScreenGraph {

std::shared_ptr<QVNodeRedirect> redirect(const std::string& type, const std::string& target) {
    const auto made = QVNodeRedirect::create();
    const auto screen = QVModelRedirect::create();
    screen->attribute<QVAttributeStringList>("Type")->setValue(type, true);
    screen->attribute<QVAttributeStringList>("Target")->setValue(target, true);
    // The values are set and the child is attached before the node is added, so the store receives
    // a complete node.
    made->addChild(screen, true);
    QVModelController::shared().addModel(made, QVModelController::kAppend);
    return made;
}

std::string id(const QVModel::Pointer& model) {
    return std::to_string(model->id());
}

}  // namespace ScreenGraph
