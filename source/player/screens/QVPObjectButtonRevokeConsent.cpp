#include "player/screens/QVPObjectButtonRevokeConsent.h"

// The desktop's ad network bridge offers no consent to revoke.
void QVPObjectButtonRevokeConsent::activate() {}
