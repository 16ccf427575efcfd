// Writes the demo game beside the player: qv_demo_builder <player folder>.
#include "DemoGame.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <player folder>\n", argv[0]);
        return 2;
    }
    try {
        buildDemoPackage(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qv_demo_builder: %s\n", error.what());
        return 1;
    }
    return 0;
}
