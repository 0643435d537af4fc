// The back key (Escape on a desktop, the phone's back button): the newest
// open panel or close-up closes first, then the screen goes back one step
// (room -> chapters -> title), and on the title the game asks to quit.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

// A panel, close-up or screen script that answers the back key.
class JBackHandler {
public:
    virtual ~JBackHandler() = default;
    // True when it took the key (closed itself or left its screen); false
    // passes it on to what lies below.
    virtual bool OnBackKey() = 0;
};

class JBackKey {
public:
    static JBackKey& SP();

    // An open panel or close-up goes on top. It is held by weak handle until
    // Close, or until it is destroyed; `handler` must be a JBackHandler.
    void Open(eng::Component& handler);
    void Close(const eng::Component& handler);
    // The screen script of the running scene (one at a time, weak handle).
    void Screen(eng::Component& screen);

    // The director's back-button handler: the newest open entry that takes
    // the key, else the screen. Nothing while input is banned (a fade).
    void OnBack();
    // Leaving the title: the plug-in ends the game where there is one;
    // otherwise the game asks the player itself and quits on yes.
    static void ExitRequest();

    void Clear();

private:
    std::vector<eng::Ref<eng::Component>> m_open;
    eng::Ref<eng::Component> m_screen;
};

}  // namespace Tesk
