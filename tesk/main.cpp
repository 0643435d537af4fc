// tesk: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/engine.h"
#include "framework/director/vt_director.h"
#include "ui/ui_types.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = eng::parseArgs(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "tesk: %s\nusage: tesk [--headless] [--frames N] [--content DIR] [--scene "
                     "NAME] [--replay FILE] [--screenshot-dir DIR]\n",
                     error.c_str());
        return 2;
    }
    eng::registerEngineTypes();
    Vantor::registerUiTypes();
    eng::Application app(*options);
    return app.run([&](eng::World& world) {
        if (!Vantor::VTDirector::Boot(world, options->scene)) {
            eng::setExitCode(1);
            world.requestQuit();
        }
    });
}
