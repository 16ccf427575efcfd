#pragma once

#include "ois/KeyCode.h"
#include "player/QVEditorKeyCode.h"

#include <map>

// The keyboard keys that have an editor key code (QVEditorKeyCode), with
// that code: 79 pairs.
const std::map<OIS::KeyCode, int>& keyCodeMap();

// The editor key code of a keyboard key; QVEditorKeyCode::kNone for a key
// without a pair (main Return, Backspace, Page Up, the number-pad digits...).
int editorKeyCode(OIS::KeyCode key);
