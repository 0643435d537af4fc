// A still room sends the driver nothing new: once the study has settled,
// frames reuse the textures already uploaded (texts, gray copies and fills
// included). Counted through SDL's software renderer, headless.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_system.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "tesk/register_types.h"
#include "testkit/testkit.h"

namespace {

TEST(StillRoom, TheStudyUploadsNoTexturePerFrame) {
    testkit::TempDir data, shots;
    eng::platform::setPersistentDataPath(data.path());
    tesk::registerAllTypes();
    {
        eng::AppOptions options;
        options.headless = true;
        options.screenshotDir = shots.path();  // draws real pixels in software
        eng::Application app(options);
        eng::World& w = app.world();
        ASSERT_TRUE(Vantor::VTDirector::Boot(w));
        auto reach = [&](const char* scene) {
            for (int i = 0; i < 600 && !(w.activeScene() && w.activeScene()->name() == scene); ++i)
                w.runFrame(1.0f / 60);
            return w.activeScene() && w.activeScene()->name() == scene;
        };
        ASSERT_TRUE(reach("Welcome"));
        Vantor::VTEventManager::SP().ExecuteEvent("E_ChangeScene", {Vantor::VTBox(1)});
        ASSERT_TRUE(reach("Level0_1"));
        for (int i = 0; i < 300; ++i) w.runFrame(1.0f / 60);  // fade, HUD, first uploads

        auto* rs = w.system<eng::render::RenderSystem>();
        ASSERT_NE(rs, nullptr);
        int uploads = 0, drawn = 0;
        for (int i = 0; i < 120; ++i) {
            w.runFrame(1.0f / 60);
            uploads += rs->stats().uploads;
            drawn += rs->stats().sprites;
        }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(uploads, 0);
    }
    Vantor::VTDirector::Shutdown();
    eng::platform::setPersistentDataPath({});
}

}  // namespace
