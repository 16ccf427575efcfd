/*
 * Opens the address held by the button's model when pressed; a model of another kind is ignored,
 * and an empty address is only logged.
 */
#include "player/screens/QVPObjectButtonUrl.h"

#include "DebugLog.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "player/QVServices.h"

void QVPObjectButtonUrl::activate() {
    const auto model = castModelKindOf<QVModelObjectButtonUrl>(getModel());
    if (!model) return;
    const std::string& url = model->getUrl();
    if (url.empty()) {
        debugLog("Button URL is empty");
        return;
    }
    QVServices::shared().openUrl(url.c_str());
}
