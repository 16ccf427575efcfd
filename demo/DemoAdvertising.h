#pragma once

class DemoContent;

// The one ad network of the desktop's "Unknown" platform: its SDK model, a
// banner network, as a child of the general settings.
void addAdNetwork(DemoContent& content);

// The "Unknown" platform's "adNetworkOrder" naming that network. Set once
// the editor's last id is known: loading the platform values hands it over.
void setAdNetworkOrder();
