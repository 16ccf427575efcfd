#pragma once

#include "model/QVModel.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/store/QVModelController.h"
#include "packagewriter/NodePorts.h"

#include <memory>
#include <string>

// Builds node graphs in the shared model store: nodes known by the keys of
// their screen models, redirect nodes, and links from a port to a node.
namespace ScreenGraph {

// A stored node; with an empty key it has no screen model.
template <class Node> std::shared_ptr<Node> node(const std::string& key) {
    const auto made = Node::create();
    if (!key.empty()) {
        const auto screen = QVModelScreen::create();
        screen->setKey(key, true);
        made->addChild(screen, true);
    }
    QVModelController::shared().addModel(made, QVModelController::kAppend);
    return made;
}

// A stored redirect node with that "Type" and "Target".
std::shared_ptr<QVNodeRedirect> redirect(const std::string& type, const std::string& target);

// The port of the node (made as an input when absent) leads to the target's "Load".
using NodePorts::link;

// The model's id in decimal, as a redirect's "Target" names it.
std::string id(const QVModel::Pointer& model);

}  // namespace ScreenGraph
