/*
 * Turns each notice into one line of text: the notice's name, the described model or attribute
 * and, where there is one, the child or the kind number, parted by spaces. Lines are appended as
 * they are heard, so a test can compare their order too.
 */
#include "support/model/RecordingListener.h"

void RecordingListener::modelChanged(const std::shared_ptr<QVModel>& model) {
    notices.push_back("modelChanged " + describe(model));
}

void RecordingListener::attributeChanged(QVBaseAttribute* attribute, int kind) {
    notices.push_back("attributeChanged " + describe(attribute) + " " + std::to_string(kind));
}

void RecordingListener::childAdded(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) {
    notices.push_back("childAdded " + describe(model) + " " + describe(child));
}

void RecordingListener::childRemoved(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) {
    notices.push_back("childRemoved " + describe(model) + " " + describe(child));
}

void RecordingListener::childrenCleared(const std::shared_ptr<QVModel>& model) {
    notices.push_back("childrenCleared " + describe(model));
}
