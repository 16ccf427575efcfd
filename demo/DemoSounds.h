#pragma once

#include <string>

// The demo's sounds, made in code as RIFF WAVE files of 16-bit mono samples.
// The game's sound paths end in ".mp3"; the audio library tells the format
// from the file's first bytes, not from its name.

// A short high blip.
std::string clickSound();

// A few bars of a calm tune that loops without a gap.
std::string menuMusic();
