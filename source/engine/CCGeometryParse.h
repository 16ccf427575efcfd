#pragma once

// Internal to the engine layer: the reader behind CCPointFromString,
// CCSizeFromString and CCRectFromString.

namespace cocos2d::detail {

// Reads "{a,b}" after optional blanks at *text; on success advances *text past
// the '}' and returns true. A field is the text between the delimiters: it must
// hold no brace or comma and not be blank, and is read like atof (leading blanks, an
// optional sign, the longest number; no number gives 0), with '.' as the
// decimal point whatever the C locale.
bool parseBracedPair(const char*& text, float& first, float& second);

// Advances past blanks and tells whether text is now at its end.
bool onlyBlanksRemain(const char* text);

bool isBlank(char ch);

} // namespace cocos2d::detail
