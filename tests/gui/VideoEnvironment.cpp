#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Keeps SDL's video open for the whole test program, on the X11 driver (the
// OpenGL loader is a GLX build). The display's libraries then stay loaded
// until the end, so the leak checker can name them (tests/lsan.supp).
class VideoEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "x11", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ADD_FAILURE() << "no video: " << SDL_GetError();
    }
};

const testing::Environment* const kVideo = testing::AddGlobalTestEnvironment(new VideoEnvironment);

} // namespace
