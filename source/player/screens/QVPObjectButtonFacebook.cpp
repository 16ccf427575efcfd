/*
 * Opens the model's page through the platform services if both its id and URL are set; the base
 * activate is not called, so no release sound, effects or selector run.
 */
#include "player/screens/QVPObjectButtonFacebook.h"

#include "DebugLog.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "player/QVServices.h"

void QVPObjectButtonFacebook::activate() {
    const auto model = castModel<QVModelObjectButtonFacebook>(getModel());
    if (!model) return;
    if (model->getFacebookId().empty() || model->getUrl().empty()) {
        debugLog("Facebook button URL and ID is empty");
        return;
    }
    QVServices::shared().openFacebookPage(model->getUrl(), model->getFacebookId());
}
