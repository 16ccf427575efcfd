/*
 * Runs the game; entry, declared after the delegate it refers to, is destroyed before it.
 */
#include "player/QVPAppDelegate.h"
#include "player/desktop/QVPProcessEntry.h"

int main() {
    QVPAppDelegate delegate;
    QVPProcessEntry entry(delegate);
    return entry.run();
}
