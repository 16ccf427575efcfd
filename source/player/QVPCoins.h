#pragma once

// The coins that pay for purchases and unlocks: the coins score of the
// whole game (the global record of the score store).
class QVPCoins {
public:
    QVPCoins() = delete;

    // The global coins total reaches the price; a price that is not a
    // finite number cannot be paid.
    static bool canPay(float price);
    // Pays the price when it can be paid: the total drops by the truncated
    // price, the current coins follow when above it, and the checkpoint keeps
    // the new current coins so that a restart does not give them back.
    // False, with nothing spent, when it cannot.
    static bool spendCoins(float price);
    // Tells the player, through the platform's confirmation, that the coins
    // do not reach: the game's "Not Enough Currency Text", no answer awaited.
    static void tellNotEnoughCoins();
};
