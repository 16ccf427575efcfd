/*
 * Turns a colour into four dictionary texts and back. The two free functions do the work, so that
 * gradient stops can store their colours in the same form beside their position.
 */
#include "model/QVAttributeColor.h"

#include "CCDictionary.h"
#include "CCString.h"

cocos2d::CCDictionary* QVBaseAttributeColor::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    saveColorTexts(dictionary, mValue);
    return dictionary;
}

void QVBaseAttributeColor::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    // Silent, so loading a colour sends no change notice.
    setValue(loadColorTexts(dictionary), true);
}

void saveColorTexts(cocos2d::CCDictionary* dictionary, const cocos2d::ccColor4F& color) {
    // "%f" writes six decimals: a third is stored as 0.333333.
    dictionary->setObject(cocos2d::CCString::createWithFormat("%f", color.r), "r");
    dictionary->setObject(cocos2d::CCString::createWithFormat("%f", color.g), "g");
    dictionary->setObject(cocos2d::CCString::createWithFormat("%f", color.b), "b");
    dictionary->setObject(cocos2d::CCString::createWithFormat("%f", color.a), "a");
}

cocos2d::ccColor4F loadColorTexts(const cocos2d::CCDictionary* dictionary) {
    return cocos2d::ccc4f(
        dictionary->valueForKey("r")->floatValue(), dictionary->valueForKey("g")->floatValue(),
        dictionary->valueForKey("b")->floatValue(), dictionary->valueForKey("a")->floatValue());
}
