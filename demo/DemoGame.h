#pragma once

#include "packagewriter/QVTestGamePackage.h"

#include <filesystem>

// The demo game: a start screen that shows "Loading" and the progress while the
// game loads, then a main menu with music, a title, an animated logo, the coins
// and buttons to the
// options and the credits, to mute the music and to exit. Its media (font,
// atlas, sounds, loading image, icon) are made in code.

// How the game goes beside the player.
enum class DemoForm {
    Package, // "data/data.pkg", with the build's package secrets
    Folder,  // the same files loose in "data/"
};

// The game's models and media as a package. The models take their ids from
// the shared model controller, which is emptied before and after; writing
// the package clears the key dictionary (so build before opening a game).
QVTestGamePackage makeDemoGame();

// Writes the demo into folder as a player finds it beside its executable:
// the game in "data/", the loading image "Default.png" and "icon.ico".
// Raises std::runtime_error when a file cannot be written.
void buildDemoPackage(const std::filesystem::path& folder, DemoForm form = DemoForm::Package);
