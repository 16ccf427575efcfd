/*
 * Shows the player's total of coins on a screen as two labels, a fixed caption and a number, with
 * the caption 100 units left of the given position.
 */
#include "DemoContent.h"
#include "ScreenParts.h"

#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectLabel.h"

void addCoinsText(DemoContent& content, QVModelScreen& screen, cocos2d::CCPoint position) {
    addLabel(content, screen, "Coins", cocos2d::CCPoint(position.x - 100, position.y));
    // The score type left empty means coins.
    auto coins = addLabel(content, screen, "0", position);
    // Replaces the fixed-text action that addLabel has just set, so it must come after that call.
    set<QVAttributeStringList>(*coins, "Action", std::string("kScoreVector"));
    set<QVAttributeStringList>(*coins, "World", std::string("kGlobal"));
    set<QVAttributeStringList>(*coins, "Amount", std::string("kScoreTotal"));
}
