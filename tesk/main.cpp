// tesk: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "framework/director/vt_director.h"
#include "tesk/register_types.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = eng::parseArgs(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tesk: %s\n%s", error.c_str(), eng::usage("tesk").c_str());
        // Bad arguments end with 2 and the usage on stderr, while help ends with 0 and the usage
        // on stdout.
        return 2;
    }
    if (options->help) {
        std::fputs(eng::usage("tesk").c_str(), stdout);
        return 0;
    }
    // Must come before run(), whose callback boots the director with the chosen scene.
    tesk::registerAllTypes();
    eng::Application app(*options);
    return app.run([&](eng::World& world) {
        if (!Vantor::VTDirector::Boot(world, options->scene)) {
            // A failed boot sets the exit code before asking the world to quit.
            eng::setExitCode(1);
            world.requestQuit();
        }
    });
}
